// Telling the unlabelled trees apart: a key that two labelled trees share
// exactly when they have the same shape, ordered as the shape tables list
// them, and the name made from it.
#pragma once

#include "shapes/shapes.h"

#include <array>
#include <cstdint>
#include <string>

// Kinds in table order; the values after the kind order shapes of one kind.
enum shape_kind { kind_path, kind_star, kind_double_star, kind_spider, kind_caterpillar, kind_other };

using shape_key = std::array<int, 2 * max_tree_vertices + 2>;   // [0] the kind, then its values

shape_key shape_key_of(int n, const tree &t, const int degree[max_tree_vertices + 1]);

std::string name_of(const shape_key &key);

// The place of a tree's shape among the shapes on n vertices, from the
// table of every tree's key.
int shape_of_tree(int n, int tree_index);

// A number two trees on n vertices (up to max_tree_vertices) share exactly
// when they have the same shape, much quicker to make than the key: the
// tree hung from its centre as nested brackets in bits, children in order.
// For counting every tree of ten vertices; the key still names and orders.
std::uint64_t shape_code(int n, const edge edges[]);
