// Finds names, e-mail addresses and phone numbers in a student text and replaces them by
// numbered placeholders. German capitalisation does much of the work: names are written with
// a capital letter, and so are nouns, which are told apart by the words around them.
#include "names.h"

#include "firstnames.h"
#include "texts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tessaro {
namespace {

// ---- UTF-8 and letters ---------------------------------------------------------------------

char32_t decodeAt(std::string_view s, std::size_t& i)
{
    // The caller must make sure that i < s.size(), as the first byte is read unchecked. Its top
    // bits give the length of the sequence, and i moves past what was read. Example: "ü" is C3 BC,
    // so (0x03 << 6) | 0x3C = 0xFC and i grows by 2.
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The size test stands before the read, so a sequence cut off at the end of s fails here and
    // nothing is read past the end.
    auto cont = [&](std::size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    auto bits = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0 && cont(1)) {
        const char32_t cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | bits(1);
        i += 2;
        return cp;
    }
    if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        const char32_t cp = (static_cast<char32_t>(b0 & 0x0F) << 12) | (bits(1) << 6) | bits(2);
        i += 3;
        return cp;
    }
    if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        const char32_t cp = (static_cast<char32_t>(b0 & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
        i += 4;
        return cp;
    }
    // A stray or broken byte costs exactly one step and comes back as U+FFFD, so loops over
    // decodeAt() also end on malformed input. isLetter() rejects U+FFFD, which makes such a byte a
    // word boundary.
    ++i;
    return 0xFFFD;
}

// Counterpart to decodeAt(). The limits 0x80, 0x800 and 0x10000 are where UTF-8 needs one more
// byte: 0xFC takes the second branch and gives 0xC0 | 3 = C3, then 0x80 | 0x3C = BC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Latin (with its extensions), Greek and Cyrillic letters, and combining accents.
bool isLetter(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the Latin letters.
    if (c >= 0xC0 && c <= 0x2AF)
        return c != 0xD7 && c != 0xF7;
    // Combining accents count as letters, so a word spelled as base letter plus accent isn't cut
    // in the middle.
    if (c >= 0x300 && c <= 0x36F)
        return true;
    // Left out are the Greek question mark and middle dot, then the Cyrillic thousands sign and
    // the combining marks behind it.
    if (c >= 0x370 && c <= 0x52F)
        return c != 0x37E && c != 0x387 && !(c >= 0x482 && c <= 0x489);
    return c >= 0x1E00 && c <= 0x1EFF;
}

// Maps by code ranges and not by the C locale, so the result doesn't depend on system settings.
// Whatever no range covers comes back unchanged, for example ß.
char32_t toLower(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    // Must stand before the even/odd rule below, which would turn the dotted capital İ (0x130)
    // into the dotless ı (0x131).
    if (c == 0x130)
        return 'i';
    if (c == 0x178)
        return 0xFF;
    // Capital and small letters alternate here, with the capital on the even code: Č 0x10C becomes
    // 0x10D. In the two ranges after this the pairs are shifted by one, so there the odd code is
    // the capital.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x200 && c <= 0x233) ||
        (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x1E00 && c <= 0x1E95) ||
        (c >= 0x1EA0 && c <= 0x1EFF))
        return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c == 0x386)
        return 0x3AC;
    // The accented Greek capitals lie apart from the plain ones and need their own offset: 0x388 +
    // 0x25 = 0x3AD.
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

