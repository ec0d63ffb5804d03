// The smallest-leaf rule one step at a time, both ways, against the
// gallery's own decoding of every tree on 2 to 8 vertices.
#include "trees/steps.h"
#include "trees/trees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> pairs_of(const edge *edges, int count)
{
    std::vector<std::pair<int, int>> pairs;
    for (int k = 0; k < count; ++k)
        pairs.push_back({edges[k].from, edges[k].to});
    return pairs;
}

// The worked examples of the decoding, step by step: each step's leaf and
// the number it joins, the last two vertices left last.
TEST(PrueferStepsTest, WorkedExamples)
{
    const struct {
        std::vector<int> sequence;
        std::vector<std::pair<int, int>> edges;
    } cases[] = {
        {{}, {{1, 2}}},
        {{1, 1, 1, 1}, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 6}}},
        {{1, 1, 1, 2}, {{3, 1}, {4, 1}, {5, 1}, {1, 2}, {2, 6}}},
        {{3, 3, 4, 4}, {{1, 3}, {2, 3}, {3, 4}, {5, 4}, {4, 6}}},
        {{6, 6, 6, 6}, {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}}},
        {{2}, {{1, 2}, {2, 3}}},
        {{4, 4}, {{1, 4}, {2, 4}, {3, 4}}},
        {{7, 1, 7, 1, 7, 1}, {{2, 7}, {3, 1}, {4, 7}, {5, 1}, {6, 7}, {7, 1}, {1, 8}}},
    };
    for (const auto &c : cases) {
        const int n = static_cast<int>(c.sequence.size()) + 2;
        int seq[max_vertices - 1] = {};
        std::copy(c.sequence.begin(), c.sequence.end(), seq + 1);
        const pruefer_steps steps = decode_steps(n, seq);
        EXPECT_EQ(steps.n, n);
        EXPECT_EQ(pairs_of(steps.edges, n - 1), c.edges) << "n = " << n;
    }
}

// For every tree on 2..8 vertices: the steps join the gallery's edges in the
// gallery's order, and encoding those edges, shuffled and some turned round
// as a person might type them, takes the same steps back to the sequence.
TEST(PrueferStepsTest, BothWaysAgreeWithTheGalleryForEveryTree)
{
    unsigned shuffle_state = 12345;
    for (int n = min_vertices; n <= max_vertices; ++n) {
        for (int index = 0; index < tree_count(n); ++index) {
            int seq[max_vertices - 1] = {};
            pruefer_sequence(n, index, seq);
            const tree t = decode_tree(n, index);
            const pruefer_steps decoded = decode_steps(n, seq);
            ASSERT_EQ(pairs_of(decoded.edges, n - 1), pairs_of(t.edges, t.edge_count))
                << "n = " << n << ", index " << index;
            ASSERT_EQ(index_of_sequence(n, seq), index) << "n = " << n;

            edge typed[max_vertices - 1];
            std::copy(t.edges, t.edges + n - 1, typed);
            for (int k = n - 2; k > 0; --k) {
                shuffle_state = shuffle_state * 1103515245 + 12345;
                std::swap(typed[k], typed[(shuffle_state >> 8) % (k + 1)]);
                if ((shuffle_state >> 20) & 1)
                    std::swap(typed[k].from, typed[k].to);
            }
            ASSERT_EQ(tree_fault(n, typed), "") << "n = " << n << ", index " << index;
            const pruefer_steps encoded = encode_steps(n, typed);
            ASSERT_EQ(std::vector<int>(encoded.sequence + 1, encoded.sequence + n - 1),
                      std::vector<int>(seq + 1, seq + n - 1))
                << "n = " << n << ", index " << index;
            ASSERT_EQ(pairs_of(encoded.edges, n - 1), pairs_of(t.edges, t.edge_count))
                << "n = " << n << ", index " << index;
        }
    }
}

// Edge lists that are not trees, each named by its first fault.
TEST(PrueferStepsTest, TreeFaultNamesWhatIsWrong)
{
    const struct {
        int n;
        std::vector<std::pair<int, int>> edges;
        std::string fault;
    } cases[] = {
        {2, {{1, 2}}, ""},
        {2, {{2, 2}}, "edge 2-2 joins 2 to itself"},
        {3, {{1, 2}, {2, 1}}, "repeated edge 2-1"},
        {4, {{1, 2}, {2, 3}, {3, 1}}, "vertex 4 is on no edge"},
        {5, {{1, 2}, {4, 5}, {2, 3}, {3, 1}}, "edge 3-1 closes a cycle"},
        {6, {{5, 6}, {1, 2}, {3, 4}, {4, 5}, {6, 3}}, "edge 6-3 closes a cycle"},
        {6, {{1, 3}, {2, 3}, {3, 4}, {5, 4}, {4, 6}}, ""},
    };
    for (const auto &c : cases) {
        edge edges[max_vertices - 1];
        for (size_t k = 0; k < c.edges.size(); ++k)
            edges[k] = {c.edges[k].first, c.edges[k].second};
        EXPECT_EQ(tree_fault(c.n, edges), c.fault) << "n = " << c.n;
    }
}

} // namespace
