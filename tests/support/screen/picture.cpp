/*
 * Keeps an RGBA picture as one flat byte vector, four bytes a pixel and rows top first, so pixel
 * (x, y) starts at byte (y * width + x) * 4. Every accessor checks Contains first, and outside the
 * picture it reads black or zero alpha, or writes nothing. The probes (IsNear, ShareNear,
 * ShareAlike) build on GetRgb and turn a tolerance into a share of pixels, and the gtest helpers
 * wrap them in messages that name the colour found. SavePng writes through libpng's low-level
 * writer, LoadPng reads through its simplified image API, and ScreenshotPath gives a place under
 * the build tree to save to.
 */
#include "support/screen/picture.h"

#include "support/test_paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <png.h>

std::ostream& operator<<(std::ostream& out, const Rgb& colour)
{
    return out << "(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
}

Picture::Picture() : mWidth(0), mHeight(0)
{
}

// The size_t cast keeps width * height * 4 out of int arithmetic; a 1024 x 768 picture gets
// 3,145,728 zero bytes, which is transparent black.
Picture::Picture(int width, int height)
    : mWidth(width), mHeight(height), mBytes(static_cast<size_t>(width) * height * 4, 0)
{
}

bool Picture::Contains(int x, int y) const
{
    return x >= 0 && y >= 0 && x < mWidth && y < mHeight;
}

Rgb Picture::GetRgb(int x, int y) const
{
    if (!Contains(x, y))
        return Rgb{0, 0, 0};
    // Example: in a picture 10 wide, (3, 2) is pixel 2 * 10 + 3 = 23, so its bytes are 92 to 95.
    const unsigned char* pixel = &mBytes[(static_cast<size_t>(y) * mWidth + x) * 4];
    return Rgb{pixel[0], pixel[1], pixel[2]};
}

int Picture::GetAlpha(int x, int y) const
{
    return Contains(x, y) ? mBytes[(static_cast<size_t>(y) * mWidth + x) * 4 + 3] : 0;
}

void Picture::SetPixel(int x, int y, int r, int g, int b, int a)
{
    if (!Contains(x, y))
        return;
    unsigned char* pixel = &mBytes[(static_cast<size_t>(y) * mWidth + x) * 4];
    pixel[0] = static_cast<unsigned char>(r);
    pixel[1] = static_cast<unsigned char>(g);
    pixel[2] = static_cast<unsigned char>(b);
    pixel[3] = static_cast<unsigned char>(a);
}

void Picture::FillRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
    // The rectangle is not clipped here: each point goes through SetPixel, which drops those
    // outside, so a rectangle that hangs off an edge still paints its inner part.
    for (int row = y; row < y + h; ++row)
    {
        for (int column = x; column < x + w; ++column)
            SetPixel(column, row, r, g, b, a);
    }
}

bool Picture::IsNear(int x, int y, const Rgb& colour, int tolerance) const
{
    const Rgb found = GetRgb(x, y);
    // GetRgb gives black outside, so Contains is tested as well; without it a point outside would
    // count as near to black.
    return Contains(x, y) && std::abs(found.r - colour.r) <= tolerance && std::abs(found.g - colour.g) <= tolerance &&
           std::abs(found.b - colour.b) <= tolerance;
}

double Picture::ShareNear(int x, int y, int w, int h, const Rgb& colour, int tolerance) const
{
    int total = 0;
    int near = 0;
    // The loop bounds clip the region: (-5, 0, 10, 1) on a picture 3 wide visits only columns 0 to
    // 2, so total is 3.
    for (int row = std::max(y, 0); row < std::min(y + h, mHeight); ++row)
    {
        for (int column = std::max(x, 0); column < std::min(x + w, mWidth); ++column)
        {
            ++total;
            if (IsNear(column, row, colour, tolerance))
                ++near;
        }
    }
    // A region that is empty or wholly outside gives 0 rather than a division by zero.
    return total ? static_cast<double>(near) / total : 0.0;
}