// Derived from toLower(), so the two can't disagree about a letter. Small letters and characters
// without case give false.
bool isUpper(char32_t c)
{
    return toLower(c) != c;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiAlnum(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// ---- Words ------------------------------------------------------------------------------------

enum class Case { Lower, Capitalised, AllCaps };

// One word of a text. The offsets count bytes, not characters, with end one past the last byte,
// and they refer to the string given to splitWords().
struct Word {
    std::size_t begin = 0;
    std::size_t end = 0;
    Case wordCase = Case::Lower;
    std::string title;  // capital first letter, small letters after: "Lena", also for "LENA"
    // Form used for lookups in the word sets below, whose entries are in small letters.
    std::string lower;
    // Set when at least one hyphen lies inside the word; name checks then go part by part.
    bool hyphenated = false;
};

// Letters, and hyphens between letters ("Lena-Marie"); a word never starts inside a contact.
std::vector<Word> splitWords(std::string_view text)
{
    // Words come out in text order without overlapping. Contacts aren't known here; wordsOutside()
    // removes the words that touch one.
    std::vector<Word> words;
    // Rough guess of one word per eight bytes. It saves reallocations and has no effect on the
    // result.
    words.reserve(text.size() / 8);
    std::size_t i = 0;
    while (i < text.size()) {
        // Blanks, digits and punctuation quickly.
        const auto b = static_cast<unsigned char>(text[i]);
        // Setting bit 0x20 folds ASCII capitals onto small letters ('A' 0x41 becomes 'a' 0x61), so
        // one range test covers both. Bytes from 0x80 up fall through to the decoder.
        if (b < 0x80 && !((b | 0x20) >= 'a' && (b | 0x20) <= 'z')) {
            ++i;
            continue;
        }
        // decodeAt() moves i on, so a character that is no letter is already skipped when the loop
        // continues; start keeps the place where a word would begin.
        std::size_t start = i;
        const char32_t c = decodeAt(text, i);
        if (!isLetter(c))
            continue;
        Word w;
        w.begin = start;
        std::size_t letters = 0, uppers = 0;
        bool firstUpper = false;
        bool atPartStart = true;
        // Goes back to the first letter, so that it's counted and stored by the same code as the
        // others.
        std::size_t pos = start;
        while (pos < text.size()) {
            const auto a = static_cast<unsigned char>(text[pos]);
            if (a < 0x80 && (a | 0x20) >= 'a' && (a | 0x20) <= 'z') {
                // Plain ASCII letters, the most of any German text.
                const bool up = a < 'a';
                if (letters == 0)
                    firstUpper = up;
                ++letters;
                uppers += up ? 1 : 0;
                w.lower += static_cast<char>(a | 0x20);
                // The first letter of a part keeps its own case and the rest turns small:
                // "LENA-MARIE" gives "Lena-Marie". Words starting with a small letter get no title
                // form.
                if (firstUpper)
                    w.title += static_cast<char>(atPartStart ? a : (a | 0x20));
                atPartStart = false;
                ++pos;
                continue;
            }
            std::size_t next = pos;
            const char32_t d = decodeAt(text, next);
            if (isLetter(d)) {
                const bool up = isUpper(d);
                if (letters == 0)
                    firstUpper = up;
                ++letters;
                uppers += up ? 1 : 0;
                const char32_t low = toLower(d);
                appendUtf8(w.lower, low);
                if (firstUpper)
                    appendUtf8(w.title, (atPartStart ? d : low));
                atPartStart = false;
                pos = next;
                continue;
            }
            // A hyphen belongs to the word only if a letter follows: "Haus- und" yields "Haus".
            // The look ahead uses a copy of the position, and the letter itself is handled in the
            // next round. Hyphens aren't counted as letters, so "LENA-MARIE" can still be
            // recognised as written in capitals.
            if (d == '-' && next < text.size()) {
                std::size_t after = next;
                if (isLetter(decodeAt(text, after))) {
                    w.lower += '-';
                    w.title += '-';
                    w.hyphenated = true;
                    atPartStart = true;
                    pos = next;
                    continue;
                }
            }
            break;
        }
        w.end = pos;
        // Part of a name in a program or a user name ("GTK_CAN_DEFAULT"): no rule applies.
        const bool identifier = (start > 0 && text[start - 1] == '_') || (pos < text.size() && text[pos] == '_');
        // At least two letters are needed for AllCaps. A single "S" counts as Capitalised, which
        // lets the initial in "Lena S." have the same case as the name before it.
        if (identifier)
            w.wordCase = Case::Lower;
        else if (letters >= 2 && uppers == letters)
            w.wordCase = Case::AllCaps;
        else if (firstUpper)
            w.wordCase = Case::Capitalised;
        // A title form only means something for capitalised words.
        if (w.wordCase == Case::Lower)
            w.title.clear();
        words.push_back(std::move(w));
        // Goes on at the first character that isn't part of the word. At least one letter was
        // consumed, so i has moved forward.
        i = pos;
    }
    return words;
}

using WordSet = std::unordered_set<std::string_view>;

const WordSet& determiners()
{
    // Built once on the first call. The set holds views of string literals, which live as long as
    // the program, so new entries must be literals too. Contractions such as "zum" and "beim" are
    // included because they contain an article.
    static const WordSet set = {
        "der", "die", "das", "den", "dem", "des", "ein", "eine", "einen", "einem", "einer", "eines",
        "kein", "keine", "keinen", "keinem", "keiner", "mein", "meine", "meinen", "meinem", "meiner",
        "dein", "deine", "deinen", "deinem", "deiner", "sein", "seine", "seinen", "seinem", "seiner",
        "ihr", "ihre", "ihren", "ihrem", "ihrer", "unser", "unsere", "unseren", "unserem", "unserer",
        "euer", "eure", "euren", "eurem", "eurer", "am", "im", "zum", "zur", "vom", "beim", "ins",
        "ans", "aufs", "diese", "dieser", "diesem", "diesen", "dieses", "jede", "jeder", "jedem",
        "jeden", "jedes", "welche", "welcher", "welchem", "welchen", "welches", "viel", "viele",
        "vielen", "etwas", "derjenige", "derjenigen", "diejenige", "diejenigen", "dasjenige",
        "desjenigen", "demjenigen", "jene", "jener", "jenem", "jenen", "jenes", "solche", "solcher",
        "solchem", "solchen", "solches", "manche", "mancher", "manchem", "manchen", "einige",
        "einigen", "einiger", "mehrere", "mehreren", "wenige", "wenigen", "beide", "beiden",
        "the", "a", "an", "le", "la", "les", "el", "il"};
    return set;
}

// "zwei Mark", "Milliarden Mark".
const WordSet& numberWords()
{
    // The spelled-out counterpart to the digit check in Finder::nounSignal(), which looks up the
    // word directly before.
    static const WordSet set = {"zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun",
                                "zehn", "zwanzig", "fünfzig", "hundert", "tausend", "million",
                                "millionen", "milliarde", "milliarden", "paar", "halbe", "ganze"};
    return set;
}

// Words that never are a surname, even written with a capital at a sentence start or in
// capitals throughout.
const WordSet& commonWords()
{
    // Used as a veto in several places: against surnames, against further first names, and to end
    // the name after a label. "frau", "klasse" or "datum" are here because they often follow a
    // name in a heading. An entry given twice does no harm, as the set keeps one.
    static const WordSet set = {
        "und", "oder", "aber", "denn", "sondern", "doch", "weil", "dass", "daß", "ob", "wenn", "als",
        "wie", "wo", "was", "wer", "wann", "warum", "ich", "du", "er", "sie", "es", "wir", "ihr",
        "man", "mich", "dich", "sich", "uns", "euch", "ihm", "ihn", "ihnen", "mir", "dir", "ist",
        "sind", "war", "waren", "hat", "haben", "hatte", "hatten", "wird", "werden", "wurde",
        "wurden", "kann", "konnte", "können", "muss", "musste", "müssen", "soll", "sollte", "will",
        "wollte", "darf", "durfte", "mag", "mochte", "möchte", "geht", "ging", "gehen", "kam",
        "kommt", "kommen", "sagt", "sagte", "fragt", "fragte", "rief", "meinte", "machte", "macht",
        "spielt", "spielte", "sah", "sieht", "gab", "gibt", "lief", "läuft", "fand", "findet",
        "nahm", "nimmt", "hilft", "half", "auch", "noch", "schon", "nur", "sehr", "immer", "nie",
        "nicht", "mal", "dann", "da", "dort", "hier", "heute", "morgen", "gestern", "jetzt", "nun",
        "also", "so", "zu", "mit", "ohne", "für", "gegen", "um", "an", "auf", "in", "aus", "bei",
        "von", "nach", "seit", "vor", "hinter", "über", "unter", "neben", "zwischen", "durch",
        "bis", "alle", "allem", "allen", "aller", "alles", "beide", "beiden", "hallo", "hi", "tschüss",
        "liebe", "lieber", "liebes", "sehr", "geehrte", "geehrter", "danke", "bitte", "ja", "nein",
        "and", "or", "but", "is", "was", "has", "have", "had", "i", "you", "he", "she", "it", "we",
        "they", "to", "of", "on", "at", "for", "with", "not", "be", "are", "will", "can", "did",
        "does", "do", "said", "says", "went", "my", "your", "his", "her", "our", "their",
        "frau", "herr", "herrn", "familie", "mr", "mrs", "ms", "miss", "klasse", "datum", "fach", "kurs", "thema", "note"};
    return set;
}

// Nouns that often follow a name in a pupil's sentence ("weil Tim Angst hatte", "Lukas
// Mutter") and are no surnames.
const WordSet& commonNouns()
{
    // In "weil Tim Angst hatte" the capital of "Angst" looks like that of a surname. A hit here
    // makes looksLikeNoun() true, so the mention ends with "Tim".
    static const WordSet set = {
        "angst", "hunger", "durst", "lust", "spaß", "spass", "zeit", "recht", "unrecht", "glück",
        "pech", "mut", "ruhe", "ärger", "streit", "hilfe", "bescheid", "sorgen", "schmerzen",
        "kopfschmerzen", "bauchschmerzen", "fieber", "hausaufgaben", "aufgaben", "fußball",
        "fussball", "handball", "basketball", "volleyball", "tennis", "tischtennis", "hockey",
        "klavier", "gitarre", "geige", "schlagzeug", "geld", "geburtstag", "mathe", "deutsch",
        "englisch", "französisch", "latein", "spanisch", "bio", "biologie", "chemie", "physik",
        "geschichte", "erdkunde", "kunst", "musik", "sport", "reli", "religion", "ethik",
        "informatik", "mama", "papa", "mutter", "vater", "eltern", "bruder", "brüder", "schwester",
        "schwestern", "geschwister", "oma", "opa", "omi", "opi", "tante", "onkel", "cousin",
        "cousine", "kusine", "freund", "freunde", "freundin", "freundinnen", "familie", "hund",
        "hunde", "katze", "katzen", "pferd", "pferde", "hamster", "kaninchen", "meerschweinchen",
        "haus", "hause", "zimmer", "schule", "klasse", "lehrer", "lehrerin", "handy", "computer",
        "laptop", "tablet", "konsole", "playstation", "party", "idee", "meinung", "frage",
        "antwort", "bücher", "buch", "bilder", "bild", "blumen", "geschenk", "geschenke", "kuchen",
        "eis", "pizza", "pommes", "essen", "wasser", "tee", "kaffee", "milch", "brot", "zug", "bus",
        "auto", "fahrrad", "rad", "roller", "ski", "schlittschuh", "karten", "schach", "ball",
        "tor", "tore", "punkte", "noten", "note", "nachhilfe", "ferien", "urlaub", "wochenende",
        "training", "probleme", "problem", "fehler", "nachricht", "nachrichten", "post", "brief",
        "briefe", "videos", "video", "musik", "filme", "film", "serien", "spiele", "spiel",
        "montag", "dienstag", "mittwoch", "donnerstag", "freitag", "samstag", "sonnabend",
        "sonntag", "januar", "februar", "märz", "april", "mai", "juni", "juli", "august",
        "september", "oktober", "november", "dezember", "weihnachten", "ostern", "silvester",
        "abends", "morgens", "mittags", "nachts", "abend", "mittag", "nacht", "tag", "tage",
        "jahre", "jahr", "monate", "woche", "wochen", "stunden", "minuten", "uhr", "leute",
        "kinder", "kind", "mädchen", "jungen", "junge", "mann", "menschen", "mensch", "tiere",
        "tier", "dinge", "sachen", "essay", "text", "texte", "referat", "vortrag", "test",
        "arbeit", "klassenarbeit", "klausur", "ende", "anfang", "schluss", "beispiel", "gott",
        "herz", "kopf", "hand", "hände", "beine", "bein", "augen", "tränen", "kraft", "liebe",
        "hoffnung", "wut", "trauer", "freude", "stolz", "respekt", "vertrauen", "kontakt",
        "gas", "gesellschaft", "schuld", "zugriff", "wahl", "macht", "einfluss", "platz", "recht",
        "rache", "besuch", "bier", "wein", "kraft", "eier", "äpfel", "hilfe"};
    return set;
}

// Noun endings that surnames hardly have.
bool hasNounEnding(std::string_view lower)
{
    // Compared as bytes, so "tät" has four. At least two bytes must stand before the ending, which
    // keeps short names usable: "kling" has 5 bytes and "ling" needs more than 5, so it doesn't
    // match.
    static constexpr std::array<std::string_view, 17> endings = {
        "ung", "heit", "keit", "schaft", "tion", "sion", "tät", "nis", "chen", "lein", "ismus",
        "ment", "ität", "tum", "ling", "erei", "ie"};
    for (std::string_view e : endings)
        if (lower.size() > e.size() + 1 && lower.substr(lower.size() - e.size()) == e)
            return true;
    return false;
}

const WordSet& particles()
{
    // Wider than startsParticle(): it also holds words that may stand inside a name but not open
    // the particle, such as "der" and "zu". It's used to recognise connecting words, not to start
    // a match.
    static const WordSet set = {"von", "van", "de", "der", "den", "del", "della", "di", "da",
                                "dos", "du", "ten", "ter", "vom", "zu", "al", "el", "bin", "ibn",
                                "le", "la"};
    return set;
}

// "von"/"van"/"de" and their company; "zu" and "der" only after "von".
bool startsParticle(std::string_view lower)
{
    // Tells whether a word may open the particle of a surname. A following "der", "den" or "zu" is
    // handled by the callers, so that "von der Heide" is taken as a whole while a bare "der"
    // starts nothing.
    return lower == "von" || lower == "van" || lower == "de" || lower == "del" || lower == "della" ||
           lower == "di" || lower == "da" || lower == "dos" || lower == "du" || lower == "ten" ||
           lower == "ter" || lower == "al" || lower == "el" || lower == "bin" || lower == "ibn" ||
           lower == "le" || lower == "la";
}

// ---- The finder -----------------------------------------------------------------------------

struct Contact {
    // Byte range in the text, end exclusive.
    std::size_t begin = 0;
    std::size_t end = 0;
    DetailKind kind = DetailKind::Email;
    // Normalised form that brings repeated contacts together: the address in small ASCII letters,
    // or the digits with a leading "+" if there was one.
    std::string key;
};

bool isEmailLocal(char c)
{
    return isAsciiAlnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

bool isEmailDomain(char c)
{
    return isAsciiAlnum(c) || c == '.' || c == '-';
}

// Looks for each "@" in turn and grows outwards from it, first left and then right, instead of
// matching a pattern from the front.
void findEmails(std::string_view text, std::vector<Contact>& out)
{
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find('@', from);
        if (at == std::string_view::npos)
            return;
        // Set before the checks, so that every continue below goes on behind this "@" and the loop
        // ends.
        from = at + 1;
        std::size_t begin = at;
        while (begin > 0 && isEmailLocal(text[begin - 1]))
            --begin;
        // Dots and hyphens at the outer edges are punctuation of the sentence. A domain
        // "schule.de." at the end of a sentence loses its last dot, which then stays in the text.
        while (begin < at && (text[begin] == '.' || text[begin] == '-'))
            ++begin;
        std::size_t end = at + 1;
        while (end < text.size() && isEmailDomain(text[end]))
            ++end;
        while (end > at + 1 && (text[end - 1] == '.' || text[end - 1] == '-'))
            --end;
        // Nothing left on one side, as in "@lena" or a lone "@".
        if (begin == at || end == at + 1)
            continue;
        const std::string_view domain = text.substr(at + 1, end - at - 1);
        const std::size_t dot = domain.rfind('.');
        // The domain needs a dot that isn't its first character and at least two characters after
        // the last dot: "schule.d" has 8 - 6 - 1 = 1 and is rejected.
        if (dot == std::string_view::npos || dot == 0 || domain.size() - dot - 1 < 2)
            continue;
        // Domain characters are letters, digits, dots and hyphens. After the last dot no further
        // dot can follow, so ruling out digits and hyphens leaves letters.
        bool tldLetters = true;
        for (char c : domain.substr(dot + 1))
            tldLetters = tldLetters && !isDigit(c) && c != '-';
        if (!tldLetters)
            continue;
        Contact c{begin, end, DetailKind::Email, {}};
        // Capitals don't make a different address here; findPersonalDetails() joins equal keys
        // into one finding.
        for (char ch : text.substr(begin, end - begin))
            c.key += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch;
        out.push_back(std::move(c));
        from = end;
    }
}

// "+49 171 2345678", "0171/2345678", "030 1234567", "0221-123 45 67", "+41 44 123 45 67",
// "+49 (0)171 …": a leading "+" or "0" and seven to fifteen digits with single separators.
void findPhones(std::string_view text, std::vector<Contact>& out)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Three ways to open a number: "+" with a digit other than 0, "0" with another digit, or
        // "(0" with another digit. The size tests come first, so nothing is read past the end.
        const bool plus = c == '+' && i + 1 < text.size() && isDigit(text[i + 1]) && text[i + 1] != '0';
        const bool zero = c == '0' && i + 1 < text.size() && isDigit(text[i + 1]);
        const bool paren = c == '(' && i + 2 < text.size() && text[i + 1] == '0' && isDigit(text[i + 2]);
        // The character before must not show that this is the middle of something longer. In
        // "01.02.2024" the "02" is skipped because a dot stands before it.
        if (!(plus || zero || paren) ||
            (i > 0 && (isAsciiAlnum(text[i - 1]) || text[i - 1] == '.' || text[i - 1] == ',' ||
                       text[i - 1] == '+' || text[i - 1] == '/' || text[i - 1] == '-'))) {
            ++i;
            continue;
        }
        // The "+" or "(" belongs to the range, which starts at i, but reading begins behind it.
        // The "+" goes into the key and the bracket doesn't, so "(0171) 2345678" and
        // "0171/2345678" share the key "01712345678".
        std::size_t pos = i + (plus || paren ? 1 : 0);
        std::size_t end = pos;
        std::string digits = plus ? "+" : "";
        bool stop = false;
        while (pos < text.size() && !stop) {
            if (isDigit(text[pos])) {
                digits += text[pos++];
                // end moves with digits and not with separators, so blanks or a dash after the
                // last digit stay outside the number.
                end = pos;
                continue;
            }
            // Up to three separator characters between two digits: " / ", ") ", " (0)".
            std::size_t sep = pos;
            // Separators are accepted only if a digit follows them. In "+49 (0)171" the two
            // characters " (" and then the single ")" are passed over; a gap of four characters
            // ends the number.
            while (sep < text.size() && sep - pos < 3 &&
                   (text[sep] == ' ' || text[sep] == '/' || text[sep] == '-' || text[sep] == '(' ||
                    text[sep] == ')'))
                ++sep;
            if (sep > pos && sep < text.size() && isDigit(text[sep]))
                pos = sep;
            else
                stop = true;
        }
        // The "+" isn't counted. "+49 171 2345678" has 2 + 3 + 7 = 12 digits, and 7 to 17 are
        // accepted.
        const std::size_t count = digits.size() - (plus ? 1 : 0);
        // A letter directly behind, or a dot followed by a digit, means that the digits belong to
        // a code, a date or a decimal.
        const bool wordAfter = end < text.size() && (isAsciiAlnum(text[end]) ||
                                                     (text[end] == '.' && end + 1 < text.size() && isDigit(text[end + 1])));
        if (count >= 7 && count <= 17 && !wordAfter) {
            out.push_back({i, end, DetailKind::Phone, digits});
            i = end;
        } else {
            // Skips the digits just read, so that the tail of a rejected number isn't tried as a
            // number of its own. std::max guarantees progress.
            i = std::max(end, i + 1);
        }
    }
}

