// Whether two names an export is asked to write lead to one place, so that
// the second would replace or mix with the first: the same name, two names
// of one file (a link, /dev/stdout beside "-"), or one file yet to be made
// named two ways ("page-1.png" and "./page-1.png").
#pragma once

#include <string>

// "-" is standard output, wherever that leads.
bool same_destination(const std::string &a, const std::string &b);
