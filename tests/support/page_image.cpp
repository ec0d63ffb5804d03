/*
 * Copies the screen pixel by pixel into one packed RGB buffer, widening each row on the way, then
 * enlarges it vertically by pointing several image rows at the same stored row.
 */
#include "page_image.h"

#include "raster/raster.h"

void read_page_image(int scale, std::vector<unsigned char> &bytes, std::vector<const unsigned char *> &rows)
{
    const size_t stride = static_cast<size_t>(screen_width) * scale * 3;
    bytes.resize(stride * screen_height);
    unsigned char *out = bytes.data();
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(get_pixel(x, y), screen->format, &r, &g, &b);
            for (int k = 0; k < scale; ++k) {
                *out++ = r;
                *out++ = g;
                *out++ = b;
            }
        }
    rows.resize(static_cast<size_t>(screen_height) * scale);
    // At scale 3, image rows 0 to 2 point at stored row 0 and row 3 at stored row 1. The pointers
    // hold until `bytes` is resized or destroyed.
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = bytes.data() + (y / scale) * stride;
}
