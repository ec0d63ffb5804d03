// One tree's figure: n dots on a small ring around the cell centre, then the
// n - 1 edges over them in the colour of its leaf count.
#pragma once

#include "trees/trees.h"

// Vertex positions of the figure being drawn, by label 1..n; one copy per
// thread, so that pages can be drawn side by side (__thread for the reason
// raster.h gives).
extern __thread int vx[max_vertices + 1], vy[max_vertices + 1];

// The angle of `label` (1..n) on the ring of n, counter-clockwise from the
// right: (label - 1) * 6.28318 / n, a hair under a full turn's share.
double vertex_angle(int n, int label);

// Where the figure centred on (cx, cy) puts `label`: 15 pixels out at its
// angle, truncated.
void vertex_position(int n, int label, int cx, int cy, int &x, int &y);

// n dots on a circle around (cx, cy), then the n - 1 edges over them.
void draw_tree_figure(int n, int tree_index, int cx, int cy);

inline void draw_tree_figure(int tree_index, int cx, int cy)
{
    draw_tree_figure(window_vertices, tree_index, cx, cy);
}
