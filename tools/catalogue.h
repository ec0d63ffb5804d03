// The catalogue: one CSV row per tree, for a spreadsheet, grep, Python or R.
#pragma once

#include <string>

// The header and the 1296 rows, in index order, each line ending in LF.
std::string catalogue_text();

// Writes the catalogue to `path`, or through stdio to standard output when
// `path` is "-". A file appears under its name only once complete. False,
// with `reason`, when it cannot be written.
bool write_catalogue(const std::string &path, std::string &reason);
