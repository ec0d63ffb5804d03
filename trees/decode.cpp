/*
 * Converts between a tree's index, its Prüfer sequence and its edges. The index is the sequence
 * read as a number in base n, and decode_sequence rebuilds the edges by repeatedly joining the
 * smallest leaf. Sequences and degrees are used from entry 1.
 */
#include "trees/trees.h"

void pruefer_sequence(int n, std::uint64_t tree_index, int seq[])
{
    const std::uint64_t base = static_cast<std::uint64_t>(n);
    // The last digit comes out first: n = 6, index 8 gives 1 1 2 3.
    for (int k = n - 2; k >= 1; --k) {
        seq[k] = static_cast<int>(tree_index % base) + 1;
        tree_index /= base;
    }
}

std::uint64_t index_of_sequence(int n, const int seq[])
{
    std::uint64_t index = 0;
    for (int k = 1; k <= n - 2; ++k)
        index = index * static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(seq[k] - 1);
    return index;
}

int smallest_leaf(int n, const int degree[])
{
    for (int v = 1; v <= n; ++v)
        if (degree[v] == 1)
            return v;
    return 0;
}

edge last_two_leaves(int n, const int degree[])
{
    edge e{0, 0};
    for (int v = 1; v <= n; ++v)
        if (degree[v] == 1)
            (e.from == 0 ? e.from : e.to) = v;
    return e;
}

tree decode_tree(int n, std::uint64_t tree_index)
{
    int seq[max_tree_vertices - 1];
    pruefer_sequence(n, tree_index, seq);
    return decode_sequence(n, seq);
}

tree decode_sequence(int n, const int seq[])
{
    int degree[max_tree_vertices + 1];
    for (int v = 1; v <= n; ++v)
        degree[v] = 1;
    for (int k = 1; k <= n - 2; ++k)
        ++degree[seq[k]];

    tree result{};
    result.edge_count = n - 1;
    // Counted before the loop below lowers the degrees.
    for (int v = 1; v <= n; ++v)
        result.leaf_count += degree[v] == 1;

    // For 1 1 2 3 the edges are 4-1, 5-1, 1-2, 2-3, and finally 3-6. A removed leaf drops to
    // degree 0 and is not found again.
    for (int k = 1; k <= n - 2; ++k) {
        const int leaf = smallest_leaf(n, degree);
        result.edges[k - 1] = {leaf, seq[k]};
        --degree[leaf];
        --degree[seq[k]];
    }
    result.edges[n - 2] = last_two_leaves(n, degree);
    return result;
}

// Adds to degree, so the caller must clear it first.
void count_degrees(const edge edges[], int count, int degree[])
{
    for (int k = 0; k < count; ++k) {
        ++degree[edges[k].from];
        ++degree[edges[k].to];
    }
}
