// How symmetric a shape is: the size of its automorphism group, the
// relabellings of its vertices that keep its edge set. The n! relabellings
// of one labelled tree give each tree of its shape |Aut| times, so a shape
// has n!/|Aut| labelled trees.
#pragma once

#include "trees/trees.h"

// |Aut| of the tree with `count` = n - 1 edges on labels 1..n, from its
// centre: a rooted tree's group is its subtrees' groups times m! for every m
// equal subtrees under one vertex; two equal halves about a central edge
// double it.
long automorphism_count(int n, const edge edges[]);

// |Aut| of shape `shape` on n vertices (that of its first tree).
long shape_automorphisms(int n, int shape);
