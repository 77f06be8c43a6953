// Scaling an icon down with an area average, in 32 bits per pixel with alpha.
#include "icon.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace win32 {

namespace {

using GdiBitmap = Owned<HBITMAP, DeleteObject>;

// A 32-bit picture with straight alpha, top row first, as BGRA bytes.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra;
};

// Both the reading and the writing of pixels use this header, so the two agree on layout: 4 bytes
// per pixel, hence rows without padding.
BITMAPINFO topDown32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height tells GDI that the first row in memory is the top one, the order Pixels
    // keeps.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Any failure gives back empty Pixels; scaledIcon recognises that by the empty bgra.
Pixels pixelsOf(HICON icon)
{
    Pixels pixels;
    ICONINFO parts{};
    if (!GetIconInfo(icon, &parts))
        return pixels;
    // GetIconInfo makes new bitmaps that the caller must delete, so both get owners before the
    // first early return.
    const GdiBitmap colour(parts.hbmColor);
    const GdiBitmap mask(parts.hbmMask);
    BITMAP bitmap{};
    // A black-and-white icon has no colour bitmap, only a mask, and ends here with an empty
    // result.
    if (!colour.get() || !GetObjectW(colour.get(), sizeof bitmap, &bitmap))
        return pixels;
    BITMAPINFO info = topDown32(bitmap.bmWidth, bitmap.bmHeight);
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(bitmap.bmWidth) * bitmap.bmHeight * 4);
    const HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, colour.get(), 0, static_cast<UINT>(bitmap.bmHeight), bgra.data(),
                               &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // GetDIBits returns the number of rows it copied; a partly filled buffer is not used.
    if (rows != bitmap.bmHeight)
        return pixels;
    pixels = {bitmap.bmWidth, bitmap.bmHeight, std::move(bgra)};
    return pixels;
}

// Each target pixel averages the source pixels whose centres fall into it, colours
// weighted by alpha, so transparent pixels lend no colour to the edge.
Pixels scaledDown(const Pixels& source, int width, int height)
{
    Pixels target{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        const int top = y * source.height / height;
        // At least one source row is taken, so count below is never zero. From 48 rows to 32,
        // target row 0 takes source row 0 and target row 1 takes rows 1 and 2.
        const int bottom = std::max(top + 1, (y + 1) * source.height / height);
        for (int x = 0; x < width; ++x) {
            const int left = x * source.width / width;
            const int right = std::max(left + 1, (x + 1) * source.width / width);
            std::uint64_t blue = 0, green = 0, red = 0, alpha = 0;
            for (int sy = top; sy < bottom; ++sy) {
                for (int sx = left; sx < right; ++sx) {
                    const std::uint8_t* pixel = &source.bgra[(static_cast<std::size_t>(sy) * source.width + sx) * 4];
                    blue += pixel[0] * pixel[3];
                    green += pixel[1] * pixel[3];
                    red += pixel[2] * pixel[3];
                    alpha += pixel[3];
                }
            }
            const auto count = static_cast<std::uint64_t>(bottom - top) * (right - left);
            std::uint8_t* out = &target.bgra[(static_cast<std::size_t>(y) * width + x) * 4];
            // With no opaque part the colours stay at the zeros the vector started with, and the
            // division by alpha is avoided.
            if (alpha > 0) {
                // Adding half the divisor rounds to nearest. A pixel with blue 200 and alpha 255
                // beside a fully transparent one gives (51000 + 127) / 255 = 200, so the blue is
                // not darkened.
                out[0] = static_cast<std::uint8_t>((blue + alpha / 2) / alpha);
                out[1] = static_cast<std::uint8_t>((green + alpha / 2) / alpha);
                out[2] = static_cast<std::uint8_t>((red + alpha / 2) / alpha);
            }
            // Alpha is averaged over all pixels, transparent ones included: the same pair gives
            // (255 + 1) / 2 = 128.
            out[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
        }
    }
    return target;
}

// CreateIconIndirect copies the bitmaps, so the owners here may delete theirs on return while the
// caller owns the icon.
Icon iconOf(const Pixels& pixels)
{
    const BITMAPINFO info = topDown32(pixels.width, pixels.height);
    void* bits = nullptr;
    const GdiBitmap colour(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!colour.get() || !bits)
        return Icon(nullptr);
    std::copy(pixels.bgra.begin(), pixels.bgra.end(), static_cast<std::uint8_t*>(bits));
    // With an alpha channel the mask is not used for drawing; it must be there all the same.
    const GdiBitmap mask(CreateBitmap(pixels.width, pixels.height, 1, 1, nullptr));
    ICONINFO parts{TRUE, 0, 0, mask.get(), colour.get()};
    return Icon(CreateIconIndirect(&parts));
}

}  // namespace

Icon scaledIcon(HINSTANCE module, WORD id, int width, int height)
{
    // Size 0 without LR_DEFAULTSIZE: the picture at its own size.
    const Icon large(static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, 0)));
    if (!large.get())
        return Icon(nullptr);
    const Pixels source = pixelsOf(large.get());
    // The sizes are checked before scaledDown, which divides by them.
    if (source.bgra.empty() || width <= 0 || height <= 0)
        return Icon(nullptr);
    if (source.width == width && source.height == height)
        return iconOf(source);
    return iconOf(scaledDown(source, width, height));
}

}  // namespace win32
