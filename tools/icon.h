// The program's icon: one figure of the gallery, drawn by the gallery's own
// code and enlarged by whole pixels, on a transparent square.
#pragma once

#include <string>

constexpr int icon_min_size = 16;
constexpr int icon_max_size = 512;

// Writes the size x size icon to `path`. 0 on success, otherwise 1 after a
// one-line message on stderr.
int write_icon(int size, const std::string &path);
