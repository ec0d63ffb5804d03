// The explorer's core in the browser: plain C functions the page calls.
// Each answer is JSON text (answers.h decides every count, page number and
// sentence), the tool's own text, or a page's pixels, kept here until the
// next call; the page's script only shows them.
#include "catalogue/catalogue.h"
#include "catalogue/explanation.h"
#include "counts/report.h"
#include "drawing/colours.h"
#include "drawing/page.h"
#include "explorer/answers.h"
#include "explorer/board.h"
#include "explorer/png_file.h"
#include "explorer/practice.h"
#include "explorer/symmetry.h"
#include "drawing/picture.h"
#include "raster/raster.h"

#include <emscripten.h>
#include <malloc.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
std::string answer;   // the last text answer, until the next call
std::string input;    // what the page wrote for explorer_find, NULs and all
bool started = false;

// The answer replaces the last one and its room: a kept 26 MB catalogue
// would otherwise hold its memory until the page closes.
const char *give(const std::string &text)
{
    std::string(text).swap(answer);
    return answer.c_str();
}

} // namespace

extern "C" {

// The drawing surface and its colours. 1 when ready, otherwise 0 and
// explorer_text() says why.
EMSCRIPTEN_KEEPALIVE int explorer_start()
{
    if (started)
        return 1;
    // Drawn in the canvas's own byte order: a page is handed over as it lies.
    if (!open_canvas_off_screen()) {
        give(std::string("cannot make an off-screen surface: ") + SDL_GetError());
        return 0;
    }
    if (!map_colours()) {
        give(SDL_GetError());
        close_off_screen();
        return 0;
    }
    started = true;
    return 1;
}

// The last text answer, and its length in bytes (the catalogue of eight
// vertices is 26 MB: the page takes its bytes straight from memory).
EMSCRIPTEN_KEEPALIVE const char *explorer_text()
{
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE int explorer_text_length()
{
    return static_cast<int>(answer.size());
}
EMSCRIPTEN_KEEPALIVE void explorer_forget()
{
    std::string().swap(answer);
}

// The bytes malloc has handed out and not had back, for the benchmarks:
// the linear memory itself only ever grows.
EMSCRIPTEN_KEEPALIVE int explorer_heap_in_use()
{
    return static_cast<int>(mallinfo().uordblks);
}

EMSCRIPTEN_KEEPALIVE const char *explorer_facts()
{
    return give(facts_answer());
}

// The address after '#', as the page's location holds it.
EMSCRIPTEN_KEEPALIVE const char *explorer_address(const char *address)
{
    return give(address_answer(address));
}

// `tree` as decimal text ("-1" for none): beyond eight vertices an index
// outgrows JavaScript's exact numbers.
EMSCRIPTEN_KEEPALIVE const char *explorer_address_of(int n, int kind, int value, int page, const char *tree,
                                                     int step, int encoding, const char *view, int on_board,
                                                     const char *build, int steps_hidden, int mark_kind,
                                                     int mark_value)
{
    std::uint64_t index = 0;
    const long long chosen = read_tree_index(n, tree, index) ? static_cast<long long>(index) : -1;
    return give(address_of(n, kind, value, page, chosen, step, encoding != 0, view, on_board ? build : nullptr,
                           steps_hidden != 0, mark_kind, mark_value));
}

// Practice's exercise and what was tried (practice.h), its address, and a
// random tree of n drawn by a seed the page takes from the browser.
static practice_request practice_of(int encoding, int n, const char *seed, int item, const char *tried, int shown)
{
    practice_request r;
    r.encoding = encoding != 0;
    r.n = n;
    read_seed(seed, r.seed);
    r.item = item;
    r.tried = tried;
    r.shown = shown != 0;
    return r;
}
EMSCRIPTEN_KEEPALIVE const char *explorer_practice(int encoding, int n, const char *seed, int item, const char *tried,
                                                   int shown)
{
    if (n <= min_vertices || n > max_tree_vertices || item < 1 || item > practice_items)
        return give("");
    return give(practice_answer(practice_of(encoding, n, seed, item, tried, shown)));
}
EMSCRIPTEN_KEEPALIVE const char *explorer_practice_address(int encoding, int n, const char *seed, int item,
                                                           const char *tried, int shown)
{
    return give(practice_address(practice_of(encoding, n, seed, item, tried, shown)));
}
EMSCRIPTEN_KEEPALIVE const char *explorer_random_tree(int n, const char *seed)
{
    std::uint64_t s = 0;
    if (n < min_vertices || n > max_tree_vertices || !read_seed(seed, s))
        return give("");
    return give(random_tree(n, s));
}

// Shape `shape` of n: its automorphisms, and a relabelling between two of its trees.
EMSCRIPTEN_KEEPALIVE const char *explorer_symmetry(int n, int shape)
{
    return give(symmetry_answer(n, shape));
}

// The board of `build` on n vertices, and the board after choosing a then b.
EMSCRIPTEN_KEEPALIVE const char *explorer_board(int n, const char *build)
{
    return give(board_answer(n, build));
}
EMSCRIPTEN_KEEPALIVE const char *explorer_board_choose(int n, const char *build, int from, int to)
{
    return give(board_choice_answer(n, build, from, to));
}

// The page the surface holds, so that one asked for again (its box, its PNG
// right after it is shown) is not drawn twice; nothing else draws there.
struct page_on_surface {
    int n = 0, kind = -1, value = 0, page = 0;
};
static page_on_surface on_surface;

// Page `page` of the choice (kind 0: all trees of n, 1: shape `value`, 2:
// `value` leaves), drawn as the export draws it, as 800 x 600 RGBA bytes;
// null when it cannot be drawn (explorer_text() says why).
EMSCRIPTEN_KEEPALIVE Uint8 *explorer_page(int n, int kind, int value, int page)
{
    tree_choice choice;
    if (!started || !choice_of(n, kind, value, choice) || page < 1 || page > pages_of(n, choice)) {
        give("no page " + std::to_string(page) + " of these trees on " + std::to_string(n) + " vertices");
        return nullptr;
    }
    const page_on_surface asked = {n, kind, value, page};
    if (asked.n == on_surface.n && asked.kind == on_surface.kind && asked.value == on_surface.value &&
        asked.page == on_surface.page)
        return static_cast<Uint8 *>(screen->pixels);
    on_surface = page_on_surface();
    const bool drawn = any_tree(choice) ? draw_page(n, page)
                                        : draw_chosen_page(n, chosen_list(n, choice).data(),
                                                           choice_size(n, choice), page);
    if (!drawn) {
        give(std::string("cannot draw the page: ") + SDL_GetError());
        return nullptr;
    }
    on_surface = asked;
    return static_cast<Uint8 *>(screen->pixels);
}

// The page as the export tool's PNG, in two calls: the rows to deflate
// (the page as --page P draws it), then, with the deflated
// bytes written through explorer_input, the file. Null or "" when there is
// no such page.
std::vector<Uint8> png_rows_kept;
picture png_picture;
EMSCRIPTEN_KEEPALIVE Uint8 *explorer_png_rows(int n, int kind, int value, int page)
{
    std::string reason;
    if (!explorer_page(n, kind, value, page) ||
        !take_picture(0, 0, screen_width, screen_height, png_picture, reason)) {
        if (!reason.empty())
            give(reason);
        return nullptr;
    }
    png_rows_kept = png_rows(png_picture);
    return png_rows_kept.data();
}
EMSCRIPTEN_KEEPALIVE int explorer_png_rows_length()
{
    return static_cast<int>(png_rows_kept.size());
}
EMSCRIPTEN_KEEPALIVE const char *explorer_png_file(int n, int kind, int value, int page)
{
    const std::string title = title_of_page(n, kind, value, page);
    if (title.empty() || png_rows_kept.empty())
        return give("");
    std::vector<Uint8>().swap(png_rows_kept);
    return give(png_file(png_picture, title, input));
}

// The box around a page's figures, every pixel that is not white:
// {"left", "top", "right", "bottom"}, or "" when there is no such page;
// drawn again only if a page drawn ahead has taken the surface since. Asked
// for by the projector view alone, so that a page turn does not pay for it.
EMSCRIPTEN_KEEPALIVE const char *explorer_drawn_box(int n, int kind, int value, int page)
{
    if (!explorer_page(n, kind, value, page))
        return give("");
    int left = screen_width, top = screen_height, right = -1, bottom = -1;
    const Uint32 background = white;
    for (int y = 0; y < screen_height; ++y) {
        const Uint32 *row = pixel_at(0, y);
        for (int x = 0; x < screen_width; ++x)
            if (row[x] != background) {
                left = x < left ? x : left;
                right = x > right ? x : right;
                top = y < top ? y : top;
                bottom = y;
            }
    }
    return give("{\"left\":" + std::to_string(left) + ",\"top\":" + std::to_string(top) +
                ",\"right\":" + std::to_string(right + 1) + ",\"bottom\":" + std::to_string(bottom + 1) + "}");
}

EMSCRIPTEN_KEEPALIVE const char *explorer_page_answer(int n, int kind, int value, int page, int mark_kind,
                                                      int mark_value)
{
    return give(page_answer(n, kind, value, page, mark_kind, mark_value));
}

EMSCRIPTEN_KEEPALIVE int explorer_tree_at(int n, int kind, int value, int page, int x, int y)
{
    return tree_at(n, kind, value, page, x, y);
}

EMSCRIPTEN_KEEPALIVE const char *explorer_leaves(int n)
{
    return give(leaves_answer(n));
}

EMSCRIPTEN_KEEPALIVE const char *explorer_shapes(int n)
{
    return give(shapes_answer(n));
}

// A tree named by its index as decimal text, on up to sixteen vertices.
EMSCRIPTEN_KEEPALIVE const char *explorer_card(int n, const char *tree, int encoding)
{
    std::uint64_t index = 0;
    return give(read_tree_index(n, tree, index) ? card_answer(n, index, encoding != 0) : "");
}

EMSCRIPTEN_KEEPALIVE const char *explorer_step(int n, const char *tree, int encoding, int step)
{
    std::uint64_t index = 0;
    return give(read_tree_index(n, tree, index) ? step_answer(n, index, encoding != 0, step) : "");
}

// Room for `bytes` bytes of typed text, which the page writes as UTF-8
// before calling explorer_find: a C string would end at a typed NUL.
EMSCRIPTEN_KEEPALIVE char *explorer_input(int bytes)
{
    input.assign(bytes > 0 ? bytes : 0, '\0');
    return &input[0];
}

EMSCRIPTEN_KEEPALIVE const char *explorer_find(int shown_n)
{
    return give(find_answer(input, shown_n));
}

// The explanation exactly as `tree-gallery-export --explain SEQ -` (or
// --explain-edges, encoding) writes it.
EMSCRIPTEN_KEEPALIVE const char *explorer_explanation(int n, const char *tree, int encoding)
{
    std::uint64_t index = 0;
    if (!read_tree_index(n, tree, index))
        return give("");
    return give(explanation_text(steps_of(n, index, encoding != 0), encoding != 0));
}

// The catalogue of n as `--vertices N --catalogue -` writes it, and its file's name.
EMSCRIPTEN_KEEPALIVE const char *explorer_catalogue(int n)
{
    return give(known_n(n) ? catalogue_text(n) : "");
}
EMSCRIPTEN_KEEPALIVE const char *explorer_catalogue_name(int n)
{
    return give(catalogue_file_name(n));
}

// The counts report of n as `--vertices N --counts -` writes it.
EMSCRIPTEN_KEEPALIVE const char *explorer_counts(int n)
{
    return give(known_n(n) ? counts_report_of(n).text : "");
}

} // extern "C"
