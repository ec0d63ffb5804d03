#include "gallery.h"
#include "raster/raster.h"

int cursor_x = 25, cursor_y = 25;

std::string page_title(int page)
{
    return "Labelled trees on six vertices - page " + std::to_string(page) + " of " + std::to_string(page_total);
}

// Cells fill row by row; the cursor leaves the last row when the page is full.
static void advance_cursor()
{
    cursor_x += cell_size;
    if (cursor_x > 750) {
        cursor_y += cell_size;
        cursor_x = 25;
    }
}

bool draw_page(int page)
{
    if (SDL_FillRect(screen, nullptr, white) != 0)
        return false;
    // Direct pixel writes need the lock where the video layer asks for it.
    const bool must_lock = SDL_MUSTLOCK(screen);
    if (must_lock && SDL_LockSurface(screen) != 0)
        return false;
    cursor_x = 25;
    cursor_y = 25;
    const int first = (page - 1) * page_cells;
    for (int tree_index = first; tree_index < tree_total && tree_index < first + page_cells; ++tree_index) {
        draw_tree_figure(tree_index, cursor_x, cursor_y);
        advance_cursor();
    }
    if (must_lock)
        SDL_UnlockSurface(screen);
    return true;
}
