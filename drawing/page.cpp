/*
 * Builds the titles of gallery pages and draws their figures into the shared `screen`. draw_page
 * hands draw_chosen_page no list, other callers a list of trees; both end in draw_figures, which
 * clears and locks the screen, draws along the moving cursor and unlocks again.
 */
#include "drawing/page.h"

#include "drawing/colours.h"
#include "drawing/figure.h"
#include "raster/raster.h"
#include "trees/text.h"

std::string gallery_title(int n)
{
    return std::string("Labelled trees on ") + number_word(n) + " vertices";
}

std::string page_title(int n, int page)
{
    return gallery_title(n) + " - page " + std::to_string(page) + " of " + std::to_string(page_count(n));
}

std::string chosen_title(int n, const std::string &trees, int page, int pages)
{
    std::string title = "Labelled " + trees + " on " + number_word(n) + " vertices";
    if (page > 0)
        title += " - page " + std::to_string(page) + " of " + std::to_string(pages);
    return title;
}

__thread int cursor_x = first_centre, cursor_y = first_centre;

// The screen cleared to white and, where the video layer asks for it,
// locked for direct pixel writes.
static bool start_drawing(bool &locked)
{
    // Set before any call that can fail: when this returns false nothing is left locked, and
    // callers return without unlocking.
    locked = false;
    if (SDL_FillRect(screen, nullptr, white) != 0)
        return false;
    if (SDL_MUSTLOCK(screen)) {
        if (SDL_LockSurface(screen) != 0)
            return false;
        locked = true;
    }
    return true;
}

// Figures for trees[first..last - 1] (the tree indices first..last - 1
// themselves when trees is null), from the first cell on.
static bool draw_figures(int n, const int *trees, int first, int last)
{
    bool must_lock;
    if (!start_drawing(must_lock))
        return false;
    // The thread's cursor still stands where the last page left it, so each page puts it back on
    // the first cell.
    cursor_x = first_centre;
    cursor_y = first_centre;
    for (int k = first; k < last; ++k) {
        draw_tree_figure(n, trees ? trees[k] : k, cursor_x, cursor_y);
        advance_cursor(cursor_x, cursor_y);
    }
    if (must_lock)
        SDL_UnlockSurface(screen);
    return true;
}

bool draw_chosen_page(int n, const int *trees, int count, int page)
{
    // Pages count from 1 and the last one is cut at `count`: of six vertices' 1296 trees at 165
    // cells, page 8 draws 1155 to 1295, 141 figures.
    const int first = (page - 1) * page_cells;
    return draw_figures(n, trees, first, first + page_cells < count ? first + page_cells : count);
}

bool draw_lone_figure(int n, int tree_index, int x, int y)
{
    bool locked;
    if (!start_drawing(locked))
        return false;
    draw_tree_figure(n, tree_index, x, y);
    if (locked)
        SDL_UnlockSurface(screen);
    return true;
}

bool draw_page(int n, int page)
{
    return draw_chosen_page(n, nullptr, tree_count(n), page);
}
