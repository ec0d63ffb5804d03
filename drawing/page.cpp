#include "drawing/page.h"

#include "drawing/colours.h"
#include "drawing/figure.h"
#include "raster/raster.h"

static const char *number_word(int n)
{
    static const char *const words[] = {"", "", "two", "three", "four", "five", "six", "seven", "eight"};
    static_assert(sizeof words / sizeof words[0] == max_vertices + 1, "every vertex count needs its word");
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

__thread int cursor_x = first_centre, cursor_y = first_centre;

bool draw_page(int n, int page)
{
    if (SDL_FillRect(screen, nullptr, white) != 0)
        return false;
    // Direct pixel writes need the lock where the video layer asks for it.
    const bool must_lock = SDL_MUSTLOCK(screen);
    if (must_lock && SDL_LockSurface(screen) != 0)
        return false;
    cursor_x = first_centre;
    cursor_y = first_centre;
    const int first = (page - 1) * page_cells, total = tree_count(n);
    for (int tree_index = first; tree_index < total && tree_index < first + page_cells; ++tree_index) {
        draw_tree_figure(n, tree_index, cursor_x, cursor_y);
        advance_cursor(cursor_x, cursor_y);
    }
    if (must_lock)
        SDL_UnlockSurface(screen);
    return true;
}
