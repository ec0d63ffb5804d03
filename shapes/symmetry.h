// How symmetric a shape is: the size of its automorphism group, the
// relabellings of its vertices that keep its edge set. The n! relabellings
// of one labelled tree give each tree of its shape |Aut| times, so a shape
// has n!/|Aut| labelled trees.
#pragma once

#include "trees/trees.h"

#include <string>
#include <vector>

// |Aut| of the tree with `count` = n - 1 edges on labels 1..n, from its
// centre: a rooted tree's group is its subtrees' groups times m! for every m
// equal subtrees under one vertex; two equal halves about a central edge
// double it.
long automorphism_count(int n, const edge edges[]);

// |Aut| of shape `shape` on n vertices (that of its first tree).
long shape_automorphisms(int n, int shape);

// A relabelling of 1..n: image[v] is the label v goes to; image[0] unused.
struct relabelling {
    int image[max_tree_vertices + 1];
};

// The relabellings that keep the tree's edge set, the identity first and
// the rest in increasing order of (image[1], image[2], ...); at most
// `limit` of them, since a star on n vertices has (n - 1)! of them.
std::vector<relabelling> automorphisms_of(int n, const edge edges[], long limit);

// The automorphisms of shape `shape`'s first tree on n = 2..8 vertices,
// every one of them (at most 7! = 5040, the star's on eight).
std::vector<relabelling> shape_relabellings(int n, int shape);

// In cycle notation, fixed labels left out: "(1 6)(2 5)(3 4)"; "the
// identity" when every label is fixed.
std::string cycle_notation(int n, const relabelling &r);
