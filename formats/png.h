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
