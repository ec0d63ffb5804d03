/*
 * Counts labelled trees by walking through all of them and sets each count beside its formula.
 * Workers take stretches of tree indices and fill tallies of their own, which are added up once
 * all have ended. The shapes found are then sorted by key, and the report is written line by line,
 * with any line whose count and formula disagree also kept in a separate list. Shapes are tallied
 * under a numeric code and get their key and name only for the report, from one example tree each.
 */
#include "counts/report.h"

#include "counts/formulas.h"
#include "shapes/shape_key.h"
#include "shapes/shapes.h"
#include "shapes/symmetry.h"
#include "trees/in_parts.h"
#include "trees/steps.h"
#include "trees/text.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace {
// One slot of the hash table. A code of 0 marks it as free, so a shape's code must never be 0.
struct shape_tally {
    std::uint64_t code = 0;   // 0: an empty slot
    long count = 0;
    int first = 0;            // the lowest tree index of the shape
};

// Ten vertices have 106 shapes: a table of 512 slots, found by the code's
// hash, stays sparse.
constexpr int shape_slots = 512;

// The counts of one worker, or of all of them once added up. leaves is indexed by the number of
// leaves and degree_of_one by the degree of vertex 1.
struct tally {
    long trees = 0;   // the trees that encode back to their own sequence
    long leaves[max_counted_vertices + 1] = {};
    long degree_of_one[max_counted_vertices] = {};
    shape_tally shapes[shape_slots];
};
} // namespace

// Finds the slot holding the code, or the free slot where it belongs; the caller claims a free one
// by writing the code into it. The shift by 55 keeps the top 9 bits of the product, a number from
// 0 to 511. On a collision the search moves to the next slot, wrapping round, and it ends only
// because the table is never full.
static shape_tally &slot_of(tally &t, std::uint64_t code)
{
    unsigned at = static_cast<unsigned>((code * 0x9E3779B97F4A7C15u) >> 55);
    while (t.shapes[at].code != 0 && t.shapes[at].code != code)
        at = (at + 1) % shape_slots;
    return t.shapes[at];
}

// Trees first..last - 1, their sequences walked as an odometer.
static void count_stretch(int n, int first, int last, tally &t)
{
    int seq[max_tree_vertices - 1];
    pruefer_sequence(n, static_cast<std::uint64_t>(first), seq);
    for (int tree_index = first; tree_index < last; ++tree_index) {
        const tree decoded = decode_sequence(n, seq);
        const pruefer_steps back = encode_steps(n, decoded.edges);
        // Encoding the decoded edges must give the sequence back; the comparison adds 1 if it does
        // and 0 if not, so a tree that fails the round trip lowers the total in the report.
        t.trees += std::equal(seq + 1, seq + n - 1, back.sequence + 1);
        int degree[max_tree_vertices + 1] = {};
        count_degrees(decoded.edges, decoded.edge_count, degree);
        // A leaf is a label of degree 1, so counting the ones among labels 1..n gives the number
        // of leaves.
        ++t.leaves[std::count(degree + 1, degree + n + 1, 1)];
        ++t.degree_of_one[degree[1]];
        shape_tally &shape = slot_of(t, shape_code(n, decoded.edges));
        // Indices rise within a stretch and from one stretch of a worker to its next, so the tree
        // that claims the slot is the lowest of its shape for this worker.
        if (shape.code == 0)
            shape = {shape_code(n, decoded.edges), 0, tree_index};
        ++shape.count;
        // Adds one to the sequence: the last place goes up, and a place that passes n returns to 1
        // and carries to the left. On six vertices 1 1 1 6 becomes 1 1 2 1.
        for (int k = n - 2; k >= 1 && ++seq[k] > n; --k)
            seq[k] = 1;
    }
}

// Every tree decoded once, in stretches taken in turn by the workers, and
// the workers' tallies added up.
static tally count_trees(int n, int workers, const std::function<void(long)> &progress)
{
    const int total = tree_count(n);
    const int stretch = 1 << 16;
    // Rounded up so that a short last stretch is counted: 100000000 trees make 1526 stretches of
    // up to 65536.
    const int stretches = (total + stretch - 1) / stretch;
    workers = std::max(1, std::min(workers, stretches));
    // Each worker writes only to its own tally, so counting needs no locks.
    std::vector<tally> tallies(workers);
    std::atomic<int> next{0};
    std::atomic<long> done{0};
    run_in_parts(workers, [&](int worker) {
        // The atomic increment gives each stretch to exactly one worker, and a worker that
        // finishes early simply takes another.
        for (int k; (k = next++) < stretches;) {
            const int first = k * stretch, last = std::min(total, first + stretch);
            count_stretch(n, first, last, tallies[worker]);
            // The atomic += yields the new total. progress runs on the worker threads, so calls
            // may overlap and a smaller total may arrive after a larger one.
            const long so_far = done += last - first;
            if (progress)
                progress(so_far);
        }
    });
    tally sum;
    for (const tally &t : tallies) {
        sum.trees += t.trees;
        for (int k = 0; k <= max_counted_vertices; ++k)
            sum.leaves[k] += t.leaves[k];
        for (int d = 0; d < max_counted_vertices; ++d)
            sum.degree_of_one[d] += t.degree_of_one[d];
        for (const shape_tally &shape : t.shapes) {
            if (shape.code == 0)
                continue;
            // The same shape can lie in different slots in two tallies, since collisions depend on
            // the order of arrival, so it is looked up by code rather than by position.
            shape_tally &into = slot_of(sum, shape.code);
            if (into.code == 0)
                into = {shape.code, 0, shape.first};
            into.count += shape.count;
            // Workers take stretches in no fixed order, so the lowest index of a shape may come
            // from any of them.
            into.first = std::min(into.first, shape.first);
        }
    }
    return sum;
}

