// The shapes' symmetries and drawings, the counting formulas and graph6,
// each against values known from elsewhere and against the trees
// themselves, so that a wrong formula and a wrong enumeration cannot agree.
#include "catalogue/graph6.h"
#include "counts/formulas.h"
#include "counts/report.h"
#include "shapes/choice.h"
#include "shapes/layout.h"
#include "shapes/shape_key.h"
#include "shapes/shapes.h"
#include "shapes/symmetry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// Known values: Stirling numbers of the second kind (rows 0..6), binomials,
// factorials.
TEST(CountFormulasTest, KnownValues)
{
    const long stirling[7][7] = {
        {1, 0, 0, 0, 0, 0, 0},     {0, 1, 0, 0, 0, 0, 0},      {0, 1, 1, 0, 0, 0, 0},
        {0, 1, 3, 1, 0, 0, 0},     {0, 1, 7, 6, 1, 0, 0},      {0, 1, 15, 25, 10, 1, 0},
        {0, 1, 31, 90, 65, 15, 1},
    };
    for (int n = 0; n <= 6; ++n)
        for (int k = 0; k <= 6; ++k)
            EXPECT_EQ(stirling2(n, k), stirling[n][k]) << "S(" << n << ", " << k << ")";
    EXPECT_EQ(binomial(6, 0), 1);
    EXPECT_EQ(binomial(6, 2), 15);
    EXPECT_EQ(binomial(6, 3), 20);
    EXPECT_EQ(binomial(4, 5), 0);
    EXPECT_EQ(factorial(0), 1);
    EXPECT_EQ(factorial(8), 40320);
    const long cayley_values[] = {0, 1, 1, 3, 16, 125, 1296, 16807, 262144};
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(cayley(n), cayley_values[n]) << n;
}

// Six vertices by hand, from the README's table of leaves and from the
// sequences: vertex 1 of degree d appears d - 1 times in four places.
TEST(CountFormulasTest, SixVerticesByHand)
{
    const long leaves[] = {360, 720, 210, 6};   // k = 2..5
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(trees_with_leaves(6, k), leaves[k - 2]) << k << " leaves";
    EXPECT_EQ(trees_with_leaves(6, 6), 0);
    EXPECT_EQ(trees_with_leaves(6, 1), 0);
    const long degree[] = {625, 500, 150, 20, 1};   // d = 1..5
    for (int d = 1; d <= 5; ++d)
        EXPECT_EQ(trees_with_degree_of_one(6, d), degree[d - 1]) << "degree " << d;
    EXPECT_EQ(trees_with_degree_of_one(6, 6), 0);
    EXPECT_EQ(trees_with_leaves(2, 2), 1);
    EXPECT_EQ(trees_with_degree_of_one(2, 1), 1);
}

// By brute force: the relabellings of 1..n that keep the edge set.
long relabellings_keeping(int n, const tree &t)
{
    bool joined[max_vertices + 1][max_vertices + 1] = {};
    for (int k = 0; k < t.edge_count; ++k)
        joined[t.edges[k].from][t.edges[k].to] = joined[t.edges[k].to][t.edges[k].from] = true;
    int p[max_vertices + 1];
    for (int v = 0; v <= n; ++v)
        p[v] = v;
    long count = 0;
    do {
        bool kept = true;
        for (int k = 0; k < t.edge_count && kept; ++k)
            kept = joined[p[t.edges[k].from]][p[t.edges[k].to]];
        count += kept;
    } while (std::next_permutation(p + 1, p + n + 1));
    return count;
}

