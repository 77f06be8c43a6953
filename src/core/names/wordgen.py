#!/usr/bin/env python3
# Builds the German word table of the name finder from the igerman98 Hunspell dictionaries
# (de_DE, de_AT, de_CH): every stem expanded by its affix rules into its word forms, each form
# marked as an ordinary word (with its spellings: capitalised noun or small letters), a proper
# noun, or a part of compounds, and stored as a minimal automaton (dafsa.py) in a C++ source.
#
# Proper nouns. The dictionary gives a person's or a place's name the genitive "-s" and nothing
# else: no plural, no other case ending, no feminine form ("Anna/S", "Schiller/S", "Berlin/Sm"),
# while common nouns carry plural and case classes ("Blume/Nm", "Fischer/FNSmgij"). A stem is
# taken for a proper noun when
#   - it is capitalised and has small letters (not an abbreviation such as "CPU"),
#   - it has the genitive class, or no affix class at all ("Marx", "Jens"), and every affix
#     class on it that makes a standalone form only appends "s" (the genitive), classes that
#     make only hyphenated forms ("-berlin") not counting,
#   - the dictionary offers none of its forms as a part of compounds (COMPOUNDBEGIN/MIDDLE/END
#     on the stem or on an affix): it does so for common nouns whose plural is spelled apart
#     ("Apfel/Smij" beside "Äpfel") or is the same word ("Kuchen/Smij"),
#   - the same letters in small are no stem of their own ("Reiten" beside "reiten": a verb
#     used as a noun),
#   - and it is not made of ordinary words (is_compound: "Zebrastreifen"), nor does the
#     dictionary let it begin or continue compounds elsewhere ("trainings" in "Trainingslager").
# Loan nouns whose plural is the genitive's "-s" ("Café/Sm", "Tango/Sm") look exactly like
# place names to this rule and count as proper nouns; the affix data cannot tell them apart.
#
# Usage: wordgen.py OUT.h OUT.cpp OUT.bin UnicodeData.txt DIC/AFF-BASE...
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dafsa  # noqa: E402
import textkeys  # noqa: E402

WORD, NOUN, LOWER, PROPER, BEGIN, MIDDLE, END = (1 << i for i in range(7))


class Affix:
    def __init__(self, kind, flag, cross):
        self.kind, self.flag, self.cross = kind, flag, cross
        self.rules = []  # (strip, add, contflags, regex)


def read_aff(path):
    affixes = {}
    options = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip() if line.startswith("#") else line.strip()
            if not line:
                continue
            parts = line.split()
            if parts[0] in ("PFX", "SFX"):
                kind, flag = parts[0], parts[1]
                if len(parts) == 4 and parts[2] in ("Y", "N") and flag not in affixes:
                    affixes[flag] = Affix(kind, flag, parts[2] == "Y")
                    continue
                strip = "" if parts[2] == "0" else parts[2]
                add, _, cont = parts[3].partition("/")
                add = "" if add == "0" else add
                cond = parts[4] if len(parts) > 4 else "."
                # "." (any letter, most rules) needs no pattern: every stem has one.
                pattern = None if cond == "." else re.compile(("^" + cond) if kind == "PFX" else (cond + "$"))
                affixes[flag].rules.append((strip, add, frozenset(cont), pattern))
            elif len(parts) == 2:
                options[parts[0]] = parts[1]
    return affixes, options


def read_dic(path):
    stems = []
    with open(path, encoding="utf-8") as f:
        next(f)  # the count
        for line in f:
            if line.startswith("\t") or not line.strip():
                continue
            entry = line.split()[0]
            word, _, flags = entry.partition("/")
            stems.append((word, frozenset(flags)))
    return stems


