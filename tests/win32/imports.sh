#!/usr/bin/env bash
# Checks what Tessaro.exe is and what it needs: a 64-bit Windows GUI program that
# imports only Windows' own system libraries, so it is one file with nothing beside it
# (no C++ runtime DLLs) and has no networking library at hand.
# Usage: imports.sh TESSARO_EXE
set -euo pipefail
exe=$1
objdump=x86_64-w64-mingw32-objdump
command -v "$objdump" >/dev/null || { echo "FEHLER: $objdump fehlt (scripts/deps.sh installiert es)"; exit 1; }

failures=0
fail() {
    echo "FEHLER: $*"
    failures=$((failures + 1))
}

headers=$("$objdump" -p "$exe")
grep -q 'file format pei-x86-64' <<<"$headers" || fail "kein 64-Bit-Windows-Programm"
grep -Eq 'Subsystem[[:space:]]+00000002' <<<"$headers" || fail "kein Fensterprogramm (GUI-Subsystem)"

# Windows' own libraries: the kernel, windows and drawing, the common controls, the C runtime.
allowed=" kernel32.dll user32.dll gdi32.dll comctl32.dll msvcrt.dll "
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z')
[ -n "$imports" ] || fail "keine Importe gefunden"
for dll in $imports; do
    [[ $allowed == *" $dll "* ]] || fail "unerwartete Bibliothek: $dll"
done

# The resources the program carries: the manifest and the version information.
grep -aqF 'Microsoft.Windows.Common-Controls' "$exe" || fail "das Manifest fehlt im Programm"
# Version texts are UTF-16: "Tessaro.exe" with a NUL byte after each letter.
LC_ALL=C grep -aqP 'T\x00e\x00s\x00s\x00a\x00r\x00o\x00\.\x00e\x00x\x00e\x00' "$exe" ||
    fail "der Dateiname Tessaro.exe fehlt in den Versionsangaben"

[ "$failures" -eq 0 ] || exit 1
echo "Tessaro.exe importiert nur: $(tr '\n' ' ' <<<"$imports")"
