// Which trees the explorer shows: the numbers of vertices and the indices it
// takes, a kind of choice (all trees, one shape, one leaf count) with its
// trees and pages, a tree's steps, and an index as an answer writes it. The
// answers, the board and practice all stand on these.
#pragma once

#include "shapes/choice.h"
#include "trees/steps.h"

#include <cstdint>
#include <string>
#include <vector>

// The kinds of choice a page shows: every tree of n, one shape, one leaf count.
enum choice_kind { all_trees = 0, one_shape = 1, one_leaf_count = 2 };

bool known_n(int n);
// One tree may have up to max_tree_vertices, and an index beyond 2^53, which
// the page keeps as decimal text.
bool known_tree(int n, std::uint64_t tree);

// Decimal text naming a tree of n: digits only, below n^(n-2).
bool read_tree_index(int n, const std::string &text, std::uint64_t &tree);

// A tree's index in an answer: a number on the gallery's vertices, a string
// beyond, where JavaScript's numbers are no longer exact.
std::string tree_json(int n, std::uint64_t tree);

// The steps as the export tool makes them: decoding from the sequence,
// encoding from the tree's edges.
pruefer_steps steps_of(int n, std::uint64_t tree, bool encoding);

// The trees of kind `kind` with `value` (a shape's number, a leaf count;
// ignored for all trees) on n vertices; false where n or the choice has no tree.
bool choice_of(int n, int kind, int value, tree_choice &choice);

// The chosen trees in index order; kept for the last choice asked for, so
// that page turns through one choice find them ready.
const std::vector<int> &chosen_list(int n, const tree_choice &choice);

// How many trees the choice holds, and the tree at `place` (0..) among them.
int choice_size(int n, const tree_choice &choice);
int tree_at_place(int n, const tree_choice &choice, int place);
int pages_of(int n, const tree_choice &choice);