// The six shapes of six vertices have 2, 120, 8, 6, 2, 2 symmetries; on
// every n each shape's count from the centre equals the brute-force count,
// and n!/|Aut| is the number of its trees in the table.
TEST(ShapeSymmetryTest, AutomorphismsOfEveryShape)
{
    const long six[] = {2, 120, 8, 6, 2, 2};
    ASSERT_EQ(shape_count(6), 6);
    for (int shape = 0; shape < 6; ++shape)
        EXPECT_EQ(shape_automorphisms(6, shape), six[shape]) << shape_name(6, shape);
    for (int n = min_vertices; n <= max_vertices; ++n) {
        long total = 0;
        for (int shape = 0; shape < shape_count(n); ++shape) {
            SCOPED_TRACE(std::to_string(n) + " vertices, " + shape_name(n, shape));
            const tree t = decode_tree(n, first_tree_of_shape(n, shape));
            const long automorphisms = shape_automorphisms(n, shape);
            EXPECT_EQ(automorphisms, relabellings_keeping(n, t));
            EXPECT_EQ(trees_of_symmetry(n, automorphisms), trees_of_shape(n, shape));
            total += trees_of_symmetry(n, automorphisms);
        }
        EXPECT_EQ(total, cayley(n)) << n << " vertices";
    }
}

// Every shape's first tree on 2 to 8 vertices: the relabellings listed are
// all different, each keeps the edge set, the identity comes first, and
// there are as many as the brute-force count finds.
TEST(ShapeSymmetryTest, ListedRelabellingsKeepTheEdges)
{
    for (int n = min_vertices; n <= max_vertices; ++n)
        for (int shape = 0; shape < shape_count(n); ++shape) {
            SCOPED_TRACE(std::to_string(n) + " vertices, " + shape_name(n, shape));
            const tree t = decode_tree(n, first_tree_of_shape(n, shape));
            std::set<std::pair<int, int>> edges;
            for (int k = 0; k < t.edge_count; ++k)
                edges.insert({std::min(t.edges[k].from, t.edges[k].to), std::max(t.edges[k].from, t.edges[k].to)});
            const std::vector<relabelling> listed = shape_relabellings(n, shape);
            ASSERT_EQ(static_cast<long>(listed.size()), relabellings_keeping(n, t));
            ASSERT_FALSE(listed.empty());
            EXPECT_EQ(cycle_notation(n, listed[0]), "the identity");
            std::set<std::vector<int>> different;
            for (const relabelling &r : listed) {
                different.insert(std::vector<int>(r.image + 1, r.image + n + 1));
                for (const auto &e : edges) {
                    const int a = r.image[e.first], b = r.image[e.second];
                    EXPECT_TRUE(edges.count({std::min(a, b), std::max(a, b)})) << cycle_notation(n, r);
                }
            }
            EXPECT_EQ(different.size(), listed.size());
        }
}

