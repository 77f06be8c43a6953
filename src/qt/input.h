// How the window takes the mouse wheel over its lists, text pasted into its one-line
// fields, and held keys on its buttons: event filters for the controls concerned.
#pragma once

#include <QClipboard>
#include <QObject>

class QComboBox;
class QLineEdit;

// The wheel never changes a closed list: over it, the wheel scrolls the window as anywhere
// else in the window. An open list scrolls as usual.
class ClosedListWheel final : public QObject {
public:
    using QObject::QObject;
    void watch(QComboBox& list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A text pasted into a one-line field with line breaks in it arrives as one line, each
// break one space: by Strg+V, Shift+Einfg, the context menu's "Einfügen", the middle mouse
// button (the X11 selection) and drag and drop alike. The paste is one step for Strg+Z, as
// any other paste. A paste without line breaks, and everything typed, Qt handles as usual.
class OneLinePaste final : public QObject {
public:
    using QObject::QObject;
    void watch(QLineEdit& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts the clipboard's or the selection's text into the field as one line; false if
    // the text is one line already and Qt may paste it itself.
    static bool paste(QLineEdit& field, QClipboard::Mode mode);
    void showContextMenu(QLineEdit& field, QPoint globalPos);
};

// A held key presses a button once. Enter (as well as Space) presses a focused button;
// the repeats of a held Enter or Space press nothing, on the window's buttons and on those
// of the message box that the first press may have opened. (A held Space presses when it
// is let go, or, where Qt does not see the repeats as such, at its first repeat.)
class HeldKeys final : public QObject {
public:
    using QObject::QObject;
    // Watches the button, or the message box and its buttons.
    void watch(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
