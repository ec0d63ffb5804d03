// The catalogue: one CSV row per tree, for a spreadsheet, grep, Python or R.
#pragma once

#include <string>

// The header and one row for each tree on `vertices` vertices, in index
// order, each line ending in LF.
std::string catalogue_text(int vertices);

// Writes the catalogue of the trees on `vertices` vertices to `path`, or through stdio to standard output when
// `path` is "-". A file appears under its name only once complete. False,
// with `reason`, when it cannot be written.
bool write_catalogue(int vertices, const std::string &path, std::string &reason);
