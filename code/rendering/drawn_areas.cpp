/*
 * Cuts a picture into bands of 16 rows. In each band it marks the columns that hold any texel of
 * nonzero alpha and joins marked columns into runs across gaps of up to 7 columns. It trims each
 * run to the rows it uses and passes it to AddArea, which lengthens the matching area of the band
 * above instead of adding a new one. IsOpaque checks every texel on its own.
 */
#include "rendering/drawn_areas.h"

#include <algorithm>

namespace
{
    // Taller bands fit a shape less closely; shorter ones give more quads,
    // whose vertices cost too.
    const int BAND_ROWS = 16;
    // Transparent columns narrower than this stay inside one quad.
    const int SMALLEST_GAP = 8;

    bool IsDrawn(const unsigned char* pixels, int pitch, int x, int y)
    {
        // x counts texels of 4 bytes and y counts rows of pitch bytes, which may be more than
        // width times 4.
        return pixels[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4 + 3] != 0;
    }

    // An area right below one of the same columns lengthens it: an opaque
    // picture stays one quad.
    void AddArea(std::vector<DrawnAreas::Area>& areas, const DrawnAreas::Area& area)
    {
        for (auto above = areas.rbegin(); above != areas.rend(); ++above)
        {
            // Only an area over the same columns whose bottom meets this top grows: rows 0..16 and
            // 16..32 of columns 0..31 become one area of 32 rows, while a run trimmed to start
            // lower in its band stays apart.
            if (above->x == area.x && above->w == area.w && above->y + above->h == area.y)
            {
                above->h += area.h;
                return;
            }
        }
        areas.push_back(area);
    }
}

namespace DrawnAreas
{
    std::vector<Area> Find(const unsigned char* pixels, int pitch, int width, int height)
    {
        std::vector<Area> areas;
        std::vector<bool> drawnColumns(static_cast<size_t>(width));
        for (int bandTop = 0; bandTop < height; bandTop += BAND_ROWS)
        {
            const int bandBottom = std::min(height, bandTop + BAND_ROWS);
            for (int x = 0; x < width; ++x)
            {
                bool drawn = false;
                for (int y = bandTop; y < bandBottom && !drawn; ++y)
                    drawn = IsDrawn(pixels, pitch, x, y);
                drawnColumns[static_cast<size_t>(x)] = drawn;
            }
            int x = 0;
            while (x < width)
            {
                if (!drawnColumns[static_cast<size_t>(x)])
                {
                    ++x;
                    continue;
                }
                // A run, with the gaps too narrow to leave out.
                const int left = x;
                int right = x + 1;
                // Trace: columns 0-3 drawn, 4-10 blank, 11 drawn gives right 4; then next 11 is
                // below 4 + 8, so right becomes 12. A blank stretch of 8 columns ends the run.
                for (int next = right; next < width && next < right + SMALLEST_GAP; ++next)
                {
                    if (drawnColumns[static_cast<size_t>(next)])
                        right = next + 1;
                }
                // The extremes start swapped; the run's first column holds a drawn texel in this
                // band, so both get set and the height is positive.
                int top = bandBottom;
                int bottom = bandTop;
                for (int y = bandTop; y < bandBottom; ++y)
                {
                    for (int column = left; column < right; ++column)
                    {
                        if (IsDrawn(pixels, pitch, column, y))
                        {
                            top = std::min(top, y);
                            bottom = y + 1;
                            break;
                        }
                    }
                }
                AddArea(areas, Area{left, top, right - left, bottom - top});
                x = right;
            }
        }
        return areas;
    }

    bool IsOpaque(const unsigned char* pixels, int pitch, int width, int height)
    {
        for (int y = 0; y < height; ++y)
        {
            const unsigned char* row = pixels + static_cast<size_t>(y) * pitch;
            for (int x = 0; x < width; ++x)
            {
                if (row[static_cast<size_t>(x) * 4 + 3] != 255)
                    return false;
            }
        }
        return true;
    }
}
