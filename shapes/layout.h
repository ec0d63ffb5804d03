// A drawing of a shape that shows what it is: no two edges crossing, a path
// as a straight line, a star as spokes, a spider's legs as straight rays
// from its branch vertex, a caterpillar's spine straight with its leaves off
// it, anything else hung from its centre. Coordinates only; no drawing.
#pragma once

#include "trees/trees.h"

// Vertices 1..n numbered by the layout itself (not the labels of the tree it
// was made from), at (x[v], y[v]) with y downwards, neighbours about one unit
// apart; the n - 1 edges between them.
struct shape_layout {
    int n;
    double x[max_tree_vertices + 1], y[max_tree_vertices + 1];
    edge edges[max_tree_vertices - 1];
    int label[max_tree_vertices + 1];   // the tree's label of layout vertex v
};

// The layout of the tree with edges `edges` on labels 1..n, by its kind.
shape_layout layout_of(int n, const edge edges[]);

// The layout of shape `shape` on n vertices.
shape_layout shape_layout_of(int n, int shape);
