// Writes the window's designer description (utessaro.ui) from the core's control table at
// build time, so that the Qt window, uic and Designer all see the same window as the other
// front-ends. Qt's logical pixels are 96 per inch: the table's places are scaled by 0.8.
#include "form.h"
#include "markup.h"
#include "texts.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using namespace tessaro;
using form::Control;
using form::Kind;

// Rounds to the nearest pixel, where a plain cast would cut the fraction off: 33 design pixels
// give 26.4 and so 26, 36 give 28.8 and so 29.
int logical(int designPixels)
{
    return static_cast<int>(std::lround(designPixels * 96.0 / form::kDesignPpi));
}

// A character height at 120 ppi as a point size.
int pointSize(int designHeight)
{
    // A height of 15 gives 15 * 72 / 120 = 9 points; 16 gives 9.6, rounded to 10.
    return static_cast<int>(std::lround(designHeight * 72.0 / form::kDesignPpi));
}

// Writes XML line by line, indented one space for each element still open. Each open() needs its
// close() from the caller; nothing here checks the pairing or the tag's name. The stream is only
// referred to, so it must outlive the Writer.
class Writer {
public:
    explicit Writer(std::ostream& out) : out_(out) {}

    // Takes the whole inside of the tag, attributes included, while close() takes the bare element
    // name.
    void open(const std::string& tag) { line("<" + tag + ">"); ++depth_; }
    void close(const std::string& tag) { --depth_; line("</" + tag + ">"); }
    // Writes the text as it stands, without escaping. The depth must not be below zero here: as a
    // string length it would become a huge number and throw.
    void line(const std::string& text) { out_ << std::string(depth_, ' ') << text << '\n'; }

    // The value is finished markup, such as "<bool>true</bool>", and is not escaped here; plain
    // text has to come through text().
    void property(const std::string& name, const std::string& value)
    {
        open("property name=\"" + name + "\"");
        line(value);
        close("property");
    }
    void text(const std::string& name, std::string_view value)
    {
        property(name, "<string>" + markupEscaped(value) + "</string>");
    }
    void flag(const std::string& name, bool value)
    {
        property(name, std::string("<bool>") + (value ? "true" : "false") + "</bool>");
    }
    void number(const std::string& name, long long value)
    {
        property(name, "<number>" + std::to_string(value) + "</number>");
    }
    void enumeration(const std::string& name, const std::string& value)
    {
        property(name, "<enum>" + value + "</enum>");
    }
    void rect(int x, int y, int width, int height)
    {
        open("property name=\"geometry\"");
        open("rect");
        line("<x>" + std::to_string(x) + "</x>");
        line("<y>" + std::to_string(y) + "</y>");
        line("<width>" + std::to_string(width) + "</width>");
        line("<height>" + std::to_string(height) + "</height>");
        close("rect");
        close("property");
    }
    // A height of 0 means the table sets no font: no property is written, and the control takes
    // over the window's font as Qt's child widgets do.
    void font(const form::FontSetting& setting)
    {
        if (setting.height == 0)
            return;
        open("property name=\"font\"");
        open("font");
        line("<pointsize>" + std::to_string(pointSize(setting.height)) + "</pointsize>");
        close("font");
        close("property");
    }
    // These properties belong to the element open at the time, so the call has to follow directly
    // on opening the layout. The spacing of 0 leaves no gap between the children beyond their own
    // sizes.
    void margins(int left, int top, int right, int bottom)
    {
        number("spacing", 0);
        number("leftMargin", left);
        number("topMargin", top);
        number("rightMargin", right);
        number("bottomMargin", bottom);
    }

private:
    std::ostream& out_;
    int depth_ = 0;
};

// The window's code looks its controls up by these classes (readControls() finds a List as
// QComboBox, an Edit as QLineEdit, a Memo as QPlainTextEdit), so a class changed here must change
// there too.
const char* widgetClass(Kind kind)
{
    switch (kind) {
    case Kind::Label: return "QLabel";
    case Kind::Group: return "QGroupBox";
    case Kind::RadioButton: return "QRadioButton";
    case Kind::CheckBox: return "QCheckBox";
    case Kind::Button: return "QPushButton";
    case Kind::List: return "QComboBox";
    case Kind::Edit: return "QLineEdit";
    case Kind::Memo: return "QPlainTextEdit";
    }
    return "QWidget";
}

