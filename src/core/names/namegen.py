#!/usr/bin/env python3
# Builds the name table of the name finder from the person names of @faker-js/faker (first and
# last names, every group: female, male, generic) in the locales of the families found in German,
# Austrian and Swiss classrooms. Each name is marked first name, surname, and also an ordinary
# German word form (the word table's "word" bit: "Rosa", "Fischer"), and stored as a minimal
# automaton (dafsa.py) in a C++ source.
#
# Names of several words ("Anh Vũ", "Jean-Pierre") count word by word. Greek and Cyrillic
# names are written in Latin letters twice, by the German Duden transcription (what German texts
# write: "Iwanow", "Sergej") and by the scheme of the country's passports (what the family's
# papers and the school's register write: "Ivanov", "Serhii"): ICAO Doc 9303 for Russian, the
# Ukrainian national transliteration of 2010 for Ukrainian, ELOT 743 for Greek.
#
# Usage: namegen.py OUT.h OUT.cpp persons.json words.bin UnicodeData.txt
import json
import os
import sys
import time
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dafsa  # noqa: E402
import textkeys  # noqa: E402

FIRST, LAST, ALSO_WORD, FEMALE, MALE = 1, 2, 4, 8, 16
WORD = 1  # the word table's bit for an ordinary word form (wordgen.py)

# Latin-script locales. German-speaking countries; the largest groups of families from abroad
# (Turkey, Poland, former Yugoslavia, Italy, Romania, Kurdish regions, Vietnam, Azerbaijan,
# Portugal, Spain, France, the Netherlands, Czechia, Slovakia, Slovenia, Hungary, Britain and
# the US); neighbours and languages of Switzerland and Belgium (fr_CH, fr_BE, nl_BE); northern
# Europe and the Baltics (da, sv, nb_NO, fi, lv); Moldova; and the African and Asian locales that
# faker writes in Latin letters (Senegal, Nigeria, Ghana, India, Uzbekistan, Indonesia). faker
# has no Latin-script Arabic, Somali, Tigrinya or Albanian names. en_GB and en_US take their
# names from "en", as faker itself does.
LATIN_LOCALES = ("de", "de_AT", "de_CH", "tr", "pl", "hr", "sr_RS_latin", "it", "ro", "ku_kmr_latin",
                 "vi", "az", "fr", "es", "pt_PT", "pt_BR", "nl", "cs_CZ", "sk", "sl_SI", "hu", "en",
                 "fr_CH", "fr_BE", "nl_BE", "da", "sv", "nb_NO", "fi", "lv", "ro_MD", "fr_SN", "en_NG",
                 "en_GH", "en_IN", "uz_UZ_latin", "id_ID")
TRANSLITERATED_LOCALES = ("el", "ru", "uk")

RU_VOWELS = set("аеёиоуыэюя")
UK_VOWELS = set("аеєиіїоуюя")


def duden_russian(word):
    w = word.lower()
    out = []
    for i, c in enumerate(w):
        prev = w[i - 1] if i else ""
        nxt = w[i + 1] if i + 1 < len(w) else ""
        soft_start = i == 0 or prev in RU_VOWELS or prev in "ъь"
        if c == "е":
            out.append("je" if soft_start else "e")
        elif c == "ё":
            out.append("o" if prev in "жчшщ" else "jo")
        elif c == "и":
            out.append("ji" if prev == "ь" else "i")
        elif c == "й":
            out.append("" if prev == "и" and not nxt else "j")
        elif c == "ы":
            out.append("y")
            if nxt == "й" and i + 2 == len(w):
                break
        elif c == "с":
            out.append("ss" if prev in RU_VOWELS and nxt in RU_VOWELS else "s")
        else:
            out.append({"а": "a", "б": "b", "в": "w", "г": "g", "д": "d", "ж": "sch", "з": "s", "к": "k",
                        "л": "l", "м": "m", "н": "n", "о": "o", "п": "p", "р": "r", "т": "t", "у": "u",
                        "ф": "f", "х": "ch", "ц": "z", "ч": "tsch", "ш": "sch", "щ": "schtsch", "ъ": "",
                        "ь": "", "э": "e", "ю": "ju", "я": "ja"}.get(c, c))
    return "".join(out)


def duden_ukrainian(word):
    w = word.lower().replace("'", "").replace("’", "")
    out = []
    for i, c in enumerate(w):
        prev = w[i - 1] if i else ""
        nxt = w[i + 1] if i + 1 < len(w) else ""
        if c == "с":
            out.append("ss" if prev in UK_VOWELS and nxt in UK_VOWELS else "s")
        else:
            out.append({"а": "a", "б": "b", "в": "w", "г": "h", "ґ": "g", "д": "d", "е": "e", "є": "je",
                        "ж": "sch", "з": "s", "и": "y", "і": "i", "ї": "ji", "й": "j", "к": "k", "л": "l",
                        "м": "m", "н": "n", "о": "o", "п": "p", "р": "r", "т": "t", "у": "u", "ф": "f",
                        "х": "ch", "ц": "z", "ч": "tsch", "ш": "sch", "щ": "schtsch", "ь": "", "ю": "ju",
                        "я": "ja"}.get(c, c))
    return "".join(out)


def icao_russian(word):
    table = {"а": "a", "б": "b", "в": "v", "г": "g", "д": "d", "е": "e", "ё": "e", "ж": "zh", "з": "z",
             "и": "i", "й": "i", "к": "k", "л": "l", "м": "m", "н": "n", "о": "o", "п": "p", "р": "r",
             "с": "s", "т": "t", "у": "u", "ф": "f", "х": "kh", "ц": "ts", "ч": "ch", "ш": "sh",
             "щ": "shch", "ъ": "ie", "ы": "y", "ь": "", "э": "e", "ю": "iu", "я": "ia"}
    return "".join(table.get(c, c) for c in word.lower())


