// One figure of each tree shape on n vertices, named and counted, as a PNG.
#pragma once

#include "files/output.h"

#include <string>

// The picture is a grid of tiles, a row of up to shapes_columns in the order
// of the shapes. A tile holds its figure's gallery cell, each pixel a block
// of shapes_scale x shapes_scale, centred at the top, and under it two lines:
// the shape's name and how many trees have it.
constexpr int shapes_scale = 3;
constexpr int shapes_columns = 6;
constexpr int shape_tile_width = 200;
constexpr int shape_figure_size = 50 * shapes_scale;
constexpr int shape_label_height = 40;
constexpr int shape_tile_height = shape_figure_size + shape_label_height;

// Where the enlarged cell of shape k starts in the picture.
constexpr int shape_figure_left(int k)
{
    return k % shapes_columns * shape_tile_width + (shape_tile_width - shape_figure_size) / 2;
}
constexpr int shape_figure_top(int k)
{
    return k / shapes_columns * shape_tile_height;
}

// Draws the first tree of each shape on n vertices where the gallery draws
// it, so that its pixels are those of its page, and encodes the grid into
// `out` as a PNG. False, with `reason`, when it cannot be drawn or written.
bool encode_shapes_picture(sink &out, int n, std::string &reason);
