// What the pictures drawn with cairo share: their one font and the two ways
// of centring a line of text, and the gallery's ring of labelled vertices
// drawn large (the same polygon as each gallery figure) for the explanation's
// panels, the key and the shapes.
#pragma once

#include <cairo.h>

#include <string>

// The pictures' one face: sans-serif at `size`, bold or not.
void set_font(cairo_t *cr, double size, bool bold);

// `text` with its ink centred on x, its baseline at y.
void show_ink_centred(cairo_t *cr, const std::string &text, double x, double y);

// `text` with its advance centred on x (the same place for texts of one
// width whatever their ink), its baseline at y.
void show_advance_centred(cairo_t *cr, const std::string &text, double x, double y);

// Where the gallery's figure puts `label` relative to the cell centre, in
// window pixels (y down): label 4 of six at (-15, -1).
void gallery_vertex_offset(int n, int label, int &dx, int &dy);

// A black dot of radius `dot` at (x, y) with `label` written just outside
// the ring, on the line from the ring's centre (cx, cy) through the dot.
void draw_labelled_dot(cairo_t *cr, double cx, double cy, double x, double y, double dot, double font_size,
                       int label);
