#!/usr/bin/env bash
# Compiles Tessaro's Windows resource script with the MinGW resource compiler and checks that the
# object carries the icons, the manifest and the German version texts the way Windows expects them.
# Usage: windres.sh RESOURCE_SCRIPT OBJECT_TO_WRITE VERSION GENERATED_INCLUDE_DIR COPYRIGHT_NOTICE
set -euo pipefail
rc=$1
object=$2
version=$3            # the project version, e.g. 0.5.0
generated_dir=$4      # holds tessaro_version.h
notice=$5             # the LegalCopyright text, e.g. © 2025–2026 Tessaro-Projekt, GPL-3.0-or-later
IFS=. read -r major minor patch <<<"$version"
windres=x86_64-w64-mingw32-windres
objdump=x86_64-w64-mingw32-objdump

for tool in "$windres" "$objdump" cpp iconv od; do
    if ! command -v "$tool" >/dev/null; then
        echo "FEHLER: $tool fehlt (scripts/deps.sh installiert es)"
        exit 1
    fi
done

failures=0
fail() {
    echo "FEHLER: $*"
    failures=$((failures + 1))
}

# Debian's MinGW binutils come without the MinGW compiler that windres would call to
# preprocess the script; the host's C preprocessor does the same job.
rm -f "$object"
"$windres" --preprocessor=cpp --preprocessor-arg=-xc -DRC_INVOKED --include-dir "$generated_dir" \
    --input "$rc" --output "$object" --output-format coff

sections=$("$objdump" -h "$object")
grep -Eq '^ *[0-9]+ +\.rsrc ' <<<"$sections" || fail "kein .rsrc-Abschnitt im Objekt:"$'\n'"$sections"

grep -aqF 'Microsoft.Windows.Common-Controls' "$object" ||
    fail "der Manifest-Text steht nicht im Objekt"
# The window's 256x256 icon is kept as PNG, not as a bitmap four times its size.
LC_ALL=C grep -aqP '\x89PNG\r$' "$object" || fail "das PNG des Fenstersymbols steht nicht im Objekt"

# Read back as a resource script: each resource under the type and id Windows looks for.
listing=$("$windres" --input "$object" --input-format coff --output-format rc)
expected_lines=(
    '1 3 /* RT_ICON */'                  # the icon image itself
    '1 14 /* RT_GROUP_ICON */'           # id 1: the icon Explorer shows for the program
    '"\040\040\000\000", 1, 32,'         # that icon is 32x32 with 32 bits per pixel
    '2 14 /* RT_GROUP_ICON */'           # id 2: the window's icon
    '"\000\000\000\000", 1, 32,'         # that icon is 256x256 (stored as 0) with 32 bits per pixel
    '1 24 /* RT_MANIFEST */'             # id 1: the manifest the loader applies to the process
    '1 VERSIONINFO'
    "FILEVERSION $major, $minor, $patch, 0"
    "PRODUCTVERSION $major, $minor, $patch, 0"
    'BLOCK "040704B0"'                   # German, Unicode
    'VALUE "Translation", 0x407, 1200'
    'VALUE "LegalCopyright",'
)
for line in "${expected_lines[@]}"; do
    grep -qF -- "$line" <<<"$listing" || fail "im Objekt fehlt: $line"
done

# Version strings are stored as UTF-16: the dashes, umlauts and the copyright sign must arrive
# as such, not as the bytes of their UTF-8 spelling read in some other code page.
bytes() { od -An -v -tx1 | tr -s ' \n' '  ' | sed 's/^ *//; s/ *$//'; }
object_bytes=" $(bytes <"$object") "
expected_texts=(
    'Tessaro – Feedback-Prompts für Schülertexte'
    'Tessaro'
    "$version.0"   # FileVersion
    "$version"     # ProductVersion
    "$notice"      # LegalCopyright
)
for text in "${expected_texts[@]}"; do
    utf16=$(printf '%s' "$text" | iconv -f UTF-8 -t UTF-16LE | bytes)
    [[ $object_bytes == *" $utf16 "* ]] || fail "im Objekt fehlt der UTF-16-Text: $text"
done

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "Windows-Ressourcen in Ordnung: $object"