class Expander:
    def __init__(self, affixes, options):
        self.affixes = affixes
        self.forbidden = options.get("FORBIDDENWORD")
        self.only_compound = options.get("ONLYINCOMPOUND")
        self.need_affix = options.get("NEEDAFFIX")
        self.circumfix = options.get("CIRCUMFIX")
        self.permit = options.get("COMPOUNDPERMITFLAG")
        self.begin = options.get("COMPOUNDBEGIN")
        self.middle = options.get("COMPOUNDMIDDLE")
        self.end = options.get("COMPOUNDEND")
        self.roles = {self.begin: BEGIN, self.middle: MIDDLE, self.end: END}
        self.role_cache = {}
        # Suffix classes that only append "s": the genitive of names.
        self.genitive = {
            flag for flag, a in affixes.items()
            if a.kind == "SFX" and all(s == "" and add == "s" for s, add, _, _ in a.rules)}

    def roles_of(self, flags):
        """The compound roles (BEGIN, MIDDLE, END) that a set of affix flags gives."""
        roles = self.role_cache.get(flags)
        if roles is None:
            roles = 0
            for f, bit in self.roles.items():
                if f in flags:
                    roles |= bit
            self.role_cache[flags] = roles
        return roles

    def forms(self, word, flags):
        """Yields (form, standalone, roles, affix flags used) for one stem."""
        A = self.affixes
        stem_only_compound = self.only_compound in flags
        sfx, pfx = [], []
        for flag in flags:
            a = A.get(flag)
            if a is None:
                continue
            for strip, add, cont, pattern in a.rules:
                if a.kind == "SFX":
                    if word.endswith(strip) and (pattern is None or pattern.search(word)):
                        sfx.append((word[:len(word) - len(strip)] + add, cont, a))
                elif word.startswith(strip) and (pattern is None or pattern.search(word)):
                    pfx.append((add, strip, cont, a))
        stem_roles = self.roles_of(flags)
        results = []
        if self.need_affix not in flags:
            results.append((word, not stem_only_compound, stem_roles, frozenset()))
        for form, cont, a in sfx:
            roles = self.roles_of(cont)
            # A suffixed form ends a compound; it begins or continues one only by permission.
            roles |= stem_roles & (END | ((BEGIN | MIDDLE) if self.permit in cont else 0))
            alone = not stem_only_compound and self.only_compound not in cont and self.circumfix not in cont
            results.append((form, alone, roles if self.circumfix not in cont else 0, cont))
        for add, strip, cont, a in pfx:
            form = add + word[len(strip):]
            roles = self.roles_of(cont)
            roles |= stem_roles & (BEGIN | ((MIDDLE | END) if self.permit in cont else 0))
            alone = not stem_only_compound and self.only_compound not in cont and self.circumfix not in cont
            results.append((form, alone, roles if self.circumfix not in cont else 0, cont))
            if a.cross:
                for sform, scont, s in sfx:
                    if not s.cross or not sform.startswith(strip):
                        continue
                    both = cont | scont
                    circ_ok = (self.circumfix in cont) == (self.circumfix in scont)
                    alone = (not stem_only_compound and self.only_compound not in both and circ_ok)
                    r = self.roles_of(both)
                    r |= stem_roles & END if self.permit in cont else 0
                    results.append((add + sform[len(strip):], alone, r if circ_ok else 0, both))
        return results

    def proper_shape(self, word, flags):
        """The affix side of the proper-noun rule (see the top of this file)."""
        if not (word[0].isupper() and any(c.islower() for c in word[1:]) and word.isalpha()):
            return False
        if flags & {self.forbidden, self.only_compound, self.need_affix}:
            return False
        if flags & {self.begin, self.middle, self.end}:
            return False
        # Names take the genitive "-s", or no ending at all when they end in s, x or z ("Marx").
        classes = [f for f in flags if f in self.affixes]
        if classes and not any(f in self.genitive for f in classes):
            return False
        for flag in flags:
            a = self.affixes.get(flag)
            if a is None:
                continue
            hyphen_only = all("-" in add for _, add, _, _ in a.rules)
            if hyphen_only:
                continue
            if flag not in self.genitive:
                return False
            if any(cont & {self.begin, self.middle, self.end} for _, _, cont, _ in a.rules):
                return False
        return True


# Linking elements between the parts of German compounds.
LINKS = ("", "s", "es", "n", "en", "er", "e")


def is_compound(values, key):
    """Whether key is made of two or more parts (lexicon.cpp's isCompound, kept in step): every
    part but the last a compound beginning or middle of the dictionary (two letters or more)
    or an ordinary word of three letters or more with a linking element after it; the last
    part a compound end of the dictionary or an ordinary word of three letters or more."""
    n = len(key)
    starts = [False] * (n + 1)
    starts[0] = True
    for i in range(n):
        if not starts[i]:
            continue
        role = BEGIN if i == 0 else MIDDLE
        for j in range(i + 2, n + 1):
            bits = values.get(key[i:j], 0)
            if not bits:
                continue
            if j == n:
                if i > 0 and (bits & END or (bits & WORD and j - i >= 3)):
                    return True
                continue
            if bits & role:
                starts[j] = True
            if bits & WORD and j - i >= 3:
                for link in LINKS:
                    if key.startswith(link, j) and j + len(link) < n:
                        starts[j + len(link)] = True
    return False


def add_forms(values, lower, forms, proper):
    for form, alone, roles in forms:
        bits = 0
        if alone:
            if proper:
                bits |= PROPER
            else:
                bits |= WORD
                if form[0].isupper():
                    bits |= NOUN
                if form == form.lower():
                    bits |= LOWER
        if not proper:
            bits |= roles
        key = lower.key(form)
        values[key] = values.get(key, 0) | bits