// Relabellings in cycle notation, the path drawn 1-2-3-4-5-6 among them.
TEST(ShapeSymmetryTest, CycleNotation)
{
    const edge path[] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
    const std::vector<relabelling> both = automorphisms_of(6, path, 10);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(cycle_notation(6, both[0]), "the identity");
    EXPECT_EQ(cycle_notation(6, both[1]), "(1 6)(2 5)(3 4)");
    const edge star[] = {{1, 2}, {1, 3}, {1, 4}};
    const std::vector<relabelling> some = automorphisms_of(4, star, 4);
    ASSERT_EQ(some.size(), 4u);   // of 3! = 6, cut at the limit
    const char *const expected[] = {"the identity", "(3 4)", "(2 3)", "(2 3 4)"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(cycle_notation(4, some[k]), expected[k]);
}

// The shape code tells shapes apart exactly as the table does, on every
// tree of 2 to 7 vertices and every 7th of eight; and one tree beyond the
// gallery is named by the same rules.
TEST(ShapeCodeTest, SameCodeExactlyForSameShape)
{
    for (int n = min_vertices; n <= max_vertices; ++n) {
        std::map<std::uint64_t, int> shape_of_code;
        std::map<int, std::uint64_t> code_of_shape;
        for (int index = 0; index < tree_count(n); index += n == 8 ? 7 : 1) {
            const tree t = decode_tree(n, index);
            const std::uint64_t code = shape_code(n, t.edges);
            const int shape = shape_of_tree(n, index);
            const auto known = shape_of_code.insert({code, shape});
            ASSERT_EQ(known.first->second, shape) << n << " vertices, tree " << index;
            const auto same = code_of_shape.insert({shape, code});
            ASSERT_EQ(same.first->second, code) << n << " vertices, tree " << index;
            if (index % 97 == 0) {
                EXPECT_EQ(tree_shape_name(n, t.edges), shape_name(n, shape));
            }
        }
        EXPECT_EQ(static_cast<int>(code_of_shape.size()), shape_count(n));
    }
    // Sixteen vertices: a path, a star, a double star read from their edges.
    edge path[15], star[15], double_star[15];
    for (int k = 0; k < 15; ++k) {
        path[k] = {k + 1, k + 2};
        star[k] = {1, k + 2};
        double_star[k] = k < 7 ? edge{1, k + 3} : edge{2, k + 3};
    }
    double_star[14] = {1, 2};
    EXPECT_EQ(tree_shape_name(16, path), "path");
    EXPECT_EQ(tree_shape_name(16, star), "star");
    EXPECT_EQ(tree_shape_name(16, double_star), "double star");
    EXPECT_NE(shape_code(16, path), shape_code(16, star));
}

// The report pairs equal numbers on every line for every n, and has a line
// for each leaf count, shape and degree.
TEST(CountsReportTest, EveryLinePairsEqualNumbers)
{
    for (int n = min_vertices; n <= max_vertices; ++n) {
        const counts_report report = counts_report_of(n);
        EXPECT_TRUE(report.differing.empty()) << n << " vertices: " << report.differing.front();
        const long lines = std::count(report.text.begin(), report.text.end(), '\n');
        EXPECT_EQ(lines, 5 + std::max(1, n - 2) + 2 * shape_count(n) + (n - 1)) << report.text;
    }
    const std::string six = counts_report_of(6).text;
    for (const char *line : {"trees: 1296 counted; n^(n-2) = 6^4 = 1296\n",
                             "  2 leaves: 360 counted; 720/2 * S(4, 4) = 360 * 1 = 360\n",
                             "  4 leaves: 210 counted; 720/24 * S(4, 2) = 30 * 7 = 210\n",
                             "  path: 360 counted; 720/2 = 360\n", "  double star: 90 counted; 720/8 = 90\n",
                             "  d = 2: 500 counted; C(4, 1) * 5^3 = 4 * 125 = 500\n"})
        EXPECT_NE(six.find(line), std::string::npos) << line << " in\n" << six;
}

// Counted on several threads the report is the same as on one, and the
// progress it reports grows to every tree.
TEST(CountsReportTest, ThreadsChangeNothingAndProgressReachesEveryTree)
{
    std::mutex lock;
    std::vector<long> seen;
    const counts_report report = counts_report_of(8, 4, [&](long done) {
        const std::lock_guard<std::mutex> hold(lock);
        seen.push_back(done);
    });
    EXPECT_EQ(report.text, counts_report_of(8).text);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), tree_count(8));
    EXPECT_EQ(std::set<long>(seen.begin(), seen.end()).size(), seen.size()) << "a count reported twice";
}

// graph6 of small graphs whose lines are known: the format's own example
// (five vertices, 0-2 0-4 1-3 3-4), an edge, a path of three, K4, a star.
TEST(Graph6Test, KnownLines)
{
    const struct {
        int n;
        std::vector<edge> edges;   // labels from 1
        const char *line;
    } cases[] = {
        {5, {{1, 3}, {1, 5}, {2, 4}, {4, 5}}, "DQc"},
        {2, {{1, 2}}, "A_"},
        {3, {{1, 2}, {2, 3}}, "Bg"},
        {4, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}, "C~"},
        {4, {{2, 1}, {3, 1}, {4, 1}}, "Cs"},
        {1, {}, "@"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(graph6_of(c.n, c.edges.data(), static_cast<int>(c.edges.size())), c.line) << c.line;
    // One line a tree, as many as the choice keeps.
    const std::string all = graph6_text(6, {});
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1296);
    EXPECT_EQ(all.substr(0, all.find('\n') + 1), graph6_of(6, decode_tree(6, 0).edges, 5) + "\n");
    const std::string paths = graph6_text(6, {shape_named(6, "path"), 0});
    EXPECT_EQ(std::count(paths.begin(), paths.end(), '\n'), 360);
}

