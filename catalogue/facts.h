// What a reader asks about one tree, all worked out from its decoded edges.
#pragma once

#include "trees/trees.h"

struct tree_facts {
    tree decoded;
    int pruefer[max_tree_vertices - 1];   // positions 1..n-2
    int degree[max_tree_vertices + 1];    // by label 1..n
    int shape;                       // 0..shape_count(n) - 1
};

tree_facts facts_of(int n, int tree_index);

inline tree_facts facts_of(int tree_index)
{
    return facts_of(window_vertices, tree_index);
}