def national_ukrainian(word):
    w = word.lower().replace("'", "").replace("’", "")
    start = {"є": "ye", "ї": "yi", "й": "y", "ю": "yu", "я": "ya"}
    table = {"а": "a", "б": "b", "в": "v", "г": "h", "ґ": "g", "д": "d", "е": "e", "є": "ie", "ж": "zh",
             "з": "z", "и": "y", "і": "i", "ї": "i", "й": "i", "к": "k", "л": "l", "м": "m", "н": "n",
             "о": "o", "п": "p", "р": "r", "с": "s", "т": "t", "у": "u", "ф": "f", "х": "kh", "ц": "ts",
             "ч": "ch", "ш": "sh", "щ": "shch", "ь": "", "ю": "iu", "я": "ia"}
    out = []
    for i, c in enumerate(w):
        if c == "г" and i and w[i - 1] == "з":
            out.append("gh")
        else:
            out.append(start.get(c, table.get(c, c)) if i == 0 else table.get(c, c))
    return "".join(out)


def elot_greek(word):
    # Accents off first (ELOT 743 writes none), final sigma as sigma.
    w = "".join(c for c in unicodedata.normalize("NFD", word.lower()) if not unicodedata.combining(c))
    w = w.replace("ς", "σ")
    voiced = set("αεηιουωβγδζλμνρ")
    pairs = {"ου": "ou", "γγ": "ng", "γξ": "nx", "γχ": "nch"}
    table = {"α": "a", "β": "v", "γ": "g", "δ": "d", "ε": "e", "ζ": "z", "η": "i", "θ": "th", "ι": "i",
             "κ": "k", "λ": "l", "μ": "m", "ν": "n", "ξ": "x", "ο": "o", "π": "p", "ρ": "r", "σ": "s",
             "τ": "t", "υ": "y", "φ": "f", "χ": "ch", "ψ": "ps", "ω": "o"}
    out = []
    i = 0
    while i < len(w):
        two = w[i:i + 2]
        if two in pairs:
            out.append(pairs[two])
            i += 2
        elif two in ("αυ", "ευ", "ηυ"):
            nxt = w[i + 2] if i + 2 < len(w) else ""
            out.append(table[two[0]] + ("v" if nxt in voiced else "f"))
            i += 2
        elif two == "μπ" and (i == 0 or i + 2 == len(w)):
            out.append("b")
            i += 2
        elif two == "ντ" and i == 0:
            out.append("d")
            i += 2
        else:
            out.append(table.get(w[i], w[i]))
            i += 1
    return "".join(out)


SCHEMES = {"ru": (duden_russian, icao_russian), "uk": (duden_ukrainian, national_ukrainian),
           "el": (elot_greek,)}


def entries(value):
    """All names in a faker definition: a list, or groups (female, male, generic) of lists."""
    if value is None:
        return []
    if isinstance(value, list):
        return value
    return [name for group in value.values() for name in entries(group)]


def gendered(value):
    """(name, gender bits) of a faker definition: its "female" and "male" groups say whose name it is."""
    if value is None:
        return []
    if isinstance(value, list):
        return [(name, 0) for name in value]
    out = []
    for group, names in value.items():
        bit = FEMALE if group == "female" else MALE if group == "male" else 0
        out.extend((name, bit | b) for name, b in gendered(names))
    return out


def words_of(name):
    """The words of one name entry, without faker's templates ("{{person.last_name}}")."""
    if "{" in name:
        return []
    result = []
    for word in name.replace("-", " ").split():
        if len(word) >= 2 and all(unicodedata.category(c)[0] in "LM" for c in word):
            result.append(word)
    return result


def main():
    out_h, out_cpp, persons_path, words_path, unicode_data = sys.argv[1:6]
    started = time.time()
    lower = textkeys.SimpleLower(unicode_data)
    words = open(words_path, "rb").read()
    persons = json.load(open(persons_path, encoding="utf-8"))
    values = {}
    per_locale = []
    for locale in LATIN_LOCALES + TRANSLITERATED_LOCALES:
        data = persons[locale]
        counts = [0, 0]
        for field, bit, k in (("first_name", FIRST, 0), ("last_name", LAST, 1)):
            for name, gender in gendered(data[field]):
                for word in words_of(name):
                    spellings = [scheme(word) for scheme in SCHEMES[locale]] if locale in SCHEMES else [word]
                    for spelling in spellings:
                        key = lower.key(spelling)
                        values[key] = values.get(key, 0) | bit | (gender if bit == FIRST else 0)
                        counts[k] += 1
        per_locale.append("%s %d/%d" % (locale, counts[0], counts[1]))
    for key in values:
        if max(dafsa.lookup(words, key.encode("utf-8")), 0) & WORD:
            values[key] |= ALSO_WORD
    items = sorted((k.encode("utf-8"), v) for k, v in values.items())
    states, root = dafsa.build(items)
    table = dafsa.layout(states, root)
    counts = {name: sum(1 for _, v in items if v & bit)
              for name, bit in (("first", FIRST), ("last", LAST), ("alsoWord", ALSO_WORD), ("female", FEMALE),
                                ("male", MALE))}
    summary = ("%d names (%s), %d states, %d bytes; first/last name words per locale: %s" %
               (len(items), ", ".join("%s %d" % kv for kv in counts.items()), len(states), len(table),
                ", ".join(per_locale)))
    dafsa.cpp_source(out_h, out_cpp, "kNames", table,
                     "Generated by namegen.py from @faker-js/faker's person names; do not edit.\n// " + summary)
    print("namegen: %s, %.1f s" % (summary, time.time() - started))


if __name__ == "__main__":
    main()