struct Mention {
    // Byte range of the name in the text it was found in. A title such as "Frau" lies before it
    // and stays in the text.
    std::size_t begin = 0;
    std::size_t end = 0;
    // Bytes at the end of the range that survive the replacement. For "Lenas" it's 1, so the
    // genitive "s" is kept behind the placeholder.
    std::size_t keep = 0;
    std::vector<std::string> firsts;  // title forms
    std::vector<std::string> lasts;
    // Number of name words without particles, used to choose the fullest spelling of a person.
    std::size_t wordCount = 0;
};

struct Person {
    std::vector<std::string> firsts;
    std::vector<std::string> lasts;
    // Places in the student text. It stays empty for someone whom only the topic or the task
    // names, and such a person yields no finding.
    std::vector<Mention> mentions;
    // The spelling shown for this person: the mention with the most name words, without a kept
    // genitive "s".
    std::string fullest;
    // Zero means that no spelling from the student text has been stored yet.
    std::size_t fullestWords = 0;
    // Named in the topic or the task, so the finding starts unticked.
    bool inTopic = false;
};

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Walks over the words of one text and joins neighbouring ones into mentions. It holds a view, so
// the text must outlive the Finder. mentions() must run before used() and markUsed(), because it
// gives the flags their size.
class Finder {
public:
    Finder(std::string_view text, std::vector<Word> words) : text_(text), words_(std::move(words))
    {
        // Remembers capitalised words that stand right after an article. This runs over the whole
        // text before the search, so one "der Drache" near the end keeps "Drache" from being read
        // as a surname after "Tim" in the first line.
        for (std::size_t k = 1; k < words_.size(); ++k)
            if (words_[k].wordCase != Case::Lower && spaceOnlyBetween(k - 1, k) &&
                determiners().count(words_[k - 1].lower))
                nounsInText_.insert(words_[k].lower);
    }

