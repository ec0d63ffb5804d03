#include "gallery.h"
#include "raster/raster.h"

std::string page_title(int page)
{
    return "Labelled trees on six vertices - page " + std::to_string(page) + " of " + std::to_string(page_total);
}

// Cells fill row by row, left to right, and a page ends after its last cell.
// The pages and the catalogue both place figures through this one function.
cell tree_cell(int tree_index)
{
    const int slot = tree_index % page_cells;
    cell c;
    c.page = tree_index / page_cells + 1;
    c.row = slot / page_columns + 1;
    c.column = slot % page_columns + 1;
    c.x = cell_size / 2 + cell_size * (c.column - 1);
    c.y = cell_size / 2 + cell_size * (c.row - 1);
    return c;
}

bool draw_page(int page)
{
    if (SDL_FillRect(screen, nullptr, white) != 0)
        return false;
    // Direct pixel writes need the lock where the video layer asks for it.
    const bool must_lock = SDL_MUSTLOCK(screen);
    if (must_lock && SDL_LockSurface(screen) != 0)
        return false;
    const int first = (page - 1) * page_cells;
    for (int tree_index = first; tree_index < tree_total && tree_index < first + page_cells; ++tree_index) {
        const cell c = tree_cell(tree_index);
        draw_tree_figure(tree_index, c.x, c.y);
    }
    if (must_lock)
        SDL_UnlockSurface(screen);
    return true;
}
