#include "picture.h"

#include "gallery/gallery.h"
#include "raster/raster.h"

#include <cstdio>

bool take_picture(int x0, int y0, int width, int height, picture &out, std::string &reason)
{
    // Every colour the gallery can map, in the order a palette lists them.
    const Uint32 known[] = {white,      black,      palette[0], palette[1], palette[2],
                            palette[3], palette[4], palette[5], palette[6], palette[7]};
    constexpr int known_count = sizeof known / sizeof known[0];
    bool used[known_count] = {};
    out.width = width;
    out.height = height;
    out.index.resize(static_cast<size_t>(width) * height);
    Uint8 *next = out.index.data();
    // Runs of one colour are long: try the last pixel's colour first, and
    // mark a colour used only where a run of it starts.
    Uint32 last_word = known[0];
    int last = 0;
    used[0] = width > 0 && height > 0 && get_pixel(x0, y0) == known[0];
    for (int y = y0; y < y0 + height; ++y) {
        // A local row pointer: the index stores could alias `screen`, which
        // get_pixel would then reload for every pixel.
        const Uint32 *row = pixel_at(x0, y);
        for (int x = x0; x < x0 + width; ++x) {
            const Uint32 word = row[x - x0];
            if (word != last_word) {
                last = 0;
                while (last < known_count && known[last] != word)
                    ++last;
                if (last == known_count) {
                    char text[96];
                    snprintf(text, sizeof text, "pixel (%d, %d) holds 0x%08x, none of the gallery's colours", x, y,
                             static_cast<unsigned>(word));
                    reason = text;
                    return false;
                }
                last_word = word;
                used[last] = true;
            }
            *next++ = static_cast<Uint8>(last);
        }
    }
    // Keep only the colours in use, renumbered in the same order.
    Uint8 renumber[known_count] = {};
    out.colours.clear();
    for (int k = 0; k < known_count; ++k)
        if (used[k]) {
            renumber[k] = static_cast<Uint8>(out.colours.size());
            colour_rgb rgb;
            SDL_GetRGB(known[k], screen->format, &rgb.r, &rgb.g, &rgb.b);
            out.colours.push_back(rgb);
        }
    for (Uint8 &k : out.index)
        k = renumber[k];
    return true;
}
