// The system clipboard as the window uses it, behind a small interface so that a test
// can put a clipboard in its place that fails.
#pragma once

#include <QString>

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Replaces the clipboard's content with text as plain text. Returns whether the
    // clipboard holds exactly that text afterwards.
    virtual bool setText(const QString& text) = 0;

    // Withdraws whatever text of ours the system offers as the primary selection
    // (the text last selected with the mouse, on X11), so no other program can still
    // fetch it from us.
    virtual void releaseSelection() = 0;
};

// The clipboard of the running application.
class SystemClipboard final : public Clipboard {
public:
    // Offers text as plain text, marked so that clipboard histories leave it out.
    bool setText(const QString& text) override;
    void releaseSelection() override;
};
