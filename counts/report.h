// The report of the counts of labelled trees on n vertices: each number
// counted among the trees beside the value of the formula that explains it.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Counting looks at every one of the n^(n-2) trees; ten vertices' 10^8
// take a few seconds on many cores, and every count fits a long.
constexpr int max_counted_vertices = 10;

struct counts_report {
    std::string text;                  // lines ending in LF
    std::vector<std::string> differing;   // the lines whose two numbers differ
};

// Counted, for n = 2..max_counted_vertices: the decoded trees whose edges
// encode back to their own sequence (so that no two sequences share a
// tree), their leaves from their degrees, their shapes by the shape code,
// vertex 1's degree. Each shape's line is followed by one giving |Aut| and
// a relabelling that keeps its first tree's edges. The trees are counted
// in stretches on `workers` threads; `progress`, when given, is called from
// any of them with the number of trees counted so far.
counts_report counts_report_of(int n, int workers = 1, const std::function<void(long)> &progress = nullptr);

// A shape's labelled trees beside n!/|Aut|, as its drawings are captioned:
// "360 = 720/2" for the path on six vertices.
std::string shape_count_text(int n, int shape);
