// One figure of each of the six tree shapes, side by side, as a PNG file.
#pragma once

#include <string>

// Each pixel of the picture becomes a block this wide, so the figures are
// easy to make out.
constexpr int shapes_scale = 3;

// Draws the first tree of each shape, in the order of the shapes, into a row
// of six gallery cells on `screen` and writes that row to `path`. False, with
// `reason`, when it cannot be drawn or written.
bool write_shapes_picture(const std::string &path, std::string &reason);
