#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building, running and testing Tessaro need,
# plus any named on the command line, and only those that are missing.
#   deps.sh [PACKAGE...]          all of them
#   deps.sh --build [PACKAGE...]  only those the build needs (the Linux program, its tests'
#                                 programs and the web page), so that it can start while the
#                                 rest are installed
#   deps.sh --check [PACKAGE...]  installs nothing; fails if any of them is missing
set -euo pipefail

mode=all
case ${1:-} in
    --build | --check) mode=${1#--}; shift ;;
esac

build_packages=(
    cmake g++ make                       # toolchain
    ccache                               # the test command's builds compile again only what changed
    qt6-base-dev qt6-translations-l10n   # Qt 6 Widgets and its German texts
    dpkg-dev                             # the release's compiler flags (dpkg-buildflags)
    python3                              # the name finder's table generators
    hunspell-de-de hunspell-de-at hunspell-de-ch unicode-data wamerican-small iso-codes
                                         # German and English words, countries and Unicode for the name finder
    clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
                                         # compiles the core to WebAssembly for the web page
    binaryen                             # makes that WebAssembly smaller (wasm-opt)
    nodejs                               # reads the name data; drives the browsers
)
packages=(
    fonts-liberation2                    # the window's font (Arial's metrics)
    xvfb x11-xserver-utils xclip xdotool # X server, screen resolution, clipboard, typing
    x11-utils openbox                    # window geometry; a window manager that frames windows
    strace                               # proves the program writes and sends nothing
    sway wtype wl-clipboard grim         # a Wayland desktop without a screen: keys, clipboard, screenshots
    qt6-wayland xwayland                 # Qt on Wayland; X11 programs on it
    binutils-mingw-w64-x86-64            # compiles the Windows resource file
    g++-mingw-w64-x86-64-posix           # builds Tessaro.exe for Windows
    wine wine64 fonts-wine               # runs it and its tests, with Windows' standard fonts
    doctest-dev                          # test library of the Windows window tests
    x11-xkb-utils                        # German keyboard map for typing into Tessaro.exe
    x11-utils                            # xprop: a taskbar's work area for the screen tests
    lintian desktop-file-utils appstream debootstrap   # checks the .deb and installs it in Debian roots
    icnsutils                            # reads the macOS icon
    bzip2                                # reads Unicode's normalisation test
    chromium firefox-esr                 # the web page's tests in Chromium, Firefox
    webkit2gtk-driver                    # and WebKitGTK (Safari's engine), through WebDriver
)
if [ "$mode" = build ]; then
    packages=("${build_packages[@]}" "$@")
else
    packages=("${build_packages[@]}" "${packages[@]}" "$@")
fi
# npm drives the browsers; a Node.js from elsewhere may bring its own.
command -v npm >/dev/null || packages+=(npm)

# One dpkg-query for all of them: this runs several times in each test run, also under load.
declare -A installed=()
while read -r status package; do
    [ "$status" != ii ] || installed[${package%%:*}]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
    [ -n "${installed[$package]:-}" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
[ "$mode" != check ] || exit 1

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installiere fehlende Pakete: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
