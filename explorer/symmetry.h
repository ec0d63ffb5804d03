// Why a shape has n!/|Aut| labelled trees, shown: the relabellings of its
// first tree that keep its edges, in cycle notation, and two labelled trees
// of the shape with the relabelling that takes one to the other.
#pragma once

#include "trees/trees.h"

#include <string>

// A relabelling that takes the edges of `from` to those of `to` (two trees
// on the same n vertices, n up to eight), image[1..n]; false when their
// shapes differ.
bool relabelling_between(int n, const edge from[], const edge to[], int image[]);

// {"name", "aut", "said", "relabellings": [...], "more", "first", "other",
// "between", "between_said"}; each tree {"index", "sequence", "layout"}.
// "" for no such shape.
std::string symmetry_answer(int n, int shape);
