// Writes the parts of the page that come from the core at build time: the window's controls
// (HTML, from the control table, in tab order, each text field marked with how it takes pasted
// text), the dialog of "Namen ersetzen …" (HTML, from its description), the style (the places and fonts from the table in front of tessaro.css, whose media
// queries get the width below which the page stands in one column), and the constants the
// script shares with the core (text numbers, which controls feed the prompt, which handler
// each button calls, that width, the message the page shows when the core cannot start).
// pack.py puts them inline.
#include "bridge.h"
#include "form.h"
#include "markup.h"
#include "namesform.h"
#include "texts.h"

#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace tessaro;
using form::Control;
using form::Kind;

// Below this width (CSS pixels) the page stands in one column: the window's layout, 1281
// design pixels at 96 ppi, needs 1025 and a margin.
constexpr int kOneColumnBelow = 1120;

std::string wideQuery()
{
    return "(min-width: " + std::to_string(kOneColumnBelow) + "px)";
}

std::string narrowQuery()
{
    return "(max-width: " + std::to_string(kOneColumnBelow - 1) + ".98px)";
}

// How a text field takes pasted text, by its kind, for the script.
std::string pasteAttribute(Kind kind)
{
    switch (form::inputRules(kind).paste) {
    case form::Paste::OneLine: return " data-paste=\"one-line\"";
    case form::Paste::Lines: return " data-paste=\"lines\"";
    case form::Paste::AsIs: break;
    }
    return {};
}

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
    std::string out;
    if (on) {
        out += ' ';
        out += name;
    }
    return out;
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
            << "\"" << pasteAttribute(control.kind) << " role=\"combobox\" aria-autocomplete=\"none\" "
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
            << "\" autocomplete=\"off\"" << pasteAttribute(control.kind)
            << attribute(!control.enabled, "disabled") << ">\n";
        break;
    case Kind::Memo:
        out << "<textarea id=\"" << name << "\"" << pasteAttribute(control.kind) << (control.enabled ? " autocomplete=\"off\"" : " disabled")
            << ">" << markupEscaped(control.text) << "</textarea>\n";
        break;
    }
}

// The dialog of "Namen ersetzen …" from the core's description: title, texts, the list the
// script fills with a check box for each finding, and the row of buttons, each control named
// "Names" and its row's name; the buttons carry their role for the script.
void writeNamesDialog(std::ostream& out)
{
    namespace dialog = form::names;
    out << "<dialog id=\"NamesDialog\" aria-labelledby=\"NamesTitle\" aria-describedby=\"NamesIntro\">\n"
        << "<h2 id=\"NamesTitle\">" << markupEscaped(dialog::kTitle) << "</h2>\n";
    bool inButtons = false;
    for (const dialog::DialogControl& control : dialog::kControls) {
        const std::string id = "Names" + std::string(control.name);
        if (control.part == dialog::Part::Button && !inButtons) {
            out << "<div class=\"buttons\">";
            inButtons = true;
        }
        switch (control.part) {
        case dialog::Part::Text:
            out << "<p id=\"" << id << "\">" << markupEscaped(control.text) << "</p>\n";
            break;
        case dialog::Part::Findings:
            out << "<div id=\"" << id << "\" role=\"group\" aria-labelledby=\"NamesTitle\"></div>\n";
            break;
        case dialog::Part::Button:
            out << "<button type=\"button\" id=\"" << id << "\""
                << (control.role == dialog::Role::Default ? " data-role=\"default\""
                    : control.role == dialog::Role::Cancel ? " data-role=\"cancel\"" : "")
                << attribute(!control.tabStop, "tabindex=\"-1\"") << ">" << markupEscaped(control.text)
                << "</button>";
            break;
        }
    }
    out << (inButtons ? "</div>\n" : "") << "</dialog>\n";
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
    std::string selector = "#";
    selector += control.name;
    if (boxed)
        selector += "Box";
    return selector;
}

// A length at the design resolution in whole CSS pixels (96 ppi), so that the dialog's parts
// meet on whole pixels.
std::string cssPixels(int designPixels)
{
    return std::to_string((designPixels * 96 + form::kDesignPpi / 2) / form::kDesignPpi) + "px";
}

// Each of the style's "@NAME@" replaced by its value.
std::string substituted(std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values)
{
    for (const auto& [key, value] : values) {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

void writeCss(std::ostream& out, const std::string& style)
{
    out << "/* Written by pagegen from the core's control table. */\n"
        << ":root { --form-width: " << form::kExtent.width << "; --form-height: " << form::kExtent.height
        << "; --group-left: " << form::kGroupClientOrigin.x << "; --group-top: "
        << form::kGroupClientOrigin.y << "; --list-item: " << form::kListItemHeight << ";\n"
        << "    --names-margin: " << cssPixels(form::names::kMargin) << "; --names-gap: "
        << cssPixels(form::names::kGap) << "; --names-button-width: " << cssPixels(form::names::kButton.width)
        << "; --names-button-height: " << cssPixels(form::names::kButton.height) << "; --names-min-width: "
        << cssPixels(form::names::kMinClientWidth) << "; --names-min-lines: " << form::names::kMinListLines
        << "; }\n";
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
    out << "\n" << substituted(style, {{"@WIDE@", wideQuery()}, {"@NARROW@", narrowQuery()}});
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
        << "        PromptControls: [";
    const char* comma = "";
    for (const Control& control : form::kControls) {
        if (control.feeds == form::PromptField::None)
            continue;
        out << comma << "\"" << control.name << "\"";
        comma = ", ";
    }
    out << "],\n"
        << "        OneColumn: " << js(narrowQuery()) << ",\n"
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

bool write(const char* path, const std::string& text)
{
    return tessaro::writeGenerated("pagegen", path, text);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::cerr << "Aufruf: pagegen tessaro.css STEUERELEMENTE.html STIL.css KONSTANTEN.js NAMENSDIALOG.html\n";
        return 2;
    }
    std::ifstream styleIn(argv[1], std::ios::binary);
    std::ostringstream style;
    style << styleIn.rdbuf();
    if (!styleIn) {
        std::cerr << "pagegen: " << argv[1] << " lässt sich nicht lesen\n";
        return 1;
    }
    ++argv;
    std::ostringstream html, css, js, names;
    writeHtml(html);
    writeNamesDialog(names);
    writeCss(css, style.str());
    writeJs(js);
    return write(argv[1], html.str()) && write(argv[2], css.str()) && write(argv[3], js.str()) &&
                   write(argv[4], names.str())
               ? 0
               : 1;
}
