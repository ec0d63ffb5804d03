// Decoding PNG files with libpng, to check what the export tool wrote.
#pragma once

#include <string>
#include <vector>

struct rgb_picture {
    int width = 0, height = 0;
    bool stored_as_palette = false;    // the file itself is indexed, opaque
    int palette_size = 0;              // its number of palette entries
    std::vector<unsigned char> pixels; // width * height * 3 (4 from read_png_rgba), row by row
    std::string error;                 // empty when decoded
};

rgb_picture read_png(const std::string &path);

// The same with an alpha byte after each pixel's RGB, for files with
// transparency.
rgb_picture read_png_rgba(const std::string &path);

// A file's chunks as stored, in order, for what a decoder does not show.
struct png_chunk {
    std::string type;                  // "IHDR", "tEXt", ...
    std::vector<unsigned char> data;
    bool crc_ok = false;
};

// Empty when the file does not start with the PNG signature or a chunk runs
// past its end.
std::vector<png_chunk> read_png_chunks(const std::string &path);

// A big-endian 32-bit number at `at` of a chunk's data.
unsigned long chunk_number(const png_chunk &chunk, size_t at);
