#include "counts/report.h"

#include "counts/formulas.h"
#include "shapes/shapes.h"
#include "shapes/symmetry.h"
#include "trees/text.h"

#include <algorithm>
#include <cstdint>

namespace {
struct tally {
    long distinct = 0;
    long leaves[max_vertices + 1] = {};
    long degree_of_one[max_vertices] = {};
    long shapes[32] = {};
};
} // namespace

// Every tree decoded once; two trees with one edge set would show as fewer
// distinct sets than sequences.
static tally count_trees(int n)
{
    tally t;
    std::vector<std::uint32_t> sets;
    sets.reserve(tree_count(n));
    for (int tree_index = 0; tree_index < tree_count(n); ++tree_index) {
        const tree decoded = decode_tree(n, tree_index);
        int degree[max_vertices + 1] = {};
        count_degrees(decoded.edges, decoded.edge_count, degree);
        std::uint32_t set = 0;   // a bit for each of the 28 pairs of eight vertices
        for (int k = 0; k < decoded.edge_count; ++k) {
            const int a = std::min(decoded.edges[k].from, decoded.edges[k].to) - 1;
            const int b = std::max(decoded.edges[k].from, decoded.edges[k].to) - 1;
            set |= std::uint32_t(1) << (b * (b - 1) / 2 + a);
        }
        sets.push_back(set);
        ++t.leaves[std::count(degree + 1, degree + n + 1, 1)];
        ++t.degree_of_one[degree[1]];
        ++t.shapes[shape_of_tree(n, tree_index)];
    }
    std::sort(sets.begin(), sets.end());
    t.distinct = std::unique(sets.begin(), sets.end()) - sets.begin();
    return t;
}

static void add_line(counts_report &report, const std::string &line, long counted, long formula)
{
    report.text += line + "\n";
    if (counted != formula)
        report.differing.push_back(line);
}

static std::string str(long value)
{
    return std::to_string(value);
}

counts_report counts_report_of(int n)
{
    const tally t = count_trees(n);
    counts_report report;
    const long all = factorial(n);
    report.text = std::string("Labelled trees on ") + number_word(n) +
                  " vertices: each number counted among the trees, then by its formula\n";
    add_line(report, "trees: " + str(t.distinct) + " counted; n^(n-2) = " + str(n) + "^" + str(n - 2) + " = " + str(cayley(n)),
             t.distinct, cayley(n));

    report.text += "by leaves k: n!/k! * S(n-2, n-k)\n";
    for (int k = 2; k <= std::max(2, n - 1); ++k) {
        const long formula = trees_with_leaves(n, k);
        add_line(report,
                 "  " + str(k) + " leaves: " + str(t.leaves[k]) + " counted; " + str(all) + "/" + str(factorial(k)) +
                     " * S(" + str(n - 2) + ", " + str(n - k) + ") = " + str(all / factorial(k)) + " * " +
                     str(stirling2(n - 2, n - k)) + " = " + str(formula),
                 t.leaves[k], formula);
    }

    report.text += "by shape: n!/|Aut|\n";
    for (int shape = 0; shape < shape_count(n); ++shape) {
        const long automorphisms = shape_automorphisms(n, shape);
        const long formula = trees_of_symmetry(n, automorphisms);
        add_line(report,
                 std::string("  ") + shape_name(n, shape) + ": " + str(t.shapes[shape]) + " counted; " + str(all) + "/" +
                     str(automorphisms) + " = " + str(formula),
                 t.shapes[shape], formula);
    }

    report.text += "by the degree d of vertex 1: C(n-2, d-1) * (n-1)^(n-d-1)\n";
    for (int d = 1; d <= n - 1; ++d) {
        const long formula = trees_with_degree_of_one(n, d);
        add_line(report,
                 "  d = " + str(d) + ": " + str(t.degree_of_one[d]) + " counted; C(" + str(n - 2) + ", " + str(d - 1) +
                     ") * " + str(n - 1) + "^" + str(n - d - 1) + " = " + str(binomial(n - 2, d - 1)) + " * " +
                     str(power(n - 1, n - d - 1)) + " = " + str(formula),
                 t.degree_of_one[d], formula);
    }
    return report;
}

std::string shape_count_text(int n, int shape)
{
    return std::to_string(trees_of_shape(n, shape)) + " = " + std::to_string(factorial(n)) + "/" +
           std::to_string(shape_automorphisms(n, shape));
}