// Choosing trees: by shape, by leaves, by both, and the names looked up.
TEST(TreeChoiceTest, ShapesAndLeaves)
{
    EXPECT_EQ(chosen_trees(6, {shape_named(6, "path"), 0}).size(), 360u);
    EXPECT_EQ(chosen_trees(6, {-1, 5}), (std::vector<int>{0, 259, 518, 777, 1036, 1295}));
    EXPECT_EQ(chosen_trees(6, {shape_named(6, "double star"), 4}).size(), 90u);
    EXPECT_TRUE(chosen_trees(6, {shape_named(6, "path"), 3}).empty());
    EXPECT_EQ(shape_named(6, "spider 3-1-1"), 4);
    EXPECT_EQ(shape_named(6, "spider"), -1);
    EXPECT_EQ(shape_names(5), "path, star, spider 2-1-1");
    const std::vector<int> spiders = chosen_trees(8, {shape_named(8, "spider 2-2-2-1"), 0});
    EXPECT_EQ(spiders.size(), 6720u);
    EXPECT_EQ(spiders.front(), 4227);
}

// Whether segments p0-p1 and q0-q1 meet anywhere but at a shared end.
bool segments_meet(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    auto cross = [](double ox, double oy, double px, double py, double qx, double qy) {
        return (px - ox) * (qy - oy) - (py - oy) * (qx - ox);
    };
    const double d1 = cross(cx, cy, dx, dy, ax, ay), d2 = cross(cx, cy, dx, dy, bx, by);
    const double d3 = cross(ax, ay, bx, by, cx, cy), d4 = cross(ax, ay, bx, by, dx, dy);
    const double eps = 1e-9;
    if (((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps)))
        return true;
    // Touching or overlapping: a point of one lying on the other.
    auto on = [&](double px, double py, double qx, double qy, double rx, double ry) {
        return std::fabs(cross(px, py, qx, qy, rx, ry)) < eps && rx >= std::min(px, qx) - eps &&
               rx <= std::max(px, qx) + eps && ry >= std::min(py, qy) - eps && ry <= std::max(py, qy) + eps;
    };
    return on(cx, cy, dx, dy, ax, ay) || on(cx, cy, dx, dy, bx, by) || on(ax, ay, bx, by, cx, cy) ||
           on(ax, ay, bx, by, dx, dy);
}

bool collinear(const shape_layout &l, const std::vector<int> &vertices)
{
    for (size_t k = 2; k < vertices.size(); ++k) {
        const int a = vertices[0], b = vertices[1], c = vertices[k];
        if (std::fabs((l.x[b] - l.x[a]) * (l.y[c] - l.y[a]) - (l.y[b] - l.y[a]) * (l.x[c] - l.x[a])) > 1e-9)
            return false;
    }
    return true;
}

