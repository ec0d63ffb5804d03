// The board a tree is built on by hand: n labelled vertices on a ring, and
// the edges chosen so far, in the order made. Choosing a pair joins it, or
// parts it when joined already; a pair that would close a cycle is refused
// and the cycle named. Kept in the address as "build=1-3,2-3,3-4".
#pragma once

#include "trees/trees.h"

#include <string>
#include <vector>

struct board {
    int n = 0;
    std::vector<edge> edges;   // in the order made
};

// What choosing a then b does to the board: joins, parts, or (returned
// false, the board unchanged) refuses with the sentence naming the cycle,
// "1-3 would close the cycle 1-2-3-1". `said` tells what happened.
bool choose_pair(board &b, int from, int to, std::string &said);

// The board of an address's "build" text on n vertices (2..16): each pair
// chosen in turn, as if a user had chosen it; what cannot be read or is
// refused is dropped, and said in `dropped`.
board board_of(int n, const std::string &build, std::string &dropped);

// "1-3,2-3,3-4": the board's edges as the address keeps them.
std::string build_text(const board &b);

// "4 edges in 2 parts: join the parts", or what the tree is when its n - 1
// edges make one.
std::string board_sentence(const board &b);

// Whether the board holds a whole tree.
bool board_is_tree(const board &b);

// The page's answer for the board: {"n", "build", "edges", "dots",
// "width", "height", "said", "tree": null or {"index", "sequence",
// "shape", "said"}}.
std::string board_answer(int n, const std::string &build);

// The answer after choosing a then b: {"build", "said", "refused"}.
std::string board_choice_answer(int n, const std::string &build, int from, int to);
