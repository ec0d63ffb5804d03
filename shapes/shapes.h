// The unlabelled trees on n vertices (1, 1, 2, 3, 6, 11, 23 for n = 2..8):
// the shapes every labelled tree is one of, named by the user guide's rules and
// numbered in the order of its tables. Built on trees/ alone.
#pragma once

#include "trees/trees.h"

#include <string>

int shape_count(int n);

// A name no other shape on n vertices shares: "path", "star",
// "spider 3-1-1", "caterpillar 3-2-3", ...
const char *shape_name(int n, int shape);

// The lowest tree index of that shape, and how many trees have it.
int first_tree_of_shape(int n, int shape);
int trees_of_shape(int n, int shape);

// The place of a tree's shape among the shapes on n vertices.
int shape_of_tree(int n, int tree_index);

// The name of the shape of the tree on n vertices (up to
// max_tree_vertices) with these n - 1 edges, by the same rules: for one
// tree on more vertices than any table holds.
std::string tree_shape_name(int n, const edge edges[]);

inline const char *shape_name(int shape)
{
    return shape_name(window_vertices, shape);
}
inline int first_tree_of_shape(int shape)
{
    return first_tree_of_shape(window_vertices, shape);
}