    std::vector<Mention> mentions()
    {
        std::vector<Mention> found;
        // Starts from scratch, so a second call doesn't see the flags of the first.
        used_.assign(words_.size(), false);
        for (std::size_t k = 0; k < words_.size(); ++k) {
            if (used_[k])
                continue;
            Mention m;
            // The order matters: a label or a title gives firmer evidence than the list of first
            // names and must claim its words first. A function that returns false has left m
            // untouched, which lets the next one use it. As used words are skipped, mentions come
            // out in text order.
            if (labelled(k, m) || titled(k, m) || firstNamed(k, m, false))
                found.push_back(std::move(m));
        }
        return found;
    }

    const std::vector<Word>& words() const { return words_; }
    // k is an index into words(), not a place in the text.
    bool used(std::size_t k) const { return used_[k]; }
    void markUsed(std::size_t k) { used_[k] = true; }

    // An article, a number or an inflected adjective before the word makes it a noun.
    bool nounSignal(std::size_t k) const
    {
        // A month written short: "Jan. 2025", "Jan.2025".
        {
            // The dot must touch the word and a digit must follow, with or without blanks between;
            // a plain full stop at the end of a sentence isn't enough.
            std::size_t after = words_[k].end;
            if (after < text_.size() && text_[after] == '.') {
                ++after;
                while (after < text_.size() && text_[after] == ' ')
                    ++after;
                if (after < text_.size() && isDigit(text_[after]))
                    return true;
            }
        }
        // A number right before: "10 Mark", "3. Mai".
        std::size_t b = words_[k].begin;
        // Walks back over blanks and dots to the character before them. At least one of these must
        // lie between, so a digit that touches the word doesn't count.
        while (b > 0 && (text_[b - 1] == ' ' || text_[b - 1] == '.'))
            --b;
        if (b > 0 && b < words_[k].begin && isDigit(text_[b - 1]))
            return true;
        // "Can you …", "Will we …", "durch Mark und Bein".
        if (k + 1 < words_.size() && spaceOnlyBetween(k, k + 1)) {
            const std::string& next = words_[k + 1].lower;
            if (next == "you" || next == "i" || next == "we" || next == "they" || next == "be" ||
                next == "not" || next == "the")
                return true;
            if (next == "und" && k + 2 < words_.size() && words_[k + 2].lower == "bein")
                return true;
            // A plant's Latin name: "Melissa officinalis", "Jasminum officinale".
            if (words_[k + 1].wordCase == Case::Lower && next.size() > 4 &&
                (next.ends_with("is") || next.ends_with("us") || next.ends_with("um") || next.ends_with("ae") ||
                 next.ends_with("ale") || next.ends_with("ii")))
                return true;
        }
        // "Nur" at the start of a sentence is the word, not the name.
        if (commonWords().count(words_[k].lower) && atSentenceStart(k))
            return true;
        // The checks from here on depend on the word before, which counts only if nothing but
        // blanks lies between. A comma or a line break cuts the link.
        if (k == 0 || !spaceOnlyBetween(k - 1, k))
            return false;
        const Word& prev = words_[k - 1];
        // "zartes Rosa", "frischem Jasmin".
        if (prev.wordCase == Case::Lower && prev.lower.size() > 3 &&
            (prev.lower.ends_with("es") || prev.lower.ends_with("em")))
            return true;
        // Directly before the word, these prepositions usually announce a place or a thing, and
        // "anfang", "mitte" and "ende" a month: "Ende August" isn't a person.
        if (determiners().count(prev.lower) || prev.lower == "in" || prev.lower == "nach" ||
            prev.lower == "aus" || prev.lower == "anfang" || prev.lower == "ende" ||
            prev.lower == "mitte" || prev.lower == "deutsche" || prev.lower == "durch" ||
            numberWords().count(prev.lower))
            return true;
        // "die blühende Heide", "Lüneburger Heide".
        if (prev.wordCase == Case::Lower && k >= 2 && spaceOnlyBetween(k - 2, k - 1) &&
            determiners().count(words_[k - 2].lower))
            return true;
        // A capitalised word in "-er" must itself follow another word with just blanks between.
        // Without that its capital may come from the start of the sentence, and it proves nothing.
        if (prev.wordCase == Case::Capitalised && prev.lower.size() > 4 &&
            prev.lower.substr(prev.lower.size() - 2) == "er" && k >= 2 && spaceOnlyBetween(k - 2, k - 1))
            return true;
        return false;
    }

