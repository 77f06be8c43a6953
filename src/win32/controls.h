// The control factory: makes a Windows control from a row of the core's control table, at
// the monitor's scale, with its font, state, items and input rules; and the window's fonts.
#pragma once

#include "form.h"
#include "handles.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace win32 {

// The fonts of the window's controls at one resolution, each made once.
class FontCache {
public:
    explicit FontCache(int ppi) : ppi_(ppi) {}

    // The window's font is the system's message font (Segoe UI on Windows, Tahoma under
    // Wine), at least 9 pt; the others have the table's character height, scaled.
    HFONT font(const tessaro::form::FontSetting& setting);

private:
    int ppi_;
    std::vector<std::pair<tessaro::form::FontSetting, Font>> fonts_;
};

// A length at the design resolution, in pixels at ppi.
int scaled(int designPixels, int ppi);

// Makes the control of row as a child of parent (the window, or the row's group), with the
// given id, scaled to ppi. startsGroup: the first radio button of a run, where the arrow
// keys start. Null if Windows could not make it.
HWND createControl(const tessaro::form::Control& row, HWND parent, int id, bool startsGroup, int ppi,
                   FontCache& fonts);

}  // namespace win32
