// The gallery's rules with n in place of six: counts, decoding, the ring of
// dots, titles and the shapes of every n from two to eight.
#include "canvas.h"
#include "catalogue/facts.h"
#include "drawing/colours.h"
#include "drawing/figure.h"
#include "drawing/page.h"
#include "shapes/shapes.h"
#include "trees/edge_colours.h"
#include "trees/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

// Keeps the stored order and direction of the edges, so a comparison with a literal list checks
// those too.
std::vector<std::pair<int, int>> edge_list(const tree &t)
{
    std::vector<std::pair<int, int>> list;
    for (int k = 0; k < t.edge_count; ++k)
        list.push_back({t.edges[k].from, t.edges[k].to});
    return list;
}

TEST(VerticesGalleryTest, TreesAndPagesForEachNumberOfVertices)
{
    // Both tables are indexed by n, with zeros in slots 0 and 1, so raising max_vertices past 8
    // needs new entries here. The tree counts follow Cayley's n^(n-2), as in 7^5 = 16807. The page
    // counts fit 165 figures a page: 1296 / 165 is a little under 8, which makes 8 pages.
    const int trees[] = {0, 0, 1, 3, 16, 125, 1296, 16807, 262144};
    const int pages[] = {0, 0, 1, 1, 1, 1, 8, 102, 1589};
    for (int n = min_vertices; n <= max_vertices; ++n) {
        EXPECT_EQ(tree_count(n), trees[n]) << n << " vertices";
        EXPECT_EQ(page_count(n), pages[n]) << n << " vertices";
    }
    EXPECT_EQ(tree_total, tree_count(6));
    EXPECT_EQ(page_total, page_count(6));
}

