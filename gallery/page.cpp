#include "gallery.h"
#include "raster/raster.h"

static const char *number_word(int n)
{
    static const char *const words[max_vertices + 1] = {"", "", "two", "three", "four", "five", "six", "seven",
                                                        "eight"};
    return words[n];
}

std::string gallery_title(int n)
{
    return std::string("Labelled trees on ") + number_word(n) + " vertices";
}

std::string page_title(int n, int page)
{
    return gallery_title(n) + " - page " + std::to_string(page) + " of " + std::to_string(page_count(n));
}

__thread int cursor_x = 25, cursor_y = 25;

// Cells fill row by row, left to right; the cursor leaves the last row when
// the page is full.
static void advance_cursor(int &x, int &y)
{
    x += cell_size;
    if (x > 750) {
        y += cell_size;
        x = 25;
    }
}

// The pages and the catalogue both place figures through the cursor walk.
cell tree_cell(int tree_index)
{
    int x = 25, y = 25;
    for (int slot = 0; slot < tree_index % page_cells; ++slot)
        advance_cursor(x, y);
    cell c;
    c.page = tree_index / page_cells + 1;
    c.row = (y - 25) / cell_size + 1;
    c.column = (x - 25) / cell_size + 1;
    c.x = x;
    c.y = y;
    return c;
}

bool draw_page(int n, int page)
{
    if (SDL_FillRect(screen, nullptr, white) != 0)
        return false;
    // Direct pixel writes need the lock where the video layer asks for it.
    const bool must_lock = SDL_MUSTLOCK(screen);
    if (must_lock && SDL_LockSurface(screen) != 0)
        return false;
    cursor_x = 25;
    cursor_y = 25;
    const int first = (page - 1) * page_cells, total = tree_count(n);
    for (int tree_index = first; tree_index < total && tree_index < first + page_cells; ++tree_index) {
        draw_tree_figure(n, tree_index, cursor_x, cursor_y);
        advance_cursor(cursor_x, cursor_y);
    }
    if (must_lock)
        SDL_UnlockSurface(screen);
    return true;
}
