// The gallery's ring of vertex labels drawn large with cairo: the same
// polygon as each gallery figure, for the explanation's panels and the key.
#pragma once

#include <cairo.h>

// Where the gallery's figure puts `label` relative to the cell centre, in
// window pixels (y down): label 4 of six at (-15, -1).
void gallery_vertex_offset(int n, int label, int &dx, int &dy);

// A black dot of radius `dot` at (x, y) with `label` written just outside
// the ring, on the line from the ring's centre (cx, cy) through the dot.
void draw_labelled_dot(cairo_t *cr, double cx, double cy, double x, double y, double dot, double font_size,
                       int label);
