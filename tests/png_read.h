// Decoding PNG files with libpng, to check what the export tool wrote.
#pragma once

#include <string>
#include <vector>

struct rgb_picture {
    int width = 0, height = 0;
    bool stored_as_palette = false;    // the file itself is indexed, opaque
    int palette_size = 0;              // its number of palette entries
    std::vector<unsigned char> pixels; // width * height * 3, row by row
    std::string error;                 // empty when decoded
};

rgb_picture read_png(const std::string &path);
