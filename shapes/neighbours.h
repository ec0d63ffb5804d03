// A tree's neighbours by label, and its centre: what telling shapes apart,
// counting their symmetries and drawing them all start from.
#pragma once

#include "trees/trees.h"

struct neighbours {
    int count[max_tree_vertices + 1];
    int next[max_tree_vertices + 1][max_tree_vertices - 1];
};

neighbours neighbours_of(int n, const edge edges[]);

// The neighbour of `at` that is not `previous`, along a stretch of degree 2.
inline int onward(const neighbours &a, int at, int previous)
{
    return a.next[at][0] == previous ? a.next[at][1] : a.next[at][0];
}

// Edges from `centre` to the leaf that ends the leg starting with `first`,
// through vertices of degree 2 only.
int leg_length(const neighbours &a, int centre, int first);

// A caterpillar's spine, the vertices that are not leaves, in order from
// the end with the lower label: their labels into spine[]; returns how many.
int caterpillar_spine(int n, const neighbours &a, int spine[max_tree_vertices]);

// The centre: leaves stripped round by round until one vertex, or two
// joined ones, are left. Their labels go to centres[0..]; returns 1 or 2.
int tree_centres(int n, const neighbours &a, int centres[2]);
