#include "gallery.h"

void pruefer_sequence(int tree_index, int seq[5])
{
    for (int k = 4; k >= 1; --k) {
        seq[k] = tree_index % 6 + 1;
        tree_index /= 6;
    }
}

tree decode_tree(int tree_index)
{
    int seq[5];
    pruefer_sequence(tree_index, seq);

    int degree[7];
    for (int v = 1; v <= 6; ++v)
        degree[v] = 1;
    for (int k = 1; k <= 4; ++k)
        ++degree[seq[k]];

    tree result{};
    for (int v = 1; v <= 6; ++v)
        result.leaf_count += degree[v] == 1;

    for (int k = 1; k <= 5; ++k) {
        int leaves[7], n = 0;
        for (int v = 1; v <= 6; ++v)
            if (degree[v] == 1)
                leaves[++n] = v;
        if (k <= 4) {
            result.edges[k - 1] = {leaves[1], seq[k]};
            --degree[leaves[1]];
            --degree[seq[k]];
        } else {
            result.edges[4] = {leaves[1], leaves[2]};
        }
    }
    return result;
}
