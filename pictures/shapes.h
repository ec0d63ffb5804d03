// Each tree shape on n vertices drawn as its shape, named and counted, with
// its first labelled tree beside it as the gallery draws it; as PNG, SVG or
// PDF.
#pragma once

#include "formats/cairo_file.h"

#include <string>

// A tile a shape, in rows of shapes_columns(n) in the order of the shapes.
// In a tile: the shape drawn in its box, under it its name and
// "360 = 720/2" (its labelled trees as n!/|Aut|); to the right its first
// tree's gallery cell, each pixel a block of shapes_scale x shapes_scale,
// and under that the tree's index and where it stands in the gallery.
constexpr int shapes_scale = 2;
constexpr int shape_tile_width = 320;
constexpr int shape_tile_height = 220;
constexpr int shape_box_left = 10, shape_box_top = 10;       // the drawing's box in its tile
constexpr int shape_box_width = 180, shape_box_height = 150;
constexpr int shape_figure_size = 50 * shapes_scale;
constexpr int shape_figure_x = 205, shape_figure_y = 15;    // the cell in its tile

// Up to three shapes a row, four from seven shapes on.
constexpr int shapes_columns(int shapes)
{
    return shapes <= 3 ? shapes : shapes <= 6 ? 3 : 4;
}

// Where the enlarged cell of shape k of `shapes` starts in the picture.
constexpr int shape_figure_left(int shapes, int k)
{
    return k % shapes_columns(shapes) * shape_tile_width + shape_figure_x;
}
constexpr int shape_figure_top(int shapes, int k)
{
    return k / shapes_columns(shapes) * shape_tile_height + shape_figure_y;
}

// The layout's unit and its origin in the picture for shape k: vertex v of
// shape_layout_of(n, k) is drawn at (x0 + unit * x[v], y0 + unit * y[v]).
void shape_drawing_place(int n, int k, double &unit, double &x0, double &y0);

constexpr double shape_dot_radius = 5, shape_edge_width = 3;

// Draws the picture and encodes it into `out` in `format`; the PNG keeps a
// palette (the cells' colours and 16 greys). False, with `reason`, when it
// cannot be drawn or encoded.
inline const picture_formats shapes_formats = {picture_format::png, picture_format::svg, picture_format::pdf};

bool encode_shapes_picture(sink &out, int n, picture_format format, std::string &reason);
