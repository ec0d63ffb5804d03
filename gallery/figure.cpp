#include "gallery.h"
#include "raster/raster.h"

#include <cmath>

int vx[7], vy[7];

void draw_tree_figure(int tree_index, int cx, int cy)
{
    // The step is 6.28318 / 6, a hair under 60 degrees; with truncation this
    // puts label 4 one pixel above the centre row.
    for (int i = 1; i <= 6; ++i) {
        const double a = (i - 1) * 6.28318 / 6;
        vx[i] = static_cast<int>(cx + 15 * std::cos(a));
        vy[i] = static_cast<int>(cy - 15 * std::sin(a));
        fill_circle(vx[i], vy[i], 2, black);
    }

    const tree t = decode_tree(tree_index);
    for (const edge &e : t.edges)
        draw_thick_line(vx[e.from], vy[e.from], vx[e.to], vy[e.to], 1, palette[t.leaf_count]);
}
