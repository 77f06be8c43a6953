#!/usr/bin/env bash
# Checks what the macOS bundle Tessaro.app is made of, as far as it can be checked without
# a Mac: the Info.plist that CMake writes parses and holds name, identifier, German as
# development region, version, copyright and icon, and the .icns holds every size Finder
# asks for.
# Usage: macos.sh INFO_PLIST ICNS VERSION COPYRIGHT_NOTICE
set -euo pipefail
plist=$1
icns=$2
version=$3
notice=$4

failures=0
fail() {
    echo "FEHLER: $*"
    failures=$((failures + 1))
}

# plistlib reads the file as macOS does; every key is printed as KEY=VALUE.
values=$(python3 -c 'import plistlib, sys
with open(sys.argv[1], "rb") as f:
    for key, value in plistlib.load(f).items():
        print(f"{key}={value}")' "$plist") || { echo "FEHLER: $plist ist keine gültige Property-Liste"; exit 1; }

expected=(
    CFBundleName=Tessaro
    CFBundleExecutable=Tessaro
    CFBundleIdentifier=invalid.tessaro.tessaro
    CFBundleDevelopmentRegion=de
    CFBundlePackageType=APPL
    CFBundleIconFile=tessaro.icns
    "CFBundleShortVersionString=$version"
    "CFBundleVersion=$version"
    NSHighResolutionCapable=True
    "NSHumanReadableCopyright=$notice"
)
for line in "${expected[@]}"; do
    grep -qxF -- "$line" <<<"$values" || fail "Info.plist: erwartet $line, steht: $(grep "^${line%%=*}=" <<<"$values")"
done
# Nothing CMake was meant to fill in is left empty or unreplaced.
empty=$(grep -E '=$|\$\{' <<<"$values" || true)
[ -z "$empty" ] || fail "Info.plist: leer oder nicht ersetzt: $empty"

# Each size once as a full-colour image (the small legacy ones with their mask).
listing=$(icns2png -l "$icns")
for size in 16 32 48 128 256 512; do
    grep -qE "^ *'[a-z0-9]{4}' ${size}x${size} 32-bit icon" <<<"$listing" ||
        fail "$icns hält kein ${size}x${size}-Bild:"$'\n'"$listing"
done

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "macOS-Bundle-Angaben in Ordnung: $plist, $icns"