bool Picture::SavePng(const std::string& path) const
{
    if (IsEmpty())
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // libpng reports a write error by a longjmp back to the setjmp below; if either struct cannot
    // be made, ok stays false and the file is only closed.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info && !setjmp(png_jmpbuf(png)))
    {
        png_init_io(png, file);
        // Screenshots are many and large; quick beats small here.
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, mWidth, mHeight, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int row = 0; row < mHeight; ++row)
            png_write_row(png, &mBytes[static_cast<size_t>(row) * mWidth * 4]);
        png_write_end(png, nullptr);
        ok = true;
    }
    // Runs on success and after a longjmp alike, so libpng's state is released on every path that
    // made it.
    png_destroy_write_struct(&png, &info);
    // The file is closed in every case, and a failed close also gives false, since buffered bytes
    // may not have reached the disk.
    return std::fclose(file) == 0 && ok;
}

Box Picture::InkBox(int alphaAbove) const
{
    // The edges start inverted (left at the width, right at -1) so the first texel over the
    // threshold sets all four; right still -1 after the scan means none was found. Example: ink
    // only at (4, 2) and (6, 5) gives {4, 2, 3, 4}.
    int left = mWidth;
    int top = mHeight;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            if (GetAlpha(x, y) > alphaAbove)
            {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return Box{0, 0, 0, 0};
    return Box{left, top, right - left + 1, bottom - top + 1};
}

Picture Picture::LoadPng(const std::string& path)
{
    // The simplified API needs the struct zeroed and its version set before the first call.
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return Picture();
    // Asks libpng to convert whatever the file stores to 8-bit RGBA, so the bytes land in the
    // Picture's own layout; the row stride of 0 passed below means rows packed one after another.
    image.format = PNG_FORMAT_RGBA;
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.mBytes.data(), 0, nullptr))
    {
        // Releases libpng's read state before giving the empty picture that marks a file that
        // could not be read.
        png_image_free(&image);
        return Picture();
    }
    return picture;
}

::testing::AssertionResult PixelNear(const Picture& picture, int x, int y, const Rgb& colour, int tolerance)
{
    if (picture.IsNear(x, y, colour, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << picture.GetRgb(x, y)
                                         << ", expected " << colour << " within " << tolerance;
}

::testing::AssertionResult RegionNear(const Picture& picture, int x, int y, int w, int h, const Rgb& colour,
                                      int tolerance, double share)
{
    const double found = picture.ShareNear(x, y, w, h, colour, tolerance);
    // found > 0.0 makes a region that lies wholly outside the picture fail even when a share of 0
    // is asked for.
    if (found >= share && found > 0.0)
        return ::testing::AssertionSuccess();
    // The centre pixel gives a hint of what the region holds instead; it reads black when the
    // centre lies outside.
    return ::testing::AssertionFailure() << "region (" << x << ", " << y << ", " << w << " x " << h << ") has "
                                         << found * 100 << "% of its pixels near " << colour << ", expected "
                                         << share * 100 << "%; the pixel at its centre is "
                                         << picture.GetRgb(x + w / 2, y + h / 2);
}

double ShareAlike(const Picture& a, const Picture& b, int x, int y, int w, int h, int tolerance)
{
    int alike = 0;
    int all = 0;
    // Unlike ShareNear, the loop is not clipped; points outside either picture are skipped, so
    // pictures of different sizes are compared on their overlap only.
    for (int py = y; py < y + h; ++py)
    {
        for (int px = x; px < x + w; ++px)
        {
            if (!a.Contains(px, py) || !b.Contains(px, py))
                continue;
            ++all;
            if (a.IsNear(px, py, b.GetRgb(px, py), tolerance))
                ++alike;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(alike) / all;
}

std::string ScreenshotPath(const std::string& name)
{
    // create_directories does nothing when the folder is there already, so every call may make it.
    const std::string folder = TestPaths::Built("screenshots");
    std::filesystem::create_directories(folder);
    return folder + "/" + name + ".png";
}
