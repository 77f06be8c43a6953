#!/usr/bin/env bash
# Draws Tessaro's icon (a sheet with a check mark on a blue tile) and writes the PNGs for the
# window and the Linux menus, the 32x32 ICO for the Windows program file, the 256x256 ICO for
# the Windows window and the macOS .icns.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
"$root/scripts/deps.sh" imagemagick icnsutils icoutils
convert=/usr/bin/convert   # Debian's ImageMagick, not some other convert earlier in PATH

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Drawn at 1024x1024 and scaled down, so all edges come out smooth.
# The tile: a calm blue, a little lighter at the top, with rounded corners.
"$convert" -size 1024x1024 gradient:'#4a8bd0-#2a62a3' \
    \( -size 1024x1024 xc:black -fill white -draw 'roundrectangle 24,24 1000,1000 200,200' \) \
    -alpha off -compose CopyOpacity -composite -compose Over \
    -fill '#1f4f86' -draw 'polygon 280,212 640,212 792,364 792,852 280,852' \
    -fill white -draw 'polygon 256,188 616,188 768,340 768,828 256,828' \
    -fill '#cfdcec' -draw 'polygon 616,188 616,340 768,340' \
    -fill '#9fb6d3' \
    -draw 'roundrectangle 336,300 540,332 16,16' \
    -draw 'roundrectangle 336,404 688,436 16,16' \
    -draw 'roundrectangle 336,508 688,540 16,16' \
    -draw 'roundrectangle 336,612 560,644 16,16' \
    -fill '#2e9e5b' -draw 'circle 712,724 712,900' \
    -fill none -stroke white -strokewidth 56 \
    -draw 'stroke-linecap round stroke-linejoin round polyline 628,728 690,792 806,668' \
    "$work/big.png"

strip=(-strip -define 'png:exclude-chunks=date,time')
for size in 48 64 128 256 512; do
    "$convert" "$work/big.png" -filter Lanczos -resize ${size}x${size} "${strip[@]}" \
        "PNG32:$here/tessaro-$size.png"
done

# At 32 pixels the text lines would only blur: the small icon shows the sheet and the check.
"$convert" -size 1024x1024 xc:none \
    -fill '#2f6fb3' -draw 'roundrectangle 16,16 1008,1008 200,200' \
    -fill white -draw 'polygon 224,160 624,160 800,336 800,864 224,864' \
    -fill '#cfdcec' -draw 'polygon 624,160 624,336 800,336' \
    -fill '#9fb6d3' \
    -draw 'rectangle 320,320 560,384' \
    -draw 'rectangle 320,464 704,528' \
    -fill '#2e9e5b' -draw 'circle 720,736 720,960' \
    -fill none -stroke white -strokewidth 96 \
    -draw 'stroke-linecap round stroke-linejoin round polyline 612,740 690,818 830,672' \
    "$work/small-big.png"
for size in 16 24 32; do
    "$convert" "$work/small-big.png" -filter Lanczos -resize ${size}x${size} "${strip[@]}" \
        "PNG32:$here/tessaro-$size.png"
done
"$convert" "$here/tessaro-32.png" -strip -define icon:auto-resize=32 -type TrueColorAlpha \
    "$root/resources/windows/tessaro.ico"
# The window's icon (title bar, taskbar, Alt+Tab): the 256x256 picture, stored as PNG inside
# the ICO (-r), from which Windows scales it to the size each place asks for.
icotool -c -r "$here/tessaro-256.png" -o "$root/resources/windows/tessaro-window.ico"

# The Mac icon holds the sizes Finder and the Dock ask for.
png2icns "$root/resources/macos/tessaro.icns" \
    "$here"/tessaro-{16,32,48,128,256,512}.png >/dev/null

echo "Geschrieben: $here/tessaro-*.png, $root/resources/windows/tessaro.ico," \
     "$root/resources/windows/tessaro-window.ico," \
     "$root/resources/macos/tessaro.icns"
