// Trees as graph6 lines, the text form graph tools (networkx, SageMath,
// nauty) read: vertex k of a tree is vertex k - 1 of its graph.
#pragma once

#include "shapes/choice.h"
#include "trees/trees.h"

#include <string>

// One graph6 line, without its LF, of the graph on n vertices with `count`
// edges between labels 1..n.
std::string graph6_of(int n, const edge edges[], int count);

// A line for each tree the choice keeps, in index order, each ending in LF.
std::string graph6_text(int n, const tree_choice &choice);
