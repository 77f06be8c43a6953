// Writes the parts of the page that come from the core at build time: the window's controls
// (HTML, from the control table, in tab order), their places and fonts (CSS), and the
// constants the script shares with the core (text numbers, option flags, which handler each
// button calls, the message the page shows when the core cannot start). pack.py puts them
// inline.
#include "bridge.h"
#include "form.h"
#include "markup.h"
#include "texts.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace tessaro;
using form::Control;
using form::Kind;

// A JavaScript string literal; "</" never appears, so the script may stand inline.
std::string js(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '/': out += "\\/"; break;
        default: out += c; break;
        }
    }
    return out + "\"";
}

std::string attribute(bool on, std::string_view name)
{
    return on ? " " + std::string(name) : std::string();
}

// The label that names control, if any.
const Control* labelOf(const Control& control)
{
    for (const Control& row : form::kControls) {
        if (row.labelFor == control.name)
            return &row;
    }
    return nullptr;
}

// An option of a group: its box, the input and the caption.
void writeOption(std::ostream& out, const Control& control)
{
    const std::string name(control.name);
    out << "<label class=\"choice\" id=\"" << name << "Box\"><input type=\""
        << (control.kind == Kind::RadioButton ? "radio\" name=\"" + std::string(control.parent) + "\"" : "checkbox\"")
        << " id=\"" << name << "\"" << attribute(!control.enabled && control.kind == Kind::CheckBox, "disabled")
        << attribute(control.checked, "checked") << "><span>" << markupEscaped(control.text) << "</span></label>\n";
}

void writeControl(std::ostream& out, const Control& control)
{
    const std::string name(control.name);
    switch (control.kind) {
    case Kind::Label:
        // A label that names no field is the window's heading.
        if (control.labelFor.empty())
            out << "<h1 id=\"" << name << "\">" << markupEscaped(control.text) << "</h1>\n";
        else
            out << "<label id=\"" << name << "\" for=\"" << control.labelFor << "\">"
                << markupEscaped(control.text) << "</label>\n";
        break;
    case Kind::Group:
        out << "\n<fieldset id=\"" << name << "\" class=\"group\"" << attribute(!control.enabled, "disabled")
            << ">\n<legend>" << markupEscaped(control.text) << "</legend>\n";
        for (const Control& child : form::kControls) {
            if (child.parent == control.name)
                writeOption(out, child);
        }
        out << "</fieldset>\n\n";
        break;
    case Kind::RadioButton:
    case Kind::CheckBox:
        break;  // written with their group
    case Kind::Button:
        out << "<button type=\"button\" id=\"" << name << "\"" << attribute(!control.enabled, "disabled")
            << ">" << markupEscaped(control.text) << "</button>\n";
        break;
    case Kind::List: {
        const Control* label = labelOf(control);
        out << "<div class=\"combo\" id=\"" << name << "Box\">\n"
            << "<input type=\"text\" id=\"" << name << "\" value=\"" << markupEscaped(control.text)
            << "\" role=\"combobox\" aria-autocomplete=\"none\" "
               "aria-expanded=\"false\" aria-controls=\"" << name << "List\" autocomplete=\"off\" "
               "autocapitalize=\"off\" spellcheck=\"false\"" << attribute(!control.enabled, "disabled") << ">\n"
            << "<button type=\"button\" tabindex=\"-1\" aria-label=\"" << markupEscaped(kOpenList)
            << "\" aria-controls=\"" << name << "List\" aria-expanded=\"false\"></button>\n"
            << "<ul id=\"" << name << "List\" role=\"listbox\""
            << (label ? " aria-labelledby=\"" + std::string(label->name) + "\"" : std::string())
            << " hidden></ul>\n</div>\n";
        break;
    }
    case Kind::Edit:
        out << "<input type=\"text\" id=\"" << name << "\" value=\"" << markupEscaped(control.text)
            << "\" autocomplete=\"off\""
            << attribute(!control.enabled, "disabled") << ">\n";
        break;
    case Kind::Memo:
        out << "<textarea id=\"" << name << "\"" << (control.enabled ? " autocomplete=\"off\"" : " disabled")
            << ">" << markupEscaped(control.text) << "</textarea>\n";
        break;
    }
}