def main():
    out_h, out_cpp, out_bin, persons_h, persons_cpp, unicode_data = sys.argv[1:7]
    bases = sys.argv[7:]
    started = time.time()
    lower = textkeys.SimpleLower(unicode_data)
    values = {}
    stem_count = 0
    form_count = 0
    candidates = []  # (stem key, forms) of stems that look like proper nouns by their affixes
    for base in bases:
        affixes, options = read_aff(base + ".aff")
        ex = Expander(affixes, options)
        stems = read_dic(base + ".dic")
        stem_count += len(stems)
        small_stems = {w for w, f in stems if w == w.lower() and ex.need_affix not in f
                       and ex.only_compound not in f}
        forbidden = set()
        for word, flags in stems:
            if ex.forbidden in flags:
                forbidden.update(form for form, _, _, _ in ex.forms(word, flags - {ex.forbidden}))
        for word, flags in stems:
            if ex.forbidden in flags:
                continue
            forms = []
            for form, alone, roles, _ in ex.forms(word, flags):
                if form in forbidden or not form.isalpha() or (not alone and not roles):
                    continue
                forms.append((form, alone, roles))
            form_count += len(forms)
            if ex.proper_shape(word, flags) and word.lower() not in small_stems:
                # Places and things may stand in hyphenated compounds ("Berlin/Sm": "-berlin");
                # the dictionary gives people's names no such class ("Anna/S", "Huber/S").
                person = not any(f in ex.affixes and all("-" in add for _, add, _, _ in ex.affixes[f].rules)
                                 for f in flags)
                candidates.append((lower.key(word), forms, person))
            else:
                add_forms(values, lower, forms, False)
    # A proper-looking stem that the dictionary lets begin or continue compounds, bare or with a
    # linking element ("trainings" in "Trainingslager"), or that is itself made of ordinary
    # words ("Zebrastreifen"), is a common noun after all.
    # Repeated while it finds more: a common noun found so may be a part of another candidate.
    while True:
        remaining = []
        for key, forms, person in candidates:
            if (any(values.get(key + link, 0) & (BEGIN | MIDDLE) for link in LINKS)
                    or is_compound(values, key)):
                add_forms(values, lower, forms, False)
            else:
                remaining.append((key, forms, person))
        if len(remaining) == len(candidates):
            break
        candidates = remaining
    proper_count = len(candidates)
    persons = {}
    for key, forms, person in candidates:
        add_forms(values, lower, forms, True)
        if person:
            for form, alone, _ in forms:
                if alone:
                    persons[lower.key(form)] = 1
    # A key known only as a proper noun is no ordinary part of compounds either ("ägypten" as
    # the end of "Oberägypten" is still the country).
    for key, bits in values.items():
        if bits & PROPER and not bits & WORD:
            values[key] = bits & ~(BEGIN | MIDDLE | END)
    items = sorted((k.encode("utf-8"), v) for k, v in values.items() if v)
    states, root = dafsa.build(items)
    table = dafsa.layout(states, root)
    with open(out_bin, "wb") as f:
        f.write(table)
    counts = {name: sum(1 for _, v in items if v & bit)
              for name, bit in (("word", WORD), ("noun", NOUN), ("lower", LOWER), ("proper", PROPER),
                                ("begin", BEGIN), ("middle", MIDDLE), ("end", END))}
    summary = ("%d stems (%d proper), %d forms, %d keys (%s), %d states, %d bytes" %
               (stem_count, proper_count, form_count, len(items), ", ".join("%s %d" % kv for kv in counts.items()),
                len(states), len(table)))
    dafsa.cpp_source(out_h, out_cpp, "kWords", table,
                     "Generated by wordgen.py from the igerman98 Hunspell dictionaries; do not edit.\n// " + summary)
    person_items = sorted((k.encode("utf-8"), v) for k, v in persons.items()
                          if values.get(k, 0) & PROPER and not values.get(k, 0) & WORD)
    pstates, proot = dafsa.build(person_items)
    ptable = dafsa.layout(pstates, proot)
    dafsa.cpp_source(persons_h, persons_cpp, "kDictionaryPersons", ptable,
                     "Generated by wordgen.py from the igerman98 Hunspell dictionaries; do not edit.\n// "
                     "Proper nouns without a class for hyphenated compounds: people's names, mostly. %d keys, %d bytes"
                     % (len(person_items), len(ptable)))
    print("wordgen: %s; %d proper nouns of people, %.1f s" % (summary, len(person_items), time.time() - started))


if __name__ == "__main__":
    main()