    // Walks back over blanks, quotation marks and opening brackets to the first character that
    // decides. Bytes from 0x80 up are passed over without decoding. A comma or an ASCII letter
    // gives false; a colon or a line break counts as a start.
    bool atSentenceStart(std::size_t k) const
    {
        std::size_t b = words_[k].begin;
        while (b > 0) {
            const char c = text_[b - 1];
            if (c == ' ' || c == '\t' || c == '"' || c == '\'' || c == '(')
                --b;
            else if (static_cast<unsigned char>(c) >= 0x80)  // quotation marks, dashes
                --b;
            else
                return c == '.' || c == '!' || c == '?' || c == '\n' || c == '\r' || c == ':';
        }
        // Nothing but skipped characters stands before the word, so it opens the text.
        return true;
    }

    // The test behind nearly every step from one word to the next. Blanks, tabs and the no-break
    // space (C2 A0) connect; a line break doesn't, so a first name at the end of a line isn't
    // joined to the next line. It reads the text itself, so words removed from the list by
    // wordsOutside() don't make their neighbours adjacent.
    bool spaceOnlyBetween(std::size_t a, std::size_t b) const
    {
        const std::size_t from = words_[a].end, to = words_[b].begin;
        // Also covers words given in the wrong order.
        if (to <= from)
            return false;
        for (std::size_t p = from; p < to; ++p) {
            const char c = text_[p];
            if (c == ' ' || c == '\t')
                continue;
            if (static_cast<unsigned char>(c) == 0xC2 && p + 1 < to && static_cast<unsigned char>(text_[p + 1]) == 0xA0) {
                ++p;
                continue;
            }
            return false;
        }
        return true;
    }

    // The veto on a surname after a first name. Besides the fixed lists it uses what the
    // constructor learned from this text.
    bool looksLikeNoun(const Word& w) const
    {
        return commonWords().count(w.lower) || commonNouns().count(w.lower) ||
               nounsInText_.count(w.lower) || hasNounEnding(w.lower);
    }

private:
    // "Name: Lena Schmidt, 7b": the rest of the line, up to a comma or a number.
    bool labelled(std::size_t k, Mention& m)
    {
        const std::string& l = words_[k].lower;
        if (l != "name" && l != "vorname" && l != "nachname" && l != "schülername" &&
            l != "verfasser" && l != "verfasserin")
            return false;
        // Without a colon the word "Name" is an ordinary noun and starts nothing.
        std::size_t p = words_[k].end;
        while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t'))
            ++p;
        if (p >= text_.size() || text_[p] != ':')
            return false;
        // j is the word being tried and last the latest one accepted; last == k means that the
        // label still stands alone.
        std::size_t j = k + 1;
        std::size_t last = k;
        for (; j < words_.size(); ++j) {
            // Only blanks, and "." after an initial, between the label and the words.
            bool breaks = false;
            // The colon is allowed just in the first gap and a dot just in later ones, so "Lena S.
            // Schmidt" holds together. A comma, a digit or a line break ends the name.
            for (std::size_t q = words_[last].end; q < words_[j].begin; ++q) {
                const char c = text_[q];
                const bool nbsp = static_cast<unsigned char>(c) == 0xC2 && q + 1 < words_[j].begin &&
                                  static_cast<unsigned char>(text_[q + 1]) == 0xA0;
                if (nbsp)
                    ++q;
                else if (!(c == ' ' || c == '\t' || (c == '.' && last != k) || (c == ':' && last == k)))
                    breaks = true;
            }
            // The first word after the label is exempt from the list, because there even "Will" is
            // a name. Later hits end it: "Name: Lena und Tim" stops before "und".
            if (breaks || (j != k + 1 && commonWords().count(words_[j].lower)))
                break;
            // A following label ("Klasse:") ends the name.
            std::size_t after = words_[j].end;
            while (after < text_.size() && text_[after] == ' ')
                ++after;
            if (after < text_.size() && text_[after] == ':')
                break;
            // Needed for the first word after the label, which the list above doesn't check:
            // "Name: Klasse 7b" is an empty field.
            if (words_[j].lower == "klasse")
                break;
            if (used_[j])
                break;
            last = j;
        }
        // Empty field: nothing has been marked, so the other rules can still try these words.
        if (last == k)
            return false;
        used_[k] = true;
        // The accepted words are k + 1 to last without a gap, so their outer ends give the range.
        m.begin = words_[k + 1].begin;
        m.end = words_[last].end;
        for (std::size_t q = k + 1; q <= last; ++q) {
            used_[q] = true;
            const Word& w = words_[q];
            // The particle stays inside the range and is replaced with the name, but it's no name
            // word. Otherwise everyone with "von" would look like one person.
            if (particles().count(w.lower) && w.wordCase == Case::Lower)
                continue;
            // Words in small letters have an empty title form, so the small form serves as the
            // key.
            const std::string form = w.wordCase == Case::Lower ? w.lower : w.title;
            // "Vorname" and "Nachname" decide for the whole field. Under the other labels a
            // capitalised word from the list is a first name, and what remains is a surname.
            const bool first = l == "vorname" || (l != "nachname" && w.wordCase != Case::Lower && isFirstNameWord(w));
            (first ? m.firsts : m.lasts).push_back(form);
            ++m.wordCount;
        }
        return true;
    }

    // "Frau Müller", "Herrn Dr. Yılmaz", "Familie von Arnim", "Mr Smith".
    bool titled(std::size_t k, Mention& m)
    {
        const Word& t = words_[k];
        // "frau" in small letters is no title. "FRAU" is accepted as well as "Frau".
        if (t.wordCase == Case::Lower ||
            (t.lower != "frau" && t.lower != "herr" && t.lower != "herrn" && t.lower != "familie" &&
             t.lower != "mr" && t.lower != "mrs" && t.lower != "ms" && t.lower != "miss"))
            return false;
        // One "Dr." or "Prof." may stand between, but only with its dot.
        std::size_t j = k + 1;
        if (j < words_.size() && (words_[j].lower == "dr" || words_[j].lower == "prof") &&
            text_.substr(words_[j].end, 1) == ".")
            ++j;
        // At most three bytes of blanks and dots may lie between title and name; ". " after "Dr"
        // takes two. A line break ends the search in the loop below.
        if (j >= words_.size() || words_[j].begin - words_[j - 1].end > 3)
            return false;
        for (std::size_t p = words_[j - 1].end; p < words_[j].begin; ++p)
            if (text_[p] != ' ' && text_[p] != '.' && text_[p] != '\t')
                return false;
        if (isFirstNameWord(words_[j]) && words_[j].wordCase != Case::Lower) {
            // "Frau Anna Schmidt": the first name leads, even where it is also a word.
            used_[k] = true;
            // The word has just been confirmed as a capitalised first name, and sure = true turns
            // the noun check off, so this call succeeds. The title is marked as used but stays
            // outside the range.
            return firstNamed(j, m, true);
        }
        std::size_t start = j;
        // The particle is tentatively passed over: j moves to the surname while start stays on
        // "von". Up to two words are taken, as in "von der Heide".
        if (startsParticle(words_[j].lower) && words_[j].wordCase == Case::Lower && j + 1 < words_.size() &&
            spaceOnlyBetween(j, j + 1)) {
            ++j;
            if ((words_[j].lower == "der" || words_[j].lower == "den" || words_[j].lower == "zu") &&
                j + 1 < words_.size() && spaceOnlyBetween(j, j + 1))
                ++j;
        }
        const Word& w = words_[j];
        // nounsInText_ is deliberately not asked here: after a title "Wolf" is a surname, even if
        // "der Wolf" stands elsewhere. A word in capitals after "Frau" is refused, while "FRAU
        // Müller" passes.
        if (w.wordCase == Case::Lower || (t.wordCase == Case::Capitalised && w.wordCase == Case::AllCaps) ||
            commonWords().count(w.lower) || commonNouns().count(w.lower) || hasNounEnding(w.lower))
            return false;
        // Marked after the last check that can fail, so a refused title leaves its words free.
        used_[k] = true;
        for (std::size_t q = start; q <= j; ++q)
            used_[q] = true;
        m.begin = words_[start].begin;
        m.end = w.end;
        if (genitiveBeforeNoun(j)) {
            // "Frau Schmidts Auto".
            m.lasts.push_back(w.title.substr(0, w.title.size() - 1));
            m.keep = 1;
        } else {
            m.lasts.push_back(w.title);
        }
        // Counts one, so a "Lena Schmidt" elsewhere with two words wins as the shown spelling.
        m.wordCount = 1;
        return true;
    }

