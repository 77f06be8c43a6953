#!/usr/bin/env bash
# Checks that the three packages in a dist folder carry the one project version: the .deb's
# control data and software-centre entry, the MSI's product version, and the version
# resource of Tessaro.exe (FileVersion and ProductVersion, as Explorer shows them).
# Usage: versions.sh DIST VERSION
set -euo pipefail
dist=$1
version=$2
deb=$dist/tessaro_${version}_$(dpkg --print-architecture).deb
msi=$dist/Tessaro-$version.msi

failures=0
fail() {
    echo "FEHLER: $*" >&2
    failures=$((failures + 1))
}

for file in "$deb" "$msi" "$dist/Tessaro.exe"; do
    [ -f "$file" ] || { echo "FEHLER: $file fehlt" >&2; exit 1; }
done

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail ".deb: Version $(dpkg-deb -f "$deb" Version)"
metainfo=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/metainfo/invalid.tessaro.tessaro.metainfo.xml)
grep -q "<release version=\"$version\"" <<<"$metainfo" || fail ".deb: Metainfo nennt $version nicht"

msi_version=$(msiinfo export "$msi" Property | tr -d '\r' | awk '$1 == "ProductVersion" { print $2 }')
[ "$msi_version" = "$version" ] || fail "MSI: ProductVersion $msi_version"

# In the version resource each name is followed by its value, both UTF-16, the value
# aligned to four bytes.
python3 - "$dist/Tessaro.exe" "$version" <<'PYTHON' || fail "Tessaro.exe: Versionsressource nennt nicht $version"
import re, sys
data = open(sys.argv[1], "rb").read()
def utf16(text): return re.escape(text.encode("utf-16-le"))
for name, value in (("FileVersion", sys.argv[2] + ".0"), ("ProductVersion", sys.argv[2])):
    if not re.search(utf16(name) + b"\0\0(?:\0\0)?" + utf16(value) + b"\0\0", data):
        sys.exit(f"{name} ist nicht {value}")
PYTHON

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "Alle drei Pakete tragen Version $version."
