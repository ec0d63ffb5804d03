/*
 * Turns a tree index into edges by way of its sequence, keeping track only of how many edges each
 * vertex still lacks.
 */
#include "gallery.h"

void pruefer_sequence(int n, int tree_index, int seq[max_vertices - 1])
{
    for (int k = n - 2; k >= 1; --k) {
        seq[k] = tree_index % n + 1;
        tree_index /= n;
    }
}

tree decode_tree(int n, int tree_index)
{
    int seq[max_vertices - 1];
    pruefer_sequence(n, tree_index, seq);

    int degree[max_vertices + 1];
    for (int v = 1; v <= n; ++v)
        degree[v] = 1;
    for (int k = 1; k <= n - 2; ++k)
        ++degree[seq[k]];

    tree result{};
    result.edge_count = n - 1;
    // Counted before the edge loop, which wears the degrees down.
    for (int v = 1; v <= n; ++v)
        result.leaf_count += degree[v] == 1;

    // With n = 4, index 7 has the digits 1 3, so the sequence is 2 4 and the edges come out as
    // 1-2, 2-4 and 3-4.
    for (int k = 1; k <= n - 1; ++k) {
        int leaves[max_vertices + 1], found = 0;
        for (int v = 1; v <= n; ++v)
            if (degree[v] == 1)
                leaves[++found] = v;
        if (k <= n - 2) {
            result.edges[k - 1] = {leaves[1], seq[k]};
            --degree[leaves[1]];
            --degree[seq[k]];
        } else {
            result.edges[k - 1] = {leaves[1], leaves[2]};
        }
    }
    return result;
}
