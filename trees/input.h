// Reading a Pruefer sequence or a tree's edge list as a person types it on
// the command line, for the step-by-step explanation.
#pragma once

#include "trees/steps.h"

#include <string>

// What is wrong with the text: a message and the piece of the text it names,
// for the tool's "message 'piece'" line.
struct input_fault {
    std::string what, piece;
};

// "3,3,4,4", "3 3 4 4" or "3, 3, 4, 4": numbers separated by a comma or by
// spaces, n being their count plus two (2..most) and each number 1..n; "" is
// the tree on two vertices. Spaces around the numbers do not matter; a comma
// must stand between two numbers. seq has room for most - 1 entries. False,
// with `fault`, otherwise.
bool read_sequence(const std::string &text, int &n, int seq[], input_fault &fault, int most = max_vertices);

// "1-3 2-3 3-4 5-4 4-6" as in the catalogue, or with commas ("1-3, 2-3"):
// n - 1 edges (1..most - 1) on the labels 1..n, in any order and either
// direction, forming a tree. False, with `fault`, otherwise.
bool read_edges(const std::string &text, int &n, edge edges[], input_fault &fault, int most = max_vertices);
