// Writing pictures as PNG files, kept apart from the drawing.
#pragma once

#include "drawing/picture.h"
#include "files/output.h"

#include <cstddef>
#include <string>

struct png_details {
    int scale = 1;                    // each pixel becomes a scale x scale block
    std::string title;                // a tEXt Title chunk, when not empty
    int dpi = 0;                      // a pHYs chunk, when positive
    bool white_transparent = false;   // white shows the background through
    int compression_level = 6;        // zlib's 0..9; 6 is the measured best trade of time for size
};

// Encodes `image` into `out` as an indexed PNG of the smallest bit depth that
// holds its colours, palette in the picture's order. False, with `reason`,
// when it cannot.
bool encode_png(sink &out, const picture &image, const png_details &details, std::string &reason);

// The smallest PNG bit depth (1, 2, 4 or 8) that holds `colours` palette
// indices.
int png_bit_depth(size_t colours);

// One source row of `width` indices, each enlarged `scale` times, packed
// `depth` bits to a pixel as a PNG row holds them, into `packed`; `indices`
// has room for the enlarged row, one index a byte (unused at scale 1).
void pack_png_row(const Uint8 *source, int width, int scale, int depth, Uint8 *indices, Uint8 *packed);
