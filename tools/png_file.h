// Writing images as PNG files, kept apart from the drawing.
#pragma once

#include <string>

// Writes a width x height 8-bit RGB PNG whose row y is rows[y] (width * 3
// bytes). The file is written under a temporary name in the same folder and
// renamed to `path` only once complete, so `path` never holds a partial
// image. On failure nothing new is left behind and `reason` says why.
bool write_png(const std::string &path, int width, int height, const unsigned char *const *rows,
               std::string &reason);