// Worked out by hand from the sequences.
TEST(VerticesGalleryTest, ListedIndicesDecode)
{
    // A sequence is the index written in base n with n - 2 digits, highest first, and 1 added to
    // each. For n = 5, index 7 has the digits 0 1 2, so the sequence is 1 2 3. Decoding joins the
    // lowest label that is a leaf to each entry in turn: 4 to 1, 1 to 2, 2 to 3, and at last the
    // two labels left over, 3 and 5.
    const struct {
        int n, index;
        std::vector<int> sequence;
        int leaf_count;
        std::vector<std::pair<int, int>> edges;
    } cases[] = {
        {2, 0, {}, 2, {{1, 2}}},
        {3, 0, {1}, 2, {{2, 1}, {1, 3}}},
        {3, 2, {3}, 2, {{1, 3}, {2, 3}}},
        {4, 5, {2, 2}, 3, {{1, 2}, {3, 2}, {2, 4}}},
        {5, 7, {1, 2, 3}, 2, {{4, 1}, {1, 2}, {2, 3}, {3, 5}}},
        {6, 525, {3, 3, 4, 4}, 4, {{1, 3}, {2, 3}, {3, 4}, {5, 4}, {4, 6}}},
        {7, 1, {1, 1, 1, 1, 2}, 5, {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {1, 2}, {2, 7}}},
        {8, 0, {1, 1, 1, 1, 1, 1}, 7, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {1, 8}}},
        {8, 262143, {8, 8, 8, 8, 8, 8}, 7, {{1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " vertices, index " + std::to_string(c.index));
        int seq[max_vertices - 1] = {};
        pruefer_sequence(c.n, c.index, seq);
        // The sequence sits in entries 1 to n - 2; entry 0 is not compared. For n = 2 both
        // iterators are seq + 1, which gives the empty sequence.
        EXPECT_EQ(std::vector<int>(seq + 1, seq + c.n - 1), c.sequence);
        const tree t = decode_tree(c.n, c.index);
        EXPECT_EQ(t.edge_count, c.n - 1);
        EXPECT_EQ(t.leaf_count, c.leaf_count);
        EXPECT_EQ(edge_list(t), c.edges);
    }
}

// For every n up to seven: each index a different tree on 1..n (n - 1
// edges, connected), its leaf count that of its degree-1 vertices, n never
// a from end and always the end of the last edge.
TEST(VerticesGalleryTest, AllIndicesGiveEveryTreeOnce)
{
    for (int n = min_vertices; n <= 7; ++n) {
        SCOPED_TRACE(std::to_string(n) + " vertices");
        std::set<std::vector<std::pair<int, int>>> edge_sets;
        std::map<int, int> by_leaf_count;
        for (int index = 0; index < tree_count(n); ++index) {
            const tree t = decode_tree(n, index);
            ASSERT_EQ(t.edge_count, n - 1);
            // Labels start at 1, so slot 0 of both arrays is spare. Each vertex begins as a
            // component of its own, named by its label.
            int degree[max_vertices + 1] = {}, component[max_vertices + 1];
            for (int v = 1; v <= n; ++v)
                component[v] = v;
            std::vector<std::pair<int, int>> edges;
            for (const auto &e : edge_list(t)) {
                // This check comes before the labels index `degree` and `component`, so a bad edge
                // ends the test instead of writing outside the arrays.
                ASSERT_TRUE(e.first >= 1 && e.first < n && e.second >= 1 && e.second <= n && e.first != e.second)
                    << "index " << index;
                ++degree[e.first];
                ++degree[e.second];
                // With the lower label first and the list sorted below, one tree has one form
                // whatever the order and direction of its edges; otherwise the set could count it
                // twice.
                edges.push_back({std::min(e.first, e.second), std::max(e.first, e.second)});
                // Both names are copied before the loop, because the loop overwrites
                // component[e.first] itself and would then stop matching the rest of that
                // component.
                const int joined = component[e.first], into = component[e.second];
                for (int v = 1; v <= n; ++v)
                    if (component[v] == joined)
                        component[v] = into;
            }
            std::sort(edges.begin(), edges.end());
            // All n vertices in one component, together with the n - 1 edges asserted above, also
            // rules out a cycle, so this is a tree.
            ASSERT_EQ(std::count(component + 1, component + n + 1, component[1]), n) << "index " << index;
            ASSERT_EQ(std::count(degree + 1, degree + n + 1, 1), t.leaf_count) << "index " << index;
            ASSERT_EQ(t.edges[n - 2].to, n) << "index " << index;
            ++by_leaf_count[t.leaf_count];
            edge_sets.insert(edges);
        }
        // The set drops duplicates, so a full count means that no two indices gave the same tree.
        // As there are n^(n-2) labelled trees in all, none is missing either.
        EXPECT_EQ(edge_sets.size(), static_cast<size_t>(tree_count(n)));
        // Every leaf count from 2 (a path) to n - 1 (a star) occurs, and no other.
        std::set<int> leaf_counts;
        for (const auto &count : by_leaf_count)
            leaf_counts.insert(count.first);
        std::set<int> expected;
        // The max is for n = 2, whose single tree has two leaves although n - 1 is 1.
        for (int leaves = 2; leaves <= std::max(2, n - 1); ++leaves)
            expected.insert(leaves);
        EXPECT_EQ(leaf_counts, expected);
    }
}

TEST(VerticesGalleryTest, EdgeColourNamesUpToSevenLeaves)
{
    // Indexed by leaf count; slots 0 and 1 are padding, since a tree on two or more vertices has
    // at least two leaves.
    const char *const names[] = {"", "", "violet", "red", "cyan", "green", "blue", "grey"};
    for (int leaves = 2; leaves <= 7; ++leaves)
        EXPECT_STREQ(edge_colour_name(leaves), names[leaves]);
}

TEST(VerticesGalleryTest, TitlesSayTheNumberInWords)
{
    EXPECT_EQ(page_title(2, 1), "Labelled trees on two vertices - page 1 of 1");
    EXPECT_EQ(page_title(4, 1), "Labelled trees on four vertices - page 1 of 1");
    EXPECT_EQ(page_title(6, 3), "Labelled trees on six vertices - page 3 of 8");
    EXPECT_EQ(page_title(7, 102), "Labelled trees on seven vertices - page 102 of 102");
    EXPECT_EQ(page_title(8, 17), "Labelled trees on eight vertices - page 17 of 1589");
    EXPECT_EQ(gallery_title(3), "Labelled trees on three vertices");
    EXPECT_EQ(gallery_title(5), "Labelled trees on five vertices");
    // With a single argument, the number is the page and the vertices are six.
    EXPECT_EQ(page_title(3), page_title(6, 3));
}

class VerticesFigureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_canvas(0);
        map_colours();
        SDL_FillRect(screen, nullptr, white);
    }
    void TearDown() override { close_canvas(); }
};