// Every shape of every n: the layout's own edges make a tree of that
// shape; its vertices stand apart, no two edges cross or touch except at a
// shared end; a path lies in a line, a star's leaves at one distance from
// its centre, each leg of a spider in a line with its branch vertex, a
// caterpillar's spine in a line.
TEST(ShapeLayoutTest, EachShapeDrawnAsItselfWithoutCrossings)
{
    for (int n = min_vertices; n <= max_vertices; ++n)
        for (int shape = 0; shape < shape_count(n); ++shape) {
            SCOPED_TRACE(std::to_string(n) + " vertices, " + shape_name(n, shape));
            const shape_layout l = shape_layout_of(n, shape);
            ASSERT_EQ(l.n, n);
            tree t{};
            t.edge_count = n - 1;
            int degree[max_vertices + 1] = {};
            std::set<std::pair<int, int>> pairs;
            for (int k = 0; k < n - 1; ++k) {
                t.edges[k] = l.edges[k];
                ASSERT_TRUE(l.edges[k].from >= 1 && l.edges[k].from <= n && l.edges[k].to >= 1 && l.edges[k].to <= n);
                pairs.insert({std::min(l.edges[k].from, l.edges[k].to), std::max(l.edges[k].from, l.edges[k].to)});
            }
            ASSERT_EQ(pairs.size(), static_cast<size_t>(n - 1));
            count_degrees(t.edges, n - 1, degree);
            const tree first = decode_tree(n, first_tree_of_shape(n, shape));
            int first_degree[max_vertices + 1] = {};
            count_degrees(first.edges, n - 1, first_degree);
            // Connected: n - 1 distinct edges reaching every vertex from 1.
            std::vector<int> reached = {1};
            for (size_t k = 0; k < reached.size(); ++k)
                for (const auto &[a, b] : pairs)
                    for (const int next : {a == reached[k] ? b : 0, b == reached[k] ? a : 0})
                        if (next != 0 && std::find(reached.begin(), reached.end(), next) == reached.end())
                            reached.push_back(next);
            ASSERT_EQ(reached.size(), static_cast<size_t>(n));
            EXPECT_EQ(shape_key_of(n, t, degree), shape_key_of(n, first, first_degree));
            EXPECT_EQ(automorphism_count(n, t.edges), shape_automorphisms(n, shape));

            for (int a = 1; a <= n; ++a)
                for (int b = a + 1; b <= n; ++b)
                    EXPECT_GT(std::hypot(l.x[a] - l.x[b], l.y[a] - l.y[b]), 0.3) << a << " and " << b;
            for (int j = 0; j < n - 1; ++j)
                for (int k = j + 1; k < n - 1; ++k) {
                    const edge e = l.edges[j], f = l.edges[k];
                    int shared = 0;
                    for (const int v : {e.from, e.to})
                        shared += v == f.from || v == f.to;
                    if (shared > 0) {
                        // Two edges at one vertex must not overlap along a line.
                        const int common = e.from == f.from || e.from == f.to ? e.from : e.to;
                        const int p = e.from == common ? e.to : e.from, q = f.from == common ? f.to : f.from;
                        const double dot = (l.x[p] - l.x[common]) * (l.x[q] - l.x[common]) +
                                           (l.y[p] - l.y[common]) * (l.y[q] - l.y[common]);
                        EXPECT_FALSE(collinear(l, {common, p, q}) && dot > 0) << "edges " << j << " and " << k;
                        continue;
                    }
                    EXPECT_FALSE(segments_meet(l.x[e.from], l.y[e.from], l.x[e.to], l.y[e.to], l.x[f.from],
                                               l.y[f.from], l.x[f.to], l.y[f.to]))
                        << "edges " << e.from << "-" << e.to << " and " << f.from << "-" << f.to << " cross";
                }

            const shape_key key = shape_key_of(n, t, degree);
            std::vector<int> all, inner;
            int centre = 0;
            for (int v = 1; v <= n; ++v) {
                all.push_back(v);
                if (degree[v] >= 2)
                    inner.push_back(v);
                if (degree[v] >= 3)
                    centre = v;
            }
            if (key[0] == kind_path) {
                EXPECT_TRUE(collinear(l, all));
            }
            if (key[0] == kind_star) {
                for (int v = 1; v <= n; ++v)
                    if (v != centre) {
                        EXPECT_NEAR(std::hypot(l.x[v] - l.x[centre], l.y[v] - l.y[centre]), 1, 1e-9);
                    }
            }
            if (key[0] == kind_double_star || key[0] == kind_caterpillar) {
                EXPECT_TRUE(collinear(l, inner));
            }
            if (key[0] == kind_spider)
                for (int v = 1; v <= n; ++v)
                    if (degree[v] == 1) {
                        // Back along the leg to the centre.
                        std::vector<int> leg = {centre, v};
                        for (int at = v, previous = 0; at != centre;) {
                            int next = 0;
                            for (const auto &[a, b] : pairs)
                                if ((a == at || b == at) && (a == at ? b : a) != previous)
                                    next = a == at ? b : a;
                            previous = at;
                            at = next;
                            if (at != centre)
                                leg.push_back(at);
                        }
                        EXPECT_TRUE(collinear(l, leg)) << "the leg ending at " << v;
                    }
        }
}

} // namespace
