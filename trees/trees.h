// The labelled trees on n = 2..8 vertices, one for each Pruefer sequence:
// how many there are, a tree's index and its sequence both ways, its edges
// and leaves by the smallest-leaf rule, and degrees counted from edges. The
// rest of trees/ builds on these. One tree alone may have up to 16
// vertices. Plain C++: nothing here draws or touches SDL or a file.
#pragma once

#include <cstdint>

// All the trees of n (pages, catalogue, counts) stop at eight vertices;
// one tree explained or found goes to sixteen, whose indices run to
// 16^14 - 1 and need 64 bits.
constexpr int min_vertices = 2, max_vertices = 8;
constexpr int max_tree_vertices = 16;
constexpr int window_vertices = 6;

// n^(n-2) labelled trees on n vertices, one per Pruefer sequence.
constexpr int tree_count(int n)
{
    int count = 1;
    for (int k = 0; k < n - 2; ++k)
        count *= n;
    return count;
}

constexpr int tree_total = tree_count(window_vertices);   // 1296

// n^(n-2) for any n up to max_tree_vertices.
constexpr std::uint64_t sequence_count(int n)
{
    std::uint64_t count = 1;
    for (int k = 0; k < n - 2; ++k)
        count *= static_cast<std::uint64_t>(n);
    return count;
}

struct edge {
    int from, to;
};

struct tree {
    int leaf_count;
    int edge_count;                      // n - 1
    edge edges[max_tree_vertices - 1];   // in drawing order, each from the removed leaf
};

// Tree index 0..n^(n-2)-1 -> its Pruefer sequence: the index's n-2 base-n
// digits, each raised by one, into seq[1..n-2], seq[1] the most significant.
void pruefer_sequence(int n, std::uint64_t tree_index, int seq[]);

// The tree's place among the n^(n-2) sequences: the digits seq[k] - 1 in
// base n, seq[1] the most significant.
std::uint64_t index_of_sequence(int n, const int seq[]);

// The smallest label of degree exactly 1 among degree[1..n]; 0 when there
// is none. Both ways between a sequence and its tree remove leaves by it.
int smallest_leaf(int n, const int degree[]);

// The two labels of degree 1 when only two are left, smaller first: the
// last edge of every tree.
edge last_two_leaves(int n, const int degree[]);

// A Pruefer sequence seq[1..n-2] decoded by the smallest-leaf rule into
// n - 1 edges.
tree decode_sequence(int n, const int seq[]);

// Tree index -> its Pruefer sequence, decoded.
tree decode_tree(int n, std::uint64_t tree_index);

// degree[1..n] from `count` edges; degree must start at zero.
void count_degrees(const edge edges[], int count, int degree[]);

// The six-vertex forms the window and its tests use.
inline void pruefer_sequence(int tree_index, int seq[])
{
    pruefer_sequence(window_vertices, tree_index, seq);
}
inline tree decode_tree(int tree_index)
{
    return decode_tree(window_vertices, tree_index);
}
