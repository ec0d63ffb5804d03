#include "shapes/neighbours.h"

neighbours neighbours_of(int n, const edge edges[])
{
    neighbours a{};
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
    int degree[max_tree_vertices + 1] = {};
    bool gone[max_tree_vertices + 1] = {};
    for (int v = 1; v <= n; ++v)
        degree[v] = a.count[v];
    for (int left = n; left > 2;) {
        int leaves[max_tree_vertices], count = 0;
        for (int v = 1; v <= n; ++v)
            if (!gone[v] && degree[v] <= 1)
                leaves[count++] = v;
        for (int k = 0; k < count; ++k) {
            gone[leaves[k]] = true;
            for (int j = 0; j < a.count[leaves[k]]; ++j)
                --degree[a.next[leaves[k]][j]];
        }
        left -= count;
    }
    int found = 0;
    for (int v = 1; v <= n && found < 2; ++v)
        if (!gone[v])
            centres[found++] = v;
    return found;
}
