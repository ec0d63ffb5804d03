#include "shapes/shape_key.h"

#include "shapes/neighbours.h"

#include <algorithm>

// A handful of values into order, largest first when `descending`, by
// insertion: lists have at most fifteen entries, and std::sort on these fixed
// arrays draws a false -Warray-bounds from GCC 12.
template <typename T>
static void sort_few(T *values, int count, bool descending)
{
    for (int k = 1; k < count; ++k)
        for (int j = k; j > 0 && (descending ? values[j - 1] < values[j] : values[j] < values[j - 1]); --j)
            std::swap(values[j - 1], values[j]);
}

// The rooted tree below `at` as nested brackets, children in sorted order:
// equal strings for equal rooted shapes.
static std::string brackets(const neighbours &a, int at, int parent)
{
    std::string children[max_tree_vertices];
    int count = 0;
    for (int k = 0; k < a.count[at]; ++k)
        if (a.next[at][k] != parent)
            children[count++] = brackets(a, a.next[at][k], at);
    sort_few(children, count, false);
    std::string out = "(";
    for (int k = 0; k < count; ++k)
        out += children[k];
    return out + ")";
}

shape_key shape_key_of(int n, const tree &t, const int degree[max_tree_vertices + 1])
{
    const neighbours a = neighbours_of(n, t.edges);
    shape_key key{};
    int branches = 0, branch[max_tree_vertices], inner = 0;
    for (int v = 1; v <= n; ++v) {
        if (degree[v] >= 3)
            branch[branches++] = v;
        inner += degree[v] >= 2;
    }
    if (branches == 0) {
        key[0] = kind_path;
        return key;
    }
    if (inner == 1) {
        key[0] = kind_star;
        return key;
    }
    if (branches == 1) {
        // Most legs first, then the longest legs first.
        int legs[max_tree_vertices];
        const int centre = branch[0];
        for (int k = 0; k < a.count[centre]; ++k)
            legs[k] = leg_length(a, centre, a.next[centre][k]);
        sort_few(legs, a.count[centre], true);
        key[0] = kind_spider;
        key[1] = -a.count[centre];
        for (int k = 0; k < a.count[centre]; ++k)
            key[2 + k] = -legs[k];
        return key;
    }
    if (inner == 2) {
        // Two adjacent centres, every other vertex a leaf: the evener first.
        const int low = std::min(degree[branch[0]], degree[branch[1]]);
        key[0] = kind_double_star;
        key[1] = -low;
        key[2] = n - low;
        return key;
    }
    // A caterpillar: the vertices that are not leaves lie on one path.
    bool caterpillar = true;
    for (int v = 1; v <= n; ++v) {
        if (degree[v] < 2)
            continue;
        int inner_neighbours = 0;
        for (int k = 0; k < a.count[v]; ++k)
            inner_neighbours += degree[a.next[v][k]] >= 2;
        caterpillar = caterpillar && inner_neighbours <= 2;
    }
    if (caterpillar) {
        int spine[max_tree_vertices];
        const int length = caterpillar_spine(n, a, spine);
        for (int k = 0; k < length; ++k)
            spine[k] = degree[spine[k]];
        // Read from the end that gives the larger degrees first.
        if (std::lexicographical_compare(spine, spine + length, std::reverse_iterator<int *>(spine + length),
                                         std::reverse_iterator<int *>(spine)))
            std::reverse(spine, spine + length);
        key[0] = kind_caterpillar;
        key[1] = length;
        for (int k = 0; k < length; ++k)
            key[2 + k] = -spine[k];
        return key;
    }
    // Anything else by its smallest bracket form over every choice of root.
    std::string best;
    for (int root = 1; root <= n; ++root) {
        const std::string form = brackets(a, root, 0);
        if (best.empty() || form < best)
            best = form;
    }
    key[0] = kind_other;
    for (size_t k = 0; k < best.size(); ++k)
        key[1 + k] = best[k];
    return key;
}

// Values joined by '-', each negated back where the key stores it negated.
static std::string joined(const int *values, int count, int sign)
{
    std::string out;
    for (int k = 0; k < count; ++k)
        out += (k ? "-" : "") + std::to_string(sign * values[k]);
    return out;
}

std::string name_of(const shape_key &key)
{
    switch (key[0]) {
    case kind_path:
        return "path";
    case kind_star:
        return "star";
    case kind_double_star:
        return -key[1] == key[2] ? "double star" : "double star " + std::to_string(-key[1]) + "-" + std::to_string(key[2]);
    case kind_spider:
        return "spider " + joined(&key[2], -key[1], -1);
    case kind_caterpillar:
        return "caterpillar " + joined(&key[2], key[1], -1);
    default: {
        std::string form = "tree ";
        for (size_t k = 1; k < key.size() && key[k] != 0; ++k)
            form += static_cast<char>(key[k]);
        return form;
    }
    }
}

// The rooted tree below `at` with a marker bit in front: 1, each child's
// bits in increasing order of code, 0. A leaf is 0b110; 2 k + 1 bits for k
// vertices, so sixteen vertices fit.
static std::uint64_t rooted_code(const neighbours &a, int at, int parent)
{
    std::uint64_t children[max_tree_vertices];
    int count = 0;
    for (int k = 0; k < a.count[at]; ++k)
        if (a.next[at][k] != parent)
            children[count++] = rooted_code(a, a.next[at][k], at);
    sort_few(children, count, false);
    std::uint64_t code = 0b11;
    for (int k = 0; k < count; ++k) {
        const int bits = 63 - __builtin_clzll(children[k]);
        code = code << bits | (children[k] & ((std::uint64_t(1) << bits) - 1));
    }
    return code << 1;
}

std::uint64_t shape_code(int n, const edge edges[])
{
    const neighbours a = neighbours_of(n, edges);
    int centres[2];
    if (tree_centres(n, a, centres) == 1)
        return rooted_code(a, centres[0], 0);
    // Two halves of at most n - 1 vertices each, smaller code first, and
    // the top bit telling a central edge from a central vertex.
    std::uint64_t one = rooted_code(a, centres[0], centres[1]), other = rooted_code(a, centres[1], centres[0]);
    if (other < one)
        std::swap(one, other);
    return std::uint64_t(1) << 63 | one << 32 | other;
}
