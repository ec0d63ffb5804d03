#include "shapes/neighbours.h"

#include <algorithm>

neighbours neighbours_of(int n, const edge edges[])
{
    // Only the counts need clearing: next[v] is read up to count[v], and
    // counting all 10^8 trees of ten vertices makes one of these for each.
    neighbours a;
    for (int v = 0; v <= n; ++v)
        a.count[v] = 0;
    for (int k = 0; k < n - 1; ++k) {
        a.next[edges[k].from][a.count[edges[k].from]++] = edges[k].to;
        a.next[edges[k].to][a.count[edges[k].to]++] = edges[k].from;
    }
    return a;
}

int leg_length(const neighbours &a, int centre, int first)
{
    int length = 1;
    for (int previous = centre, at = first; a.count[at] == 2; ++length) {
        const int next = onward(a, at, previous);
        previous = at;
        at = next;
    }
    return length;
}

int caterpillar_spine(int n, const neighbours &a, int spine[max_tree_vertices])
{
    auto inner = [&](int v) { return a.count[v] >= 2; };
    int end = 0;
    for (int v = 1; v <= n && end == 0; ++v) {
        if (!inner(v))
            continue;
        int inner_neighbours = 0;
        for (int k = 0; k < a.count[v]; ++k)
            inner_neighbours += inner(a.next[v][k]);
        if (inner_neighbours == 1)
            end = v;
    }
    int length = 0;
    for (int at = end, previous = 0; at != 0;) {
        spine[length++] = at;
        int next = 0;
        for (int k = 0; k < a.count[at]; ++k)
            if (a.next[at][k] != previous && inner(a.next[at][k]))
                next = a.next[at][k];
        previous = at;
        at = next;
    }
    return length;
}

int tree_centres(int n, const neighbours &a, int centres[2])
{
    // Round by round: the leaves of this round go, and a neighbour whose
    // degree falls to 1 is a leaf of the next; what the last round holds
    // when at most two vertices are left is the centre.
    int degree[max_tree_vertices + 1];
    int round[max_tree_vertices] = {}, count = 0;
    for (int v = 1; v <= n; ++v) {
        degree[v] = a.count[v];
        if (degree[v] <= 1)
            round[count++] = v;
    }
    for (int left = n; left > 2;) {
        int next[max_tree_vertices], next_count = 0;
        for (int k = 0; k < count; ++k)
            for (int j = 0; j < a.count[round[k]]; ++j)
                if (--degree[a.next[round[k]][j]] == 1)
                    next[next_count++] = a.next[round[k]][j];
        left -= count;
        count = next_count;
        for (int k = 0; k < count; ++k)
            round[k] = next[k];
    }
    centres[0] = round[0];
    if (count == 2) {
        centres[0] = std::min(round[0], round[1]);
        centres[1] = std::max(round[0], round[1]);
    }
    return count;
}
