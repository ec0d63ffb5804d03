// A tree's record: its row of the catalogue (one CSV row a tree, for a
// spreadsheet, grep, Python or R) and the same fields by name for one tree.
// The columns are one table in record.cpp, a name and how each is written,
// from which the header, the rows and the fields are all made. Text only,
// built on trees/ and shapes/; where the text goes is the caller's choice.
#pragma once

#include <cstdint>
#include <string>

constexpr int record_field_count = 12;

// The columns' names, in order, from the one table of columns in
// record.cpp: "index", "pruefer", "edges", ... "x", "y".
extern const char *const *const record_field_names;

// The longest row, on eight vertices, is under 120 characters.
constexpr int record_row_room = 256;

// The tree's row at `at`, its fields joined by commas, without the line's
// end; returns the end. No field holds a comma, a quote or a line break, so
// none needs quoting.
char *put_record_row(int n, int tree_index, char *at);

struct tree_record {
    std::string fields[record_field_count];   // in the order of the names
};

// The fields of the tree of index `tree_index` on n vertices: its row,
// split. Beyond eight vertices (up to max_tree_vertices) the colour, page,
// row, column, x and y are empty.
tree_record record_of(int n, std::uint64_t tree_index);