    // A surname ending in "s" before a noun: "Schmidts Auto".
    bool genitiveBeforeNoun(std::size_t s) const
    {
        // The "s" is taken for a genitive only when a capitalised noun follows. Otherwise it may
        // belong to the name itself and stays in it. The title form is compared, so "SCHMIDTS" is
        // recognised too.
        const Word& w = words_[s];
        return w.title.size() > 3 && w.title.back() == 's' && s + 1 < words_.size() && spaceOnlyBetween(s, s + 1) &&
               words_[s + 1].wordCase == Case::Capitalised && looksLikeNoun(words_[s + 1]);
    }

    bool isFirstNameWord(const Word& w) const
    {
        // Expects a word with a title form; callers check the case as well, since words in small
        // letters have none.
        if (!w.hyphenated)
            return firstNameKind(w.title) != FirstNameKind::None;
        // "Lena-Marie", "Kai-Uwe": every part a first name.
        std::size_t from = 0;
        // For "Kai-Uwe" the parts are 0 to 3 and 4 to 7. After the last part from is size + 1 = 8,
        // which ends the loop.
        while (from <= w.title.size()) {
            std::size_t dash = w.title.find('-', from);
            if (dash == std::string::npos)
                dash = w.title.size();
            if (firstNameKind(std::string_view(w.title).substr(from, dash - from)) == FirstNameKind::None)
                return false;
            from = dash + 1;
        }
        return true;
    }

    // A listed first name, or its genitive ("Lenas"), and the name words right after it.
    bool firstNamed(std::size_t k, Mention& m, bool sure)
    {
        const Word& w = words_[k];
        if (w.wordCase == Case::Lower)
            return false;
        bool genitive = false;
        // A hyphenated name whose parts are all listed counts as a plain name, so the noun check
        // below doesn't apply to it.
        FirstNameKind kind = w.hyphenated ? (isFirstNameWord(w) ? FirstNameKind::Name : FirstNameKind::None)
                                          : firstNameKind(w.title);
        std::string form = w.title;
        // Tried only when the whole word isn't listed. A listed name that ends in "s" therefore
        // keeps it, while "Lenas" is cut to "Lena".
        if (kind == FirstNameKind::None && !w.hyphenated && w.title.size() > 3 &&
            (w.title.back() == 's' || w.title.back() == 'S')) {
            form = w.title.substr(0, w.title.size() - 1);
            kind = firstNameKind(form);
            genitive = kind != FirstNameKind::None;
        }
        if (kind == FirstNameKind::None)
            return false;
        // Nothing has been marked yet, so a word refused as a noun stays free.
        if (kind == FirstNameKind::AlsoAWord && !sure && nounSignal(k))
            return false;
        used_[k] = true;
        m.begin = w.begin;
        m.end = w.end;
        m.firsts.push_back(form);
        m.wordCount = 1;
        // After a genitive comes what belongs to the person, as in "Lenas Hund", so no surname is
        // looked for.
        if (genitive) {
            m.keep = 1;
            return true;
        }
        // Further first names, then an optional particle and one surname.
        std::size_t j = k + 1;
        // Further first names must have the same case as the first one and must not double as
        // ordinary words. Such a word drops out of the loop and is judged as a possible surname
        // below.
        while (j < words_.size() && spaceOnlyBetween(j - 1, j)) {
            const Word& n = words_[j];
            if (n.wordCase != Case::Lower && n.wordCase == w.wordCase && isFirstNameWord(n) &&
                firstNameKind(n.title) != FirstNameKind::AlsoAWord && !commonWords().count(n.lower)) {
                used_[j] = true;
                m.firsts.push_back(n.title);
                m.end = n.end;
                ++m.wordCount;
                ++j;
                continue;
            }
            break;
        }
        // Punctuation, a line break or the end of the text follows, so there is no separate
        // surname.
        if (j >= words_.size() || !spaceOnlyBetween(j - 1, j)) {
            lastFirstNameAsSurname(m);
            return true;
        }
        std::size_t s = j;
        // The particle is expected in small letters, or in capitals if the first name is: "LENA
        // VON ARNIM". j stays on the particle and s moves on to the surname.
        if (words_[s].wordCase == (w.wordCase == Case::AllCaps ? Case::AllCaps : Case::Lower) &&
            startsParticle(words_[s].lower) && s + 1 < words_.size() &&
            spaceOnlyBetween(s, s + 1)) {
            ++s;
            if ((words_[s].lower == "der" || words_[s].lower == "den" || words_[s].lower == "zu") &&
                words_[s].wordCase == words_[s - 1].wordCase && s + 1 < words_.size() && spaceOnlyBetween(s, s + 1))
                ++s;
        }
        const Word& last = words_[s];
        // A word in capitals after "Lena" is more likely an abbreviation. The other way round,
        // "LENA Schmidt" is accepted, and so is the initial in "LENA S.", as single letters count
        // as Capitalised. The particle hasn't been marked, so it stays free when this fails.
        if (last.wordCase == Case::Lower || (s > j && particles().count(last.lower)) ||
            (last.wordCase != w.wordCase && !(last.wordCase == Case::Capitalised && w.wordCase == Case::AllCaps))) {
            lastFirstNameAsSurname(m);
            return true;
        }
        // "Lena S." as well as "Lena Schmidt".
        const bool initial = last.lower.size() == 1 && last.end < text_.size() && text_[last.end] == '.';
        // After "von"/"van"/"de" a capital word is the surname ("von der Heide").
        if (!initial && (last.lower.size() < 2 || (s == j ? looksLikeNoun(last) : commonWords().count(last.lower) > 0))) {
            // Reached for a single letter without a dot, or for a word that reads as a noun. Right
            // after the first name the full noun check applies; after a particle just the common
            // words do, so "Lena von der Heide" passes although "Heide" follows an article.
            lastFirstNameAsSurname(m);
            return true;
        }
        // Starts at j and not at s, so the particle is marked too. The dot after an initial stays
        // outside the range.
        for (std::size_t q = j; q <= s; ++q)
            used_[q] = true;
        m.end = last.end;
        if (!initial && genitiveBeforeNoun(s)) {
            // "Lena Schmidts Hund".
            m.lasts.push_back(last.title.substr(0, last.title.size() - 1));
            m.keep = 1;
        } else {
            m.lasts.push_back(last.title);
        }
        ++m.wordCount;
        return true;
    }

