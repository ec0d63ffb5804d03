// A choice of trees by shape or number of leaves, as --shape and --leaves
// make it, and the trees it keeps.
#pragma once

#include <string>
#include <vector>

struct tree_choice {
    int shape = -1;   // -1: any shape
    int leaves = 0;   // 0: any number
};

bool any_tree(const tree_choice &choice);

// Whether the tree at `tree_index` on n vertices is one the choice keeps.
bool chosen(int n, int tree_index, const tree_choice &choice);

// The kept trees' indices, in index order.
std::vector<int> chosen_trees(int n, const tree_choice &choice);

// The shape on n vertices named `name`, or -1.
int shape_named(int n, const std::string &name);

// "path, star, double star, ...": every shape's name, for messages.
std::string shape_names(int n);

// The chosen trees in the plural, for titles: "trees", "paths",
// "spiders 3-1-1", "trees with five leaves", "double stars with four
// leaves".
std::string choice_words(int n, const tree_choice &choice);

// The fewest and most leaves a tree on n vertices has.
int fewest_leaves(int n);
int most_leaves(int n);
