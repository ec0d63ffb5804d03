#include "drawing/figure.h"

#include "drawing/colours.h"
#include "raster/raster.h"

#include <cmath>

__thread int vx[max_vertices + 1], vy[max_vertices + 1];

// 15 cos(a) and 15 sin(a) of each label's angle, the same for every figure
// of n vertices, so worked out once for every n.
struct ring {
    double x[max_vertices + 1], y[max_vertices + 1];
};

static const ring *ring_offsets()
{
    // The step is 6.28318 / n, a hair under a full turn's share; with
    // truncation this puts label 4 of six one pixel above the centre row.
    static ring rings[max_vertices + 1];
    for (int n = min_vertices; n <= max_vertices; ++n)
        for (int i = 1; i <= n; ++i) {
            const double a = vertex_angle(n, i);
            rings[n].x[i] = 15 * std::cos(a);
            rings[n].y[i] = 15 * std::sin(a);
        }
    return rings;
}

double vertex_angle(int n, int label)
{
    return (label - 1) * 6.28318 / n;
}

void vertex_position(int n, int label, int cx, int cy, int &x, int &y)
{
    static const ring *const rings = ring_offsets();
    x = static_cast<int>(cx + rings[n].x[label]);
    y = static_cast<int>(cy - rings[n].y[label]);
}

void draw_tree_figure(int n, int tree_index, int cx, int cy)
{
    for (int i = 1; i <= n; ++i) {
        vertex_position(n, i, cx, cy, vx[i], vy[i]);
        fill_circle(vx[i], vy[i], 2, black);
    }

    const tree t = decode_tree(n, tree_index);
    for (int k = 0; k < t.edge_count; ++k) {
        const edge &e = t.edges[k];
        draw_thick_line(vx[e.from], vy[e.from], vx[e.to], vy[e.to], 1, palette[t.leaf_count]);
    }
}
