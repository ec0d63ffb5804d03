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

int tree_centres(int n, const neighbours &a, int centres[2])
{
    int degree[max_vertices + 1] = {};
    bool gone[max_vertices + 1] = {};
    for (int v = 1; v <= n; ++v)
        degree[v] = a.count[v];
    for (int left = n; left > 2;) {
        int leaves[max_vertices], count = 0;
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