    // "Anne Frank", "Tim Martin": of several first names without a surname after them, the
    // last one is the surname.
    static void lastFirstNameAsSurname(Mention& m)
    {
        // "Tim Martin" becomes first name "Tim" and surname "Martin"; the word count stays 2. This
        // lets a later mention of the surname alone find the same person.
        if (m.firsts.size() >= 2 && m.lasts.empty() && m.keep == 0) {
            m.lasts.push_back(m.firsts.back());
            m.firsts.pop_back();
        }
    }

    // A view, not a copy; the offsets in words_ refer to it.
    std::string_view text_;
    std::vector<Word> words_;
    // Runs parallel to words_: true for words that a mention, a label or a title has claimed.
    std::vector<bool> used_;
    // Small-letter forms of the capitalised words found after a determiner; filled by the
    // constructor and then just read.
    std::unordered_set<std::string> nounsInText_;
};

std::vector<Word> wordsOutside(std::string_view text, const std::vector<Contact>& contacts)
{
    std::vector<Word> words = splitWords(text);
    // One cursor serves the whole pass, so words and contacts must both be sorted by begin and be
    // visited from front to back. A word is dropped as soon as it overlaps a contact, which keeps
    // the name inside an address from becoming a finding of its own.
    std::size_t c = 0;
    words.erase(std::remove_if(words.begin(), words.end(),
                               [&](const Word& w) {
                                   while (c < contacts.size() && contacts[c].end <= w.begin)
                                       ++c;
                                   return c < contacts.size() && contacts[c].begin < w.end;
                               }),
                words.end());
    return words;
}

// The people found so far, and which of them carry a name word.
struct People {
    std::vector<Person> list;
    // Holds indices and not pointers, because the list may move its elements when it grows.
    std::unordered_map<std::string, std::vector<std::size_t>> byWord;

    void addWord(std::size_t p, std::vector<std::string>& words, const std::string& word)
    {
        if (contains(words, word))
            return;
        words.push_back(word);
        // The test of the last entry avoids the plain repeat that arises when the same word is
        // both first name and surname of one person. personFor() removes any other duplicates.
        auto& carriers = byWord[word];
        if (carriers.empty() || carriers.back() != p)
            carriers.push_back(p);
    }
};

// Which person a mention belongs to (the first that shares a name word and fits), or a new one.
std::size_t personFor(People& people, const Mention& m)
{
    std::vector<std::size_t> candidates;
    for (const auto* words : {&m.firsts, &m.lasts})
        for (const auto& w : *words)
            if (auto it = people.byWord.find(w); it != people.byWord.end())
                candidates.insert(candidates.end(), it->second.begin(), it->second.end());
    // Sorting puts the person found earliest first and is also what std::unique needs to drop
    // repeats.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (std::size_t p : candidates) {
        const Person& person = people.list[p];
        bool lastMatch = false, firstMatch = false;
        // Both lists are searched, since the same word may have been stored as a first name
        // earlier.
        for (const auto& l : m.lasts)
            lastMatch = lastMatch || contains(person.lasts, l) || contains(person.firsts, l);
        // A single first name may also match a surname. For "Frau Martin" the listed word "Martin"
        // arrives as a first name and still finds "Tim Martin".
        for (const auto& f : m.firsts)
            firstMatch = firstMatch || contains(person.firsts, f) ||
                         (m.lasts.empty() && m.firsts.size() == 1 && contains(person.lasts, f));
        // With a surname the first names must not contradict: "Frau Schmidt" joins "Tim Schmidt",
        // whereas "Lena Schmidt" becomes a new person.
        if (!m.lasts.empty() && lastMatch &&
            (m.firsts.empty() || person.firsts.empty() || firstMatch))
            return p;
        // Without a shared surname, at least one side must have none: "Lena" joins "Lena Schmidt",
        // but "Lena Meyer" doesn't.
        if (!m.firsts.empty() && firstMatch &&
            (m.lasts.empty() || person.lasts.empty()))
            return p;
    }
    // The new person is empty; addMention() fills in the words.
    people.list.emplace_back();
    return people.list.size() - 1;
}

void addMention(People& people, Mention m, std::string_view text, bool inTopic)
{
    const std::size_t p = personFor(people, m);
    // This reference stays valid: addWord() changes the word lists and the index but doesn't add
    // to people.list.
    Person& person = people.list[p];
    for (const auto& f : m.firsts)
        people.addWord(p, person.firsts, f);
    for (const auto& l : m.lasts)
        people.addWord(p, person.lasts, l);
    // The offsets of this mention refer to the topic or the task, not to the student text, so just
    // the name words are kept.
    if (inTopic) {
        person.inTopic = true;
        return;
    }
    // Strictly greater, so among spellings of equal length the first one stays. Cutting off keep
    // turns "Lenas" into "Lena".
    if (m.wordCount > person.fullestWords) {
        person.fullestWords = m.wordCount;
        person.fullest = std::string(text.substr(m.begin, m.end - m.begin - m.keep));
    }
    person.mentions.push_back(std::move(m));
}

void collectWords(std::string_view s, std::unordered_set<std::string>& into)
{
    for (const Word& w : splitWords(s)) {
        into.insert(w.lower);
        // The parts are added besides the whole word, so a name in a compound is found:
        // "Faust-Szene" adds "faust-szene", "faust" and "szene".
        if (w.hyphenated) {
            std::size_t from = 0;
            while (from <= w.lower.size()) {
                std::size_t dash = w.lower.find('-', from);
                if (dash == std::string::npos)
                    dash = w.lower.size();
                into.insert(w.lower.substr(from, dash - from));
                from = dash + 1;
            }
        }
    }
}

// Uses the same toLower() as splitWords(), so the result can be compared with the words from
// collectWords().
std::string lowerOf(std::string_view s)
{
    std::string out;
    std::size_t i = 0;
    while (i < s.size())
        appendUtf8(out, toLower(decodeAt(s, i)));
    return out;
}

}  // namespace

