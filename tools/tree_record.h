// One tree's fields as the catalogue writes them, by the catalogue's column
// names, for the explanation's text.
#pragma once

#include <string>

constexpr int record_field_count = 12;

// "index", "pruefer", "edges", "leaves", "colour", "degrees", "shape",
// "page", "row", "column", "x", "y".
extern const char *const record_field_names[record_field_count];

struct tree_record {
    std::string fields[record_field_count];   // in the order of the names
};

// The fields of the tree of index `tree_index` on n vertices.
tree_record record_of(int n, int tree_index);
