// The smallest-leaf rule one step at a time, both ways: a Pruefer sequence
// decoded into a tree's edges, and a tree's edges encoded into its sequence,
// for trees on 2 to 16 vertices. Both ways remove the same leaves in the same
// order, so both give the same record.
#pragma once

#include "trees/trees.h"

#include <string>

struct pruefer_steps {
    int n = 0;                             // the vertices are 1..n
    int sequence[max_tree_vertices - 1] = {};   // positions 1..n-2
    edge edges[max_tree_vertices - 1] = {};     // edges[k - 1] is found in step k of n - 1
};

// The steps of decoding seq[1..n-2] (each 1..n): step k < n - 1 joins the
// smallest leaf not among seq[k..n-2] to seq[k]; step n - 1 joins the two
// vertices left, smaller first.
pruefer_steps decode_steps(int n, const int seq[]);

// The steps of encoding the tree on 1..n whose n - 1 edges are given, in any
// order and either direction: step k < n - 1 removes the smallest leaf and
// writes down its neighbour; step n - 1 is the edge between the two left.
// The edges must form a tree (see tree_fault).
pruefer_steps encode_steps(int n, const edge edges[]);

// Why n - 1 edges on labels 1..n are not a tree, or "" when they are one:
// "repeated edge 3-1", "edge 3-3 joins 3 to itself", "vertex 4 is on no
// edge", "edge 3-1 closes a cycle". Labels must already lie in 1..n.
std::string tree_fault(int n, const edge edges[]);