// Contacts are found first, since their words are off limits for names. Then people are gathered
// from topic, task and text, names standing alone are assigned to them, and findings are built and
// numbered in order of first appearance. Offsets in the result are byte offsets in text.
PersonalDetails findPersonalDetails(std::string_view text, std::string_view topic, std::string_view task)
{
    std::vector<Contact> contacts;
    findEmails(text, contacts);
    std::vector<Contact> phones;
    findPhones(text, phones);
    // Digits inside an e-mail address belong to the address; both lists run in text order.
    const std::size_t emails = contacts.size();
    // One pass with one cursor is enough, as both lists are sorted. Phones are appended behind the
    // first emails entries, and the cursor never goes beyond those.
    std::size_t e = 0;
    for (Contact& p : phones) {
        while (e < emails && contacts[e].end <= p.begin)
            ++e;
        // Kept if no address is left or the number ends before the next one begins; a number that
        // overlaps an address is dropped.
        if (e == emails || p.end <= contacts[e].begin)
            contacts.push_back(std::move(p));
    }
    // The appended phones stand behind the addresses, but wordsOutside() needs text order.
    std::sort(contacts.begin(), contacts.end(), [](const Contact& a, const Contact& b) { return a.begin < b.begin; });

    People found;
    auto& people = found.list;
    // The people that the topic and the task name come first, without places in the text.
    for (std::string_view about : {topic, task}) {
        // Done before the text, so that these people have the lowest indices and personFor()
        // prefers them.
        Finder f(about, splitWords(about));
        for (Mention& m : f.mentions())
            addMention(found, std::move(m), about, true);
    }

    Finder finder(text, wordsOutside(text, contacts));
    for (Mention& m : finder.mentions())
        addMention(found, std::move(m), text, false);

    // Surnames and unlisted first names standing alone later (or earlier): "Schmidt".
    std::unordered_map<std::string, std::size_t> alone;
    // Maps a name word to one person. emplace() keeps an existing entry, so a surname shared by
    // two people goes to the one found earlier. Initials are left out, as otherwise a lone "S"
    // would match. Listed first names aren't needed here, because mentions() finds them by itself.
    for (std::size_t p = 0; p < people.size(); ++p) {
        for (const auto& l : people[p].lasts)
            if (l.size() > 1)
                alone.emplace(l, p);
        for (const auto& f : people[p].firsts)
            if (firstNameKind(f) == FirstNameKind::None)
                alone.emplace(f, p);
    }
    if (!alone.empty()) {
        const auto& words = finder.words();
        for (std::size_t k = 0; k < words.size(); ++k) {
            const Word& w = words[k];
            // Both calls rely on mentions() having run on this Finder. The noun check applies
            // again, so "der Wolf" isn't replaced because of a "Frau Wolf".
            if (finder.used(k) || finder.nounSignal(k))
                continue;
            // A name written in small letters after "Name:" is looked for in small letters too.
            const std::string& form = w.wordCase == Case::Lower ? w.lower : w.title;
            std::size_t keep = 0;
            auto it = alone.find(form);
            // The exact form was tried first, so a surname ending in "s" isn't shortened.
            // Otherwise "Schmidts" leads to "Schmidt" and the "s" is kept; unlike in
            // genitiveBeforeNoun(), no noun has to follow.
            if (it == alone.end() && form.size() > 3 && form.back() == 's') {
                it = alone.find(form.substr(0, form.size() - 1));
                keep = 1;
            }
            if (it == alone.end())
                continue;
            finder.markUsed(k);
            Mention m;
            m.begin = w.begin;
            m.end = w.end;
            m.keep = keep;
            m.lasts.push_back(it->first);
            m.wordCount = 1;
            Person& person = people[it->second];
            // True for people known from the topic or the task alone; they get their shown
            // spelling from this place.
            if (person.fullestWords == 0) {
                person.fullestWords = 1;
                person.fullest = std::string(text.substr(m.begin, m.end - m.begin - m.keep));
            }
            person.mentions.push_back(std::move(m));
        }
    }

    std::unordered_set<std::string> aboutWords;
    collectWords(topic, aboutWords);
    collectWords(task, aboutWords);

    // One finding per person, e-mail address and phone number, in order of first appearance.
    struct Pending {
        // Smallest offset at which this finding stands; it decides the order of the list.
        std::size_t first;
        Finding finding;
        std::vector<Occurrence> places;
    };
    std::vector<Pending> pending;
    for (Person& person : people) {
        // Named in the topic or the task but absent from the student text: there is nothing to
        // replace.
        if (person.mentions.empty())
            continue;
        // Starts at the largest value, so the first std::min takes over the real offset. The
        // minimum is needed because names standing alone were appended last, even if they come
        // earlier in the text.
        Pending p{SIZE_MAX, {}, {}};
        p.finding.kind = DetailKind::Name;
        p.finding.text = person.fullest;
        // The people a text is about: found in the topic or the task, or their surname (or,
        // without one, their first name) stands there.
        bool about = person.inTopic;
        // If a surname is known it alone decides here; a shared first name doesn't make someone a
        // person the text is about.
        for (const auto& n : person.lasts.empty() ? person.firsts : person.lasts)
            about = about || aboutWords.count(lowerOf(n));
        p.finding.ticked = !about;
        for (const Mention& m : person.mentions) {
            p.first = std::min(p.first, m.begin);
            // The last 0 is filled in below, when the final index of the finding is known.
            p.places.push_back({m.begin, m.end, m.keep, 0});
        }
        pending.push_back(std::move(p));
    }
    // Stores positions in pending, so it's valid only until the sort below rearranges that list.
    std::unordered_map<std::string, std::size_t> contactIndex;
    for (const Contact& c : contacts) {
        // The prefix keeps addresses and numbers apart in one map.
        const std::string key = (c.kind == DetailKind::Email ? "e" : "p") + c.key;
        auto it = contactIndex.find(key);
        if (it == contactIndex.end()) {
            // Contacts are sorted, so the first place seen is also the earliest.
            Pending p{c.begin, {}, {}};
            p.finding.kind = c.kind;
            p.finding.text = std::string(text.substr(c.begin, c.end - c.begin));
            // Contacts of one kind share one placeholder; numbers are given to names alone.
            p.finding.placeholder = c.kind == DetailKind::Email ? kEmailPlaceholder : kPhonePlaceholder;
            it = contactIndex.emplace(key, pending.size()).first;
            pending.push_back(std::move(p));
        }
        pending[it->second].places.push_back({c.begin, c.end, 0, 0});
    }
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pending& a, const Pending& b) { return a.first < b.first; });

    PersonalDetails details;
    // Counted after sorting and for names only: a name, an e-mail address and another name give
    // the numbers 1 and 2.
    int nameNumber = 0;
    for (Pending& p : pending) {
        if (p.finding.kind == DetailKind::Name)
            p.finding.placeholder =
                std::string(kNamePlaceholderStart) + std::to_string(++nameNumber) + std::string(kNamePlaceholderEnd);
        // Taken before the push_back below, so it's the index this finding will have.
        const std::size_t index = details.findings.size();
        for (Occurrence& o : p.places) {
            o.finding = index;
            details.occurrences.push_back(o);
        }
        details.findings.push_back(std::move(p.finding));
    }
    // Places were gathered finding by finding, but replacePersonalDetails() copies the text from
    // front to back and needs them in text order.
    std::sort(details.occurrences.begin(), details.occurrences.end(),
              [](const Occurrence& a, const Occurrence& b) { return a.begin < b.begin; });
    // Places never overlap: where they would, the earlier one stands.
    std::size_t end = 0;
    // end is the end of the last place kept, so the check relies on the sort above. Places that
    // just touch both stay. Findings aren't removed, so the stored indices remain correct.
    std::erase_if(details.occurrences, [&end](const Occurrence& o) {
        if (o.begin < end)
            return true;
        end = o.end;
        return false;
    });
    return details;
}

std::string replacePersonalDetails(std::string_view text, const PersonalDetails& details,
                                   const std::vector<bool>& ticked)
{
    // ticked runs parallel to details.findings; if it's shorter, the findings beyond its end count
    // as not ticked.
    std::string out;
    out.reserve(text.size());
    // Everything before pos has been written to out already.
    std::size_t pos = 0;
    for (const Occurrence& o : details.occurrences) {
        // A place that fails a check is left out without moving pos, so its text is copied
        // unchanged later. The test o.begin >= o.end must stand before the subtraction, which
        // would wrap around on unsigned values.
        if (o.finding >= details.findings.size() || o.finding >= ticked.size() || !ticked[o.finding] ||
            o.begin < pos || o.end > text.size() || o.begin >= o.end || o.keep > o.end - o.begin)
            continue;
        // Example: "Lenas Hund" with begin 0, end 5 and keep 1 gives the placeholder, then the
        // byte at 5 - 1 = 4, the "s", and pos = 5. The rest " Hund" follows after the loop.
        out.append(text.substr(pos, o.begin - pos));
        out += details.findings[o.finding].placeholder;
        out.append(text.substr(o.end - o.keep, o.keep));
        pos = o.end;
    }
    // pos is at most text.size(), as larger ends were refused above; without a replacement this
    // copies the whole text.
    out.append(text.substr(pos));
    return out;
}

std::string findingLine(const Finding& finding)
{
    return finding.text + " \u2192 " + finding.placeholder;
}

}  // namespace tessaro
