// The report of the counts of labelled trees on n vertices: each number
// counted among the trees beside the value of the formula that explains it.
#pragma once

#include <string>
#include <vector>

struct counts_report {
    std::string text;                  // lines ending in LF
    std::vector<std::string> differing;   // the lines whose two numbers differ
};

// Counted: distinct edge sets among the decoded trees, their leaves from
// their degrees, their shapes from the shape table, vertex 1's degree.
counts_report counts_report_of(int n);

// A shape's labelled trees beside n!/|Aut|, as its drawings are captioned:
// "360 = 720/2" for the path on six vertices.
std::string shape_count_text(int n, int shape);
