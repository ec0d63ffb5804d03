// Trees as text: an edge ("3-1"), a list of numbers ("3 3 4 4") and a count
// in words, as the catalogue, the titles, the explanations and the tools'
// messages write them.
#pragma once

#include "trees/trees.h"

#include <string>

// "no", "one", ... "sixteen": a count from 0 to max_tree_vertices in words,
// as the titles and the report write it.
const char *number_word(int n);

// "3-1": the edge from 3 to 1, at `at`; returns the end.
char *put_edge(char *at, const edge &e);

// The same as a string.
std::string edge_text(const edge &e);

// Numbers joined by single spaces, values[0..count-1]: "3 3 4 4", nothing
// for count 0. Writes at `at` and returns the end; the one number-list
// writer, fast enough for the 262,144 rows of eight vertices.
char *put_numbers(char *at, const int values[], int count);
char *put_number(char *at, int value);

// The same as a string, values[from..to]: "" when from > to.
std::string spaced_numbers(const int values[], int from, int to);

// Edges joined by single spaces: "1-3 2-3 3-4".
char *put_edges(char *at, const edge edges[], int count);

// How the index of seq[1..n-2] gives the sequence: "9999 = 41103 in base
// 7; each digit + 1: 5 2 2 1 4", the digits padded to n - 2 and those above
// nine written a..f.
std::string index_digits_text(int n, const int seq[]);