// Declared ahead because a group writes its children through writeControl(), which in turn calls
// writeGroup() for a group.
void writeControl(Writer& ui, const Control& control);

// A group lays its children out one below the other, each growing evenly with the group;
// the margins are the room the table leaves around them in the group's client area.
void writeGroup(Writer& ui, const Control& group)
{
    // Finds the box around all children, in client area coordinates. Left and top start at the
    // group's own size, so that the first child lowers them; right and bottom start at 0 and only
    // grow.
    int left = group.place.width, top = group.place.height, right = 0, bottom = 0;
    const int clientWidth = group.place.width - form::kGroupClientOrigin.x - form::kGroupClientEnd.x;
    const int clientHeight = group.place.height - form::kGroupClientOrigin.y - form::kGroupClientEnd.y;
    for (const Control& child : form::kControls) {
        if (child.parent != group.name)
            continue;
        left = std::min(left, child.place.left);
        top = std::min(top, child.place.top);
        right = std::max(right, child.place.left + child.place.width);
        bottom = std::max(bottom, child.place.top + child.place.height);
    }
    ui.open("layout class=\"QVBoxLayout\" name=\"" + std::string(group.name) + "Layout\"");
    // Above the children to the nearest pixel, so the first starts where it should; at the
    // sides and below rounded down, so the children never lose a pixel of their room.
    const auto down = [](int design) { return design * 96 / form::kDesignPpi; };
    // With a client area 200 wide and children from 12 to 190, the left margin is 9 (9.6 cut off)
    // and the right one 8 (from 10). A top of 12 would become 10, being rounded to nearest.
    ui.margins(down(left), logical(top), down(clientWidth - right), down(clientHeight - bottom));
    // The layout stacks the children in the order of the table, whatever their top says, so the
    // table must list them from top to bottom.
    for (const Control& child : form::kControls) {
        if (child.parent != group.name)
            continue;
        ui.open("item");
        writeControl(ui, child);
        ui.close("item");
    }
    ui.close("layout");
}

void writeControl(Writer& ui, const Control& control)
{
    // The name becomes both the object name that findChild() looks for and the member that
    // setupUi() fills, such as Memo1.
    ui.open("widget class=\"" + std::string(widgetClass(control.kind)) + "\" name=\"" +
            std::string(control.name) + "\"");
    const bool inGroup = !control.parent.empty();
    // Inside a group the layout decides the place, so only controls directly on the window get a
    // geometry.
    if (!inGroup)
        ui.rect(logical(control.place.left), logical(control.place.top),
                logical(control.place.width), logical(control.place.height));
    switch (control.kind) {
    case Kind::Label:
        ui.text("text", control.text);
        ui.font(control.font);
        if (!control.labelFor.empty())
            ui.property("buddy", "<cstring>" + std::string(control.labelFor) + "</cstring>");
        break;
    case Kind::Group:
        ui.text("title", control.text);
        break;
    case Kind::RadioButton:
    case Kind::CheckBox:
        ui.text("text", control.text);
        ui.font(control.font);
        if (control.checked)
            ui.flag("checked", true);
        break;
    case Kind::Button:
        ui.text("text", control.text);
        ui.font(control.font);
        ui.flag("autoDefault", false);
        break;
    case Kind::List:
        // Editable with index -1: the caption stands as text while no item is chosen. NoInsert
        // keeps Enter from adding typed text to the items, and the item count as maxVisibleItems
        // lets the open list ask for room for every line.
        ui.flag("editable", true);
        ui.text("currentText", control.text);
        ui.number("currentIndex", -1);
        ui.enumeration("insertPolicy", "QComboBox::NoInsert");
        ui.number("maxVisibleItems", static_cast<long long>(control.items.size()));
        for (const std::string_view item : control.items) {
            ui.open("item");
            ui.text("text", item);
            ui.close("item");
        }
        break;
    case Kind::Edit:
        ui.text("text", control.text);
        // Qt's default limit of 32767 characters would cut a longer text off.
        ui.number("maxLength", 2147483647);
        break;
    case Kind::Memo:
        // A scroll bar that is always there keeps the wrapping width the same as the text grows.
        // Tab moves on to the next control instead of entering a tab character.
        ui.enumeration("verticalScrollBarPolicy", "Qt::ScrollBarAlwaysOn");
        ui.enumeration("horizontalScrollBarPolicy", "Qt::ScrollBarAlwaysOff");
        ui.flag("tabChangesFocus", true);
        ui.enumeration("lineWrapMode", "QPlainTextEdit::WidgetWidth");
        if (!control.text.empty())
            ui.text("plainText", control.text);
        break;
    }
    if (inGroup) {
        // The equal stretch of 1 shares a group's height evenly. Preferred is needed for that:
        // check boxes and radio buttons have a fixed height policy by default and would not grow.
        ui.line("<property name=\"sizePolicy\">");
        ui.line(" <sizepolicy hsizetype=\"Preferred\" vsizetype=\"Preferred\">");
        ui.line("  <horstretch>0</horstretch>");
        ui.line("  <verstretch>1</verstretch>");
        ui.line(" </sizepolicy>");
        ui.line("</property>");
    }
    if (!control.enabled)
        ui.flag("enabled", false);
    // The children go inside the group's own element, so this must come before the closing tag.
    if (control.kind == Kind::Group)
        writeGroup(ui, control);
    ui.close("widget");
}

