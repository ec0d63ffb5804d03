// The program's icon: one figure of the gallery, drawn by the gallery's own
// code and enlarged by whole pixels, on a transparent square.
#pragma once

#include <string>

constexpr int icon_min_size = 16;
constexpr int icon_max_size = 512;

// Draws the figure on `screen` and writes the size x size icon to `path`.
// False, with `reason`, when it cannot be drawn or written.
bool write_icon(int size, const std::string &path, std::string &reason);
