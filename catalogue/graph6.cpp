#include "catalogue/graph6.h"

#include <algorithm>

// The size as one character n + 63 (every n here is under 63), then the
// upper triangle of the adjacency matrix column by column, (0,1), (0,2),
// (1,2), (0,3) ..., six bits to a character, each character the bits + 63,
// the last padded with zeros.
std::string graph6_of(int n, const edge edges[], int count)
{
    bool joined[max_vertices][max_vertices] = {};
    for (int k = 0; k < count; ++k) {
        joined[edges[k].from - 1][edges[k].to - 1] = true;
        joined[edges[k].to - 1][edges[k].from - 1] = true;
    }
    std::string out(1, static_cast<char>(n + 63));
    int bits = 0, value = 0;
    for (int j = 1; j < n; ++j)
        for (int i = 0; i < j; ++i) {
            value = value << 1 | joined[i][j];
            if (++bits == 6) {
                out += static_cast<char>(value + 63);
                bits = value = 0;
            }
        }
    if (bits > 0)
        out += static_cast<char>((value << (6 - bits)) + 63);
    return out;
}

std::string graph6_text(int n, const tree_choice &choice)
{
    std::string out;
    out.reserve(static_cast<size_t>(tree_count(n)) * (2 + (n * (n - 1) / 2 + 5) / 6));
    for (int tree_index = 0; tree_index < tree_count(n); ++tree_index) {
        if (!chosen(n, tree_index, choice))
            continue;
        const tree t = decode_tree(n, tree_index);
        out += graph6_of(n, t.edges, t.edge_count);
        out += '\n';
    }
    return out;
}