void writeWindow(std::ostream& out)
{
    Writer ui(out);
    ui.line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    ui.line("<!-- Generated by uigen from the core's control table (src/core/form.cpp); "
            "changes here are lost. -->");
    ui.open("ui version=\"4.0\"");
    ui.line("<class>TForm1</class>");
    ui.open("widget class=\"QWidget\" name=\"TForm1\"");
    ui.rect(0, 0, logical(form::kClientSize.width), logical(form::kClientSize.height));
    ui.text("windowTitle", kWindowTitle);
    // The window's font: Arial 9 pt, as on Windows.
    ui.property("font", "<font><family>Arial</family><pointsize>9</pointsize></font>");
    ui.open("layout class=\"QVBoxLayout\" name=\"windowLayout\"");
    ui.margins(0, 0, 0, 0);
    ui.open("item");
    ui.open("widget class=\"QScrollArea\" name=\"scrollArea\"");
    ui.enumeration("focusPolicy", "Qt::NoFocus");
    ui.enumeration("frameShape", "QFrame::NoFrame");
    ui.flag("widgetResizable", true);
    // The window's code uses this name as a member. Its minimum size is the extent of the
    // controls: a smaller window shows scroll bars, a larger one stretches the area.
    ui.open("widget class=\"QWidget\" name=\"clientArea\"");
    ui.property("minimumSize", "<size><width>" + std::to_string(logical(form::kExtent.width)) +
                                   "</width><height>" + std::to_string(logical(form::kExtent.height)) +
                                   "</height></size>");
    // Starts only from controls without a parent; the others are reached through their group. One
    // whose parent names no group is not written at all.
    for (const Control& control : form::kControls) {
        if (control.parent.empty())
            writeControl(ui, control);
    }
    ui.close("widget");
    ui.close("widget");
    ui.close("item");
    ui.close("layout");
    ui.close("widget");
    ui.open("tabstops");
    // The tab order is the table's order, children of groups included.
    for (const Control& control : form::kControls) {
        if (control.tabStop)
            ui.line("<tabstop>" + std::string(control.name) + "</tabstop>");
    }
    ui.close("tabstops");
    ui.line("<resources/>");
    ui.line("<connections/>");
    ui.close("ui");
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit code 2 stands for a wrong call, 1 for a file that could not be written.
    if (argc != 2) {
        std::cerr << "Aufruf: uigen AUSGABE.ui\n";
        return 2;
    }
    // Built up in memory first, since the whole text is needed to compare it with the file already
    // there.
    std::ostringstream text;
    writeWindow(text);
    // Written only when it changed, so uic and the compiler do not run again for nothing.
    return tessaro::writeGenerated("uigen", argv[1], text.str()) ? 0 : 1;
}
