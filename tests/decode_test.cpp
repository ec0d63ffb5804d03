/*
 * Checks the decoding of an index into a labelled tree on six vertices, first against hand-listed
 * edges, then over the whole index range. The listed cases fix the order and direction of the
 * edges, while the full sweep ignores both and looks at the tree as a graph.
 */
#include "trees/trees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

static std::vector<std::pair<int, int>> edge_list(const tree &t)
{
    std::vector<std::pair<int, int>> list;
    for (int k = 0; k < t.edge_count; ++k)
        list.push_back({t.edges[k].from, t.edges[k].to});
    return list;
}

// Index 525 is 2233 in base 6; adding 1 to each digit gives 3 3 4 4, the to ends of the first four
// edges.
TEST(DecodeTest, ListedIndices)
{
    const struct {
        int index, leaf_count;
        std::vector<std::pair<int, int>> edges;
    } cases[] = {
        {0, 5, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 6}}},
        {1, 4, {{3, 1}, {4, 1}, {5, 1}, {1, 2}, {2, 6}}},
        {525, 4, {{1, 3}, {2, 3}, {3, 4}, {5, 4}, {4, 6}}},
        {1295, 5, {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}}},
    };
    for (const auto &c : cases) {
        const tree t = decode_tree(c.index);
        EXPECT_EQ(t.leaf_count, c.leaf_count) << "index " << c.index;
        EXPECT_EQ(edge_list(t), c.edges) << "index " << c.index;
    }
}

// Every index gives a different tree on 1..6 (five edges, connected), its leaf
// count is the number of degree-1 vertices, and 6 is never a from end.
TEST(DecodeTest, AllIndicesGiveEveryTreeOnce)
{
    std::map<int, int> by_leaf_count;
    std::set<std::set<std::pair<int, int>>> edge_sets;
    for (int index = 0; index < tree_total; ++index) {
        const tree t = decode_tree(index);
        int degree[7] = {};
        int component[7];
        for (int v = 1; v <= 6; ++v)
            component[v] = v;
        std::set<std::pair<int, int>> edges;
        ASSERT_EQ(t.edge_count, 5) << "index " << index;
        for (int k = 0; k < t.edge_count; ++k) {
            const edge &e = t.edges[k];
            // An assertion that stops the test, since these labels index the arrays below.
            ASSERT_TRUE(e.from >= 1 && e.from <= 5 && e.to >= 1 && e.to <= 6 && e.from != e.to) << "index " << index;
            ++degree[e.from];
            ++degree[e.to];
            // Smaller label first, so that 3-1 and 1-3 count as one edge when trees are compared.
            edges.insert({std::min(e.from, e.to), std::max(e.from, e.to)});
            // Both values are copied first because the loop overwrites component[e.from] itself.
            const int joined = component[e.from], into = component[e.to];
            for (int v = 1; v <= 6; ++v)
                if (component[v] == joined)
                    component[v] = into;
        }
        // Five edges that leave six vertices in one component cannot contain a cycle.
        EXPECT_EQ(std::count(component + 1, component + 7, component[1]), 6) << "index " << index;
        EXPECT_EQ(std::count(degree + 1, degree + 7, 1), t.leaf_count) << "index " << index;
        EXPECT_EQ(t.edges[4].to, 6) << "index " << index;
        ++by_leaf_count[t.leaf_count];
        edge_sets.insert(edges);
    }
    // The counts add up to 1296 = 6^4, the number of labelled trees on six vertices; the 6 with
    // five leaves are the stars, one for each centre.
    EXPECT_EQ(by_leaf_count, (std::map<int, int>{{2, 360}, {3, 720}, {4, 210}, {5, 6}}));
    EXPECT_EQ(edge_sets.size(), static_cast<size_t>(tree_total));
}

} // namespace
