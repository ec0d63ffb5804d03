// The catalogue of all trees on n vertices as CSV text.
#pragma once

#include "shapes/choice.h"

#include <string>

// The header and one row for each tree on `vertices` vertices, in index
// order, each line ending in LF.
std::string catalogue_text(int vertices);

// The same with only the rows of the trees `choice` keeps.
std::string catalogue_text(int vertices, const tree_choice &choice);