// The dots' offsets from the cell centre, 15 cos and -15 sin of
// (i - 1) 6.28318 / n, truncated (worked out separately in Python).
TEST_F(VerticesFigureTest, DotsSitOnTheTruncatedRing)
{
    // The whole coordinate is truncated, not the offset alone: for n = 3, label 2 lies 7.5 left of
    // the centre, and 25 - 7.5 = 17.5 becomes 17, which is -8, where the offset alone would give
    // -7. As 6.28318 is just short of a full turn, label 4 of n = 4 falls a hair left of the
    // vertical: 24.99994 becomes 24, hence -1 and not 0.
    const std::map<int, std::vector<point>> offsets = {
        {2, {{15, 0}, {-15, -1}}},
        {3, {{15, 0}, {-8, -13}, {-8, 12}}},
        {4, {{15, 0}, {0, -15}, {-15, -1}, {-1, 14}}},
        {5, {{15, 0}, {4, -15}, {-13, -9}, {-13, 8}, {4, 14}}},
        {6, {{15, 0}, {7, -13}, {-8, -13}, {-15, -1}, {-8, 12}, {7, 12}}},
        {7, {{15, 0}, {9, -12}, {-4, -15}, {-14, -7}, {-14, 6}, {-4, 14}, {9, 11}}},
        {8, {{15, 0}, {10, -11}, {0, -15}, {-11, -11}, {-15, -1}, {-11, 10}, {-1, 14}, {10, 10}}},
    };
    // Each ring is tried at three centres, since the offsets must not depend on where the figure
    // stands.
    for (const auto &[n, ring] : offsets)
        for (const point &centre : {point{25, 25}, point{375, 275}, point{725, 525}}) {
            draw_tree_figure(n, 0, centre.first, centre.second);
            for (int label = 1; label <= n; ++label) {
                // vx and vy hold the positions of the figure drawn last and are indexed by label
                // from 1, while `ring` starts at 0.
                EXPECT_EQ(vx[label] - centre.first, ring[label - 1].first) << n << " vertices, label " << label;
                EXPECT_EQ(vy[label] - centre.second, ring[label - 1].second) << n << " vertices, label " << label;
            }
        }
}

// On the first and last page of every n, each drawn pixel lies within 17
// pixels of the centre of a cell that holds a figure, in black or the
// colour of that figure's leaf count.
TEST_F(VerticesFigureTest, FiguresStayInTheirCellsInTheirColour)
{
    for (int n = min_vertices; n <= max_vertices; ++n)
        for (const int page : {1, page_count(n)}) {
            SCOPED_TRACE(std::to_string(n) + " vertices, page " + std::to_string(page));
            ASSERT_TRUE(draw_page(n, page));
            // Bad pixels are counted and checked once a page, so a misplaced figure gives one
            // failure instead of hundreds.
            int wrong = 0, drawn = 0;
            for (int y = 0; y < screen_height; ++y)
                for (int x = 0; x < screen_width; ++x) {
                    const Uint32 pixel = get_pixel(x, y);
                    if (pixel == white)
                        continue;
                    ++drawn;
                    const int column = x / cell_size, row = y / cell_size;
                    // Cells are numbered row by row and pages from 1, so on page 1 the cell in row
                    // 1, column 2 holds index page_columns + 2.
                    const int index = (page - 1) * page_cells + row * page_columns + column;
                    const int cx = 25 + cell_size * column, cy = 25 + cell_size * row;
                    // The column test is needed besides the index test: a pixel just right of the
                    // grid has column page_columns, which gives the same index as the first cell
                    // of the next row. The index test rejects ink in the cells left empty after
                    // the last tree.
                    const bool placed = column < page_columns && row < page_rows && index < tree_count(n) &&
                                        std::abs(x - cx) <= 17 && std::abs(y - cy) <= 17;
                    // When `placed` is false the rest is skipped, so decode_tree is not called
                    // with an index past the last tree.
                    wrong += !placed || (pixel != black && pixel != palette[decode_tree(n, index).leaf_count]);
                }
            EXPECT_EQ(wrong, 0);
            // A page left blank would have no wrong pixels, so some ink is required as well.
            EXPECT_GT(drawn, 0);
        }
}

