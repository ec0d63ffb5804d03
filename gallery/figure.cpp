#include "gallery.h"
#include "raster/raster.h"

#include <cmath>

int vx[7], vy[7];

// 15 cos(a) and 15 sin(a) of each label's angle, the same for every figure,
// so worked out once.
struct hexagon {
    double x[7], y[7];
};

static hexagon hexagon_offsets()
{
    // The step is 6.28318 / 6, a hair under 60 degrees; with truncation this
    // puts label 4 one pixel above the centre row.
    hexagon h{};
    for (int i = 1; i <= 6; ++i) {
        const double a = (i - 1) * 6.28318 / 6;
        h.x[i] = 15 * std::cos(a);
        h.y[i] = 15 * std::sin(a);
    }
    return h;
}

void draw_tree_figure(int tree_index, int cx, int cy)
{
    static const hexagon offsets = hexagon_offsets();
    for (int i = 1; i <= 6; ++i) {
        vx[i] = static_cast<int>(cx + offsets.x[i]);
        vy[i] = static_cast<int>(cy - offsets.y[i]);
        fill_circle(vx[i], vy[i], 2, black);
    }

    const tree t = decode_tree(tree_index);
    for (const edge &e : t.edges)
        draw_thick_line(vx[e.from], vy[e.from], vx[e.to], vy[e.to], 1, palette[t.leaf_count]);
}
