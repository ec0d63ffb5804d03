// A tree's neighbours by label, and its centre: what telling shapes apart,
// counting their symmetries and drawing them all start from.
#pragma once

#include "trees/trees.h"

struct neighbours {
    int count[max_vertices + 1];
    int next[max_vertices + 1][max_vertices - 1];
};

neighbours neighbours_of(int n, const edge edges[]);

// The centre: leaves stripped round by round until one vertex, or two
// joined ones, are left. Their labels go to centres[0..]; returns 1 or 2.
int tree_centres(int n, const neighbours &a, int centres[2]);
