// The labelled key: the ring of a gallery figure enlarged, each dot with its
// label beside it, so that a reader of any page knows which dot is which.
#pragma once

#include "formats/cairo_file.h"

#include <string>

constexpr int key_size = 240;   // the key picture's side, in pixels

// Where the key of side `size` puts `label`'s dot, from its top left: the
// gallery figure's own pixel offset of that label, enlarged.
void key_vertex(int n, int label, double size, double &x, double &y);

// The key for n vertices in the square of side `size` at (x, y).
void draw_key(cairo_t *cr, int n, double x, double y, double size);

// The key alone, key_size square, encoded into `out` as PNG, SVG or PDF.
// False, with `reason`, when it cannot be written.
inline const picture_formats key_formats = {picture_format::png, picture_format::svg, picture_format::pdf};

bool encode_key(sink &out, int n, picture_format format, std::string &reason);