namespace {
// A shape as the report lists it: ordered and named by its key.
struct counted_shape {
    shape_key key;
    long count;
    tree first;
    int first_index;
};
} // namespace

// The shapes met, in the shape tables' order.
static std::vector<counted_shape> shapes_in_order(int n, const tally &t)
{
    std::vector<counted_shape> shapes;
    for (const shape_tally &shape : t.shapes) {
        if (shape.code == 0)
            continue;
        // The lowest tree of the shape stands for all of them: its key, its edges and later its
        // symmetries are taken from it.
        const tree first = decode_tree(n, static_cast<std::uint64_t>(shape.first));
        int degree[max_tree_vertices + 1] = {};
        count_degrees(first.edges, first.edge_count, degree);
        shapes.push_back({shape_key_of(n, first, degree), shape.count, first, shape.first});
    }
    // The slots lie in hash order, which means nothing to a reader.
    std::sort(shapes.begin(), shapes.end(),
              [](const counted_shape &a, const counted_shape &b) { return a.key < b.key; });
    return shapes;
}

// The line goes into the text in either case; a mismatch does not stop the report but adds the
// line to differing.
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

// "|Aut| = 2 relabellings keep tree 51's edges 5-1 1-2 2-3 3-4 4-6, the
// identity and (1 4)(2 3)(5 6)": the count, and the first relabelling after
// the identity ("among them (5 6)" where there are more).
static std::string symmetry_line(int n, const counted_shape &shape, long automorphisms)
{
    char edges[8 * max_tree_vertices];
    const std::string tree_edges = std::string(edges, put_edges(edges, shape.first.edges, n - 1));
    // Two relabellings are enough here, the identity and one more to show; the full number comes
    // in as automorphisms.
    const std::vector<relabelling> two = automorphisms_of(n, shape.first.edges, 2);
    std::string line = "    |Aut| = " + str(automorphisms) + (automorphisms == 1 ? " relabelling keeps" : " relabellings keep") +
                       " tree " + str(shape.first_index) + "'s edges " + tree_edges + ", ";
    if (two.size() < 2)
        return line + "the identity alone";
    return line + (automorphisms > 2 ? "among them " : "the identity and ") + cycle_notation(n, two[1]);
}

counts_report counts_report_of(int n, int workers, const std::function<void(long)> &progress)
{
    const tally t = count_trees(n, workers, progress);
    counts_report report;
    const long all = factorial(n);
    report.text = std::string("Labelled trees on ") + number_word(n) +
                  " vertices: each number counted among the trees, then by its formula\n";
    add_line(report, "trees: " + str(t.trees) + " counted; n^(n-2) = " + str(n) + "^" + str(n - 2) + " = " + str(cayley(n)),
             t.trees, cayley(n));

    report.text += "by leaves k: n!/k! * S(n-2, n-k)\n";
    // On two vertices n - 1 is 1, but the single tree has two leaves, so the upper bound is held
    // at 2 or more.
    for (int k = 2; k <= std::max(2, n - 1); ++k) {
        const long formula = trees_with_leaves(n, k);
        add_line(report,
                 "  " + str(k) + " leaves: " + str(t.leaves[k]) + " counted; " + str(all) + "/" + str(factorial(k)) +
                     " * S(" + str(n - 2) + ", " + str(n - k) + ") = " + str(all / factorial(k)) + " * " +
                     str(stirling2(n - 2, n - k)) + " = " + str(formula),
                 t.leaves[k], formula);
    }

    report.text += "by shape: n!/|Aut|\n";
    for (const counted_shape &shape : shapes_in_order(n, t)) {
        // Worked out from the example tree's edges, independently of the tally. A path on six
        // vertices has 2 symmetries, so the formula gives 720 / 2 = 360 trees.
        const long automorphisms = automorphism_count(n, shape.first.edges);
        const long formula = trees_of_symmetry(n, automorphisms);
        add_line(report,
                 "  " + name_of(shape.key) + ": " + str(shape.count) + " counted; " + str(all) + "/" +
                     str(automorphisms) + " = " + str(formula),
                 shape.count, formula);
        report.text += symmetry_line(n, shape, automorphisms) + "\n";
    }

    report.text += "by the degree d of vertex 1: C(n-2, d-1) * (n-1)^(n-d-1)\n";
    // Vertex 1 can have any degree from 1 to n - 1. On six vertices d = 1 gives C(4, 0) * 5^4 =
    // 625, and d = 5 gives C(4, 4) * 5^0 = 1, the star centred on it.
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
    // For the path on six vertices this reads "360 = 720/2".
    return std::to_string(trees_of_shape(n, shape)) + " = " + std::to_string(factorial(n)) + "/" +
           std::to_string(shape_automorphisms(n, shape));
}
