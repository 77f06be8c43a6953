#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building, running and testing Tessaro need,
# plus any named on the command line, and only those that are missing.
set -euo pipefail

packages=(
    cmake g++ make                       # toolchain
    ccache                               # the test command's builds compile again only what changed
    qt6-base-dev qt6-translations-l10n   # Qt 6 Widgets and its German texts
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
    dpkg-dev lintian desktop-file-utils appstream debootstrap   # builds and checks the .deb
    python3 icnsutils                    # reads the macOS Info.plist and icon
    hunspell-de-de hunspell-de-at hunspell-de-ch unicode-data wamerican-small iso-codes
                                         # German and English words, countries and Unicode for the name finder
    bzip2                                # reads Unicode's normalisation test
    clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
                                         # compiles the core to WebAssembly for the web page
    binaryen                             # makes that WebAssembly smaller (wasm-opt)
    nodejs chromium firefox-esr          # the web page's tests in Chromium, Firefox; the name data
    webkit2gtk-driver                    # and WebKitGTK (Safari's engine), through WebDriver
    "$@"
)
# npm drives the browsers; a Node.js from elsewhere may bring its own.
command -v npm >/dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^ii' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installiere fehlende Pakete: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