// The shapes of each n: as many as there are unlabelled trees, one name
// each, counts adding up to n^(n-2), each first tree the lowest index of
// its shape.
TEST(VerticesShapesTest, ShapesOfEveryNumberOfVertices)
{
    // Indexed by n like the tables of trees and pages, with padding in slots 0 and 1.
    const int expected[] = {0, 0, 1, 1, 2, 3, 6, 11, 23};
    for (int n = min_vertices; n <= max_vertices; ++n) {
        SCOPED_TRACE(std::to_string(n) + " vertices");
        ASSERT_EQ(shape_count(n), expected[n]);
        std::set<std::string> names;
        int total = 0;
        // -1 marks a shape not met yet. Indices are walked upwards, so the first one stored is the
        // lowest.
        std::vector<int> first_seen(shape_count(n), -1);
        for (int index = 0; index < tree_count(n); ++index) {
            const int shape = facts_of(n, index).shape;
            // Asserted before `shape` is used as an index into first_seen.
            ASSERT_TRUE(shape >= 0 && shape < shape_count(n));
            if (first_seen[shape] < 0)
                first_seen[shape] = index;
        }
        for (int shape = 0; shape < shape_count(n); ++shape) {
            names.insert(shape_name(n, shape));
            total += trees_of_shape(n, shape);
            EXPECT_EQ(first_tree_of_shape(n, shape), first_seen[shape]) << shape_name(n, shape);
        }
        // The set merges equal names, so a smaller size means that two shapes share one.
        EXPECT_EQ(names.size(), static_cast<size_t>(shape_count(n)));
        EXPECT_EQ(total, tree_count(n));
    }
}

// The user guide's tables: names in table order with their counts.
TEST(VerticesShapesTest, ShapeTablesOfTheReadme)
{
    // Each count is n! divided by the number of symmetries of the shape. On seven vertices a path
    // has 2, which gives 5040 / 2 = 2520; spider 2-2-2 has 6, for 840; spider 3-2-1 has just the
    // identity, for 5040. The counts of one table add up to n^(n-2), as 60 + 5 + 60 = 125 for n =
    // 5.
    const std::map<int, std::vector<std::pair<std::string, int>>> tables = {
        {2, {{"path", 1}}},
        {3, {{"path", 3}}},
        {4, {{"path", 12}, {"star", 4}}},
        {5, {{"path", 60}, {"star", 5}, {"spider 2-1-1", 60}}},
        {6,
         {{"path", 360},
          {"star", 6},
          {"double star", 90},
          {"spider 2-1-1-1", 120},
          {"spider 3-1-1", 360},
          {"spider 2-2-1", 360}}},
        {7,
         {{"path", 2520},
          {"star", 7},
          {"double star 3-4", 420},
          {"spider 2-1-1-1-1", 210},
          {"spider 3-1-1-1", 840},
          {"spider 2-2-1-1", 1260},
          {"spider 4-1-1", 2520},
          {"spider 3-2-1", 5040},
          {"spider 2-2-2", 840},
          {"caterpillar 3-3-2", 2520},
          {"caterpillar 3-2-3", 630}}},
    };
    for (const auto &[n, table] : tables) {
        std::vector<std::pair<std::string, int>> got;
        // Shapes are collected by number, so the comparison also fixes their order: renumbering
        // them breaks this test even if names and counts stay right.
        for (int shape = 0; shape < shape_count(n); ++shape)
            got.push_back({shape_name(n, shape), trees_of_shape(n, shape)});
        EXPECT_EQ(got, table) << n << " vertices";
    }
    const char *const six[] = {"path", "star", "double star", "spider 2-1-1-1", "spider 3-1-1", "spider 2-2-1"};
    // The count is asserted first because the loop below relies on there being six shapes.
    // shape_name without n must give the names listed above for six vertices.
    ASSERT_EQ(shape_count(window_vertices), 6);
    for (int shape = 0; shape < 6; ++shape)
        EXPECT_STREQ(shape_name(shape), six[shape]);
}

} // namespace
