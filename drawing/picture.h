// A drawn area of `screen` as palette indices: the form every image format
// writes it in. Taken on the drawing thread, it can be encoded on any.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

struct colour_rgb {
    Uint8 r, g, b;
};

struct picture {
    int width = 0, height = 0;
    std::vector<Uint8> index;          // width * height indices into colours, row by row
    std::vector<colour_rgb> colours;   // only those used, in a fixed order: white first
};

// The width x height area of `screen` whose top left is (x, y). False, with
// `reason`, where a pixel holds none of the gallery's colours.
bool take_picture(int x, int y, int width, int height, picture &out, std::string &reason);

// The smallest PNG bit depth (1, 2, 4 or 8) that holds `colours` palette
// indices: the form both the export's and the browser's PNG files take.
int png_bit_depth(size_t colours);

// One source row of `width` indices, each enlarged `scale` times, packed
// `depth` bits to a pixel as a PNG row holds them, into `packed`; `indices`
// has room for the enlarged row, one index a byte (unused at scale 1).
void pack_png_row(const Uint8 *source, int width, int scale, int depth, Uint8 *indices, Uint8 *packed);
