#include "trees/grid.h"

// The pages and the catalogue both place figures through the cursor walk.
cell tree_cell(int tree_index)
{
    int x = first_centre, y = first_centre;
    for (int slot = 0; slot < tree_index % page_cells; ++slot)
        advance_cursor(x, y);
    cell c;
    c.page = tree_index / page_cells + 1;
    c.row = (y - first_centre) / cell_size + 1;
    c.column = (x - first_centre) / cell_size + 1;
    c.x = x;
    c.y = y;
    return c;
}
