#include "drawing/picture.h"

#include "drawing/colours.h"
#include "raster/raster.h"

#include <cstdio>
#include <cstring>

bool take_picture(int x0, int y0, int width, int height, picture &out, std::string &reason)
{
    // Every colour the gallery can map, in the order a palette lists them.
    constexpr int known_count = 2 + edge_colour_count;
    Uint32 known[known_count] = {white, black};
    for (int k = 0; k < edge_colour_count; ++k)
        known[2 + k] = palette[k];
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
            // Most of a page is long runs of white: eight pixels at a time
            // while they last.
            while (x + 8 <= x0 + width && ((row[x - x0] ^ last_word) | (row[x - x0 + 1] ^ last_word) |
                                           (row[x - x0 + 2] ^ last_word) | (row[x - x0 + 3] ^ last_word) |
                                           (row[x - x0 + 4] ^ last_word) | (row[x - x0 + 5] ^ last_word) |
                                           (row[x - x0 + 6] ^ last_word) | (row[x - x0 + 7] ^ last_word)) == 0) {
                for (int k = 0; k < 8; ++k)
                    next[k] = static_cast<Uint8>(last);
                next += 8;
                x += 8;
            }
            if (x == x0 + width)
                break;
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
    // Index 0 stays 0 (white, when used, comes first; when not, no index is
    // 0), and white is most of a page: eight indices at a time are passed
    // over while they are all 0.
    Uint8 *const index = out.index.data();
    const size_t count = out.index.size();
    size_t at = 0;
    for (; at + 8 <= count; at += 8) {
        Uint64 block;
        memcpy(&block, index + at, 8);
        if (block != 0)
            for (size_t k = at; k < at + 8; ++k)
                index[k] = renumber[index[k]];
    }
    for (; at < count; ++at)
        index[at] = renumber[index[at]];
    return true;
}

int png_bit_depth(size_t colours)
{
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// `total` indices packed `depth` bits to a pixel with the leftmost pixel in
// the high bits, as PNG stores them; a last byte not filled is padded with
// zeros. The depth is a constant, so the inner loop unrolls.
template <int depth>
static void pack_indices(const Uint8 *indices, int total, Uint8 *packed)
{
    constexpr int per_byte = 8 / depth;
    int x = 0;
    for (; x + per_byte <= total; x += per_byte) {
        unsigned bits = 0;
        for (int k = 0; k < per_byte; ++k)
            bits = (bits << depth) | indices[x + k];
        *packed++ = static_cast<Uint8>(bits);
    }
    if (x < total) {
        unsigned bits = 0;
        for (int k = 0; k < per_byte; ++k)
            bits = (bits << depth) | (x + k < total ? indices[x + k] : 0u);
        *packed = static_cast<Uint8>(bits);
    }
}

// One enlarged source row, `indices` one a byte, packed `depth` bits to a
// pixel. At scale 1 the source row is packed as it is.
void pack_png_row(const Uint8 *source, int width, int scale, int depth, Uint8 *indices, Uint8 *packed)
{
    const Uint8 *row = source;
    if (scale > 1) {
        Uint8 *next = indices;
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < scale; ++k)
                *next++ = source[x];
        row = indices;
    }
    const int total = width * scale;
    switch (depth) {
    case 1:
        pack_indices<1>(row, total, packed);
        break;
    case 2:
        pack_indices<2>(row, total, packed);
        break;
    case 4:
        pack_indices<4>(row, total, packed);
        break;
    default:
        pack_indices<8>(row, total, packed);
        break;
    }
}
