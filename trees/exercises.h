// Exercises drawn by a seed: the same seed gives the same trees on every
// machine, so that a sheet or a class's link can be made again.
#pragma once

#include <cstdint>
#include <vector>

// The next number of the sequence a seed starts (splitmix64); `state`
// moves on.
std::uint64_t next_random(std::uint64_t &state);

// `count` tree indices drawn uniformly and independently from the n^(n-2)
// trees on n vertices (n up to max_tree_vertices) by `seed`.
std::vector<std::uint64_t> exercise_trees(int n, int count, std::uint64_t seed);
