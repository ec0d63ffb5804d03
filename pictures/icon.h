// The program's icon: one figure of the gallery, drawn by the gallery's own
// code and enlarged by whole pixels, on a transparent square.
#pragma once

#include "files/output.h"
#include "formats/picture_format.h"

#include <string>

constexpr int icon_min_size = 16;
constexpr int icon_max_size = 512;

// The icon is a PNG only: its pixels are the point.
inline const picture_formats icon_formats = {picture_format::png};

// Draws the figure on `screen` and encodes the size x size icon into `out` as
// a PNG. False, with `reason`, when it cannot be drawn or written.
bool encode_icon(sink &out, int size, std::string &reason);