void writeHtml(std::ostream& out)
{
    for (const Control& control : form::kControls) {
        if (control.parent.empty())
            writeControl(out, control);
    }
}

// The element that takes a control's place: an option's and a list's box, else the control.
std::string placed(const Control& control)
{
    const bool boxed = control.kind == Kind::RadioButton || control.kind == Kind::CheckBox ||
                       control.kind == Kind::List;
    return "#" + std::string(control.name) + (boxed ? "Box" : "");
}

void writeCss(std::ostream& out)
{
    out << "/* Written by pagegen from the core's control table. */\n"
        << ":root { --form-width: " << form::kExtent.width << "; --form-height: " << form::kExtent.height
        << "; --group-left: " << form::kGroupClientOrigin.x << "; --group-top: "
        << form::kGroupClientOrigin.y << "; }\n";
    // Where each control sits in the window, in its numbers: left, top, width, height. The
    // children of a group count from the group's client area.
    for (const Control& control : form::kControls) {
        out << placed(control) << " { --l: " << control.place.left << "; --t: " << control.place.top
            << "; --w: " << control.place.width << "; --h: " << control.place.height << "; }\n";
    }
    // Character heights of the window's own fonts; the rest is the window's font.
    for (const Control& control : form::kControls) {
        if (control.font.height > 0)
            out << placed(control) << " { font-size: calc(" << control.font.height << " * var(--u)); }\n";
    }
}

void writeJs(std::ostream& out)
{
    using namespace tessaro::web;
    out << "{\n"
        << "        Text: { InitialSubject: " << InitialSubject << ", InitialGrade: " << InitialGrade
        << ", InitialTopic: " << InitialTopic << ", InitialTask: " << InitialTask
        << ", Confirmation: " << Confirmation << ", CopyFailed: " << CopyFailed << ", Help: " << Help
        << ", Info: " << Info << ", ReplaceNamesButton: " << ReplaceNamesButton
        << ", ReplaceNamesTitle: " << ReplaceNamesTitle << ", ReplaceNamesIntro: " << ReplaceNamesIntro
        << ", ReplaceNamesReplace: " << ReplaceNamesReplace << ", ReplaceNamesCancel: " << ReplaceNamesCancel
        << ", ReplaceNamesReminder: " << ReplaceNamesReminder
        << ", ReplaceNamesNothingFound: " << ReplaceNamesNothingFound
        << ", BrowserCopyFailed: " << BrowserCopyFailed
        << ", BrowserOutOfMemory: " << BrowserOutOfMemory << ", BrowserPromptFailed: " << BrowserPromptFailed
        << ", BrowserPasteFailed: " << BrowserPasteFailed
        << ", BrowserNamesFailed: " << BrowserNamesFailed << ", FirstGrade: " << FirstGrade
        << ", FirstSubject: " << FirstSubject << " },\n"
        << "        Flag: { subjectCorrectness: " << SubjectCorrectness << ", spelling: " << Spelling
        << ", structure: " << Structure << ", errorMarking: " << ErrorMarking
        << ", improvements: " << Improvements << " },\n"
        << "        Clicks: {";
    const char* separator = " ";
    for (const Control& control : form::kControls) {
        if (control.onClick.empty())
            continue;
        out << separator << control.name << ": \"" << control.onClick << "\"";
        separator = ", ";
    }
    out << " },\n"
        << "        Message: { NoWebAssembly: " << js(kNoWebAssembly) << " },\n"
        << "    }";
}

// Writes text to path, unless it holds it already (so nothing is rebuilt for nothing).
bool write(const char* path, const std::string& text)
{
    {
        std::ifstream old(path, std::ios::binary);
        std::ostringstream previous;
        previous << old.rdbuf();
        if (old && previous.str() == text)
            return true;
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out)
        std::cerr << "pagegen: " << path << " lässt sich nicht schreiben\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "Aufruf: pagegen STEUERELEMENTE.html ORTE.css KONSTANTEN.js\n";
        return 2;
    }
    std::ostringstream html, css, js;
    writeHtml(html);
    writeCss(css);
    writeJs(js);
    return write(argv[1], html.str()) && write(argv[2], css.str()) && write(argv[3], js.str()) ? 0 : 1;
}
