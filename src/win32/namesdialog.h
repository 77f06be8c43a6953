// The dialog of "Namen ersetzen …" on Windows: what was found in the student text, one line
// with a check box for each finding, the reminder, and "Ersetzen" / "Abbrechen".
#pragma once

#include "names.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace win32 {

// The dialog's control ids, for whoever drives it.
inline constexpr int kFindingListId = 101;
inline constexpr int kIntroId = 102;
inline constexpr int kReminderId = 103;

// Shows the findings in a modal dialog over owner, in font, sized for ppi pixels per inch
// and for the work area of the owner's monitor. After "Ersetzen": whether each finding is
// ticked, in order; after "Abbrechen", Escape or closing: nothing.
std::optional<std::vector<bool>> askWhichToReplace(HWND owner, HFONT font, int ppi,
                                                   const tessaro::PersonalDetails& details);

}  // namespace win32
