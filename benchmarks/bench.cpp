// Drawing speed: the gallery's pages and primitives on an off-screen
// 800x600x32 surface, against SDL_gfx drawing the same figures, and against
// the page clears alone.
#include "drawing/colours.h"
#include "drawing/page.h"
#include "raster/raster.h"
#include "trees/grid.h"

#include <SDL_gfxPrimitives.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The same kind of surface the tests draw on: 32-bit words, no row padding.
void open_surface()
{
    // screen is shared by every benchmark in the program, so the first one to run opens it and the
    // later calls return at once.
    if (screen)
        return;
    if (!open_off_screen()) {
        fprintf(stderr, "bench: no off-screen surface: %s\n", SDL_GetError());
        exit(1);
    }
    // The colours are mapped before the fill below, which already needs white as a pixel value.
    map_colours();
    SDL_FillRect(screen, nullptr, white);
}

void all_pages(benchmark::State &state)
{
    open_surface();
    // One iteration is the whole gallery, so the reported time is for all the pages together, not
    // for one.
    for (auto _ : state)
        for (int page = 1; page <= page_total; ++page)
            draw_page(page);
}

void one_page(benchmark::State &state)
{
    open_surface();
    for (auto _ : state)
        draw_page(1);
}

void page_clears(benchmark::State &state)
{
    open_surface();
    for (auto _ : state) {
        for (int page = 1; page <= page_total; ++page)
            SDL_FillRect(screen, nullptr, white);
        // Makes the compiler assume that all memory may be read here, so the fills count as used
        // and stay in the measured loop.
        benchmark::ClobberMemory();
    }
}

void disc_r2(benchmark::State &state)
{
    open_surface();
    for (auto _ : state)
        fill_circle(40, 25, 2, black);
}

// Edges of the figure at (25, 25): labels 3 -> 2, 2 -> 6 and 1 -> 2.
void thick_line(benchmark::State &state, int x0, int y0, int x1, int y1)
{
    open_surface();
    for (auto _ : state)
        draw_thick_line(x0, y0, x1, y1, 1, palette[5]);
}

void line(benchmark::State &state, int x0, int y0, int x1, int y1)
{
    open_surface();
    for (auto _ : state)
        draw_line(x0, y0, x1, y1, palette[5]);
}

// SDL_gfx colours are 0xRRGGBBAA; opaque, so it writes rather than blends.
Uint32 gfx_colour(Uint32 pixel)
{
    Uint8 r, g, b;
    SDL_GetRGB(pixel, screen->format, &r, &g, &b);
    // The channels are widened to Uint32 before shifting, because a Uint8 would become a signed
    // int and a red of 128 or more would overflow it at << 24. Pure red comes out as 0xff0000ff.
    return Uint32(r) << 24 | Uint32(g) << 16 | Uint32(b) << 8 | 0xff;
}

// The gallery's figures drawn by SDL_gfx: the same cells, vertex formula,
// edges and colours, dots of radius 2 and edges 3 pixels wide.
void sdl_gfx_all_pages(benchmark::State &state)
{
    open_surface();
    // Converted once before the timed loop, so that only drawing is measured; the index is a
    // tree's leaf count.
    Uint32 edge_colour[8];
    for (int k = 0; k < 8; ++k)
        edge_colour[k] = gfx_colour(palette[k]);
    const Uint32 dot_colour = gfx_colour(black);
    // Indexed by vertex label 1..6; element 0 is unused.
    Sint16 x[7], y[7];
    for (auto _ : state) {
        for (int page = 1; page <= page_total; ++page) {
            SDL_FillRect(screen, nullptr, white);
            const int first = (page - 1) * page_cells;
            for (int index = first; index < tree_total && index < first + page_cells; ++index) {
                const int slot = index - first;
                // The remainder gives the column and the quotient the row, so slot 0 is centred at
                // (25, 25) and slot page_columns starts the second row.
                const int cx = 25 + cell_size * (slot % page_columns), cy = 25 + cell_size * (slot / page_columns);
                for (int i = 1; i <= 6; ++i) {
                    const double a = (i - 1) * 6.28318 / 6;
                    x[i] = static_cast<Sint16>(cx + 15 * std::cos(a));
                    // The sine is subtracted because y grows downwards on the surface. In the
                    // first cell label 2 has an angle of about 1.047, giving 25 + 7.5 and 25 -
                    // 12.99, cut to (32, 12).
                    y[i] = static_cast<Sint16>(cy - 15 * std::sin(a));
                    filledCircleColor(screen, x[i], y[i], 2, dot_colour);
                }
                const tree t = decode_tree(index);
                for (int k = 0; k < t.edge_count; ++k) {
                    const edge &e = t.edges[k];
                    thickLineColor(screen, x[e.from], y[e.from], x[e.to], y[e.to], 3, edge_colour[t.leaf_count]);
                }
            }
        }
    }
}

} // namespace

BENCHMARK(all_pages)->Name("all 1296 figures")->Unit(benchmark::kMillisecond);
BENCHMARK(sdl_gfx_all_pages)->Name("all 1296 figures, SDL_gfx")->Unit(benchmark::kMillisecond);
BENCHMARK(page_clears)->Name("eight page clears")->Unit(benchmark::kMillisecond);
BENCHMARK(one_page)->Name("one page")->Unit(benchmark::kMillisecond);
BENCHMARK(disc_r2)->Name("disc r=2");
BENCHMARK_CAPTURE(thick_line, h15, 17, 12, 32, 12)->Name("thick line, horizontal 15");
BENCHMARK_CAPTURE(thick_line, v25, 32, 12, 32, 37)->Name("thick line, vertical 25");
// Labels 1 and 2 of the first cell: 8 across and 13 down, a length of sqrt(233), about 15.3.
BENCHMARK_CAPTURE(thick_line, s15, 40, 25, 32, 12)->Name("thick line, slanted 15.3");
BENCHMARK_CAPTURE(line, stroke, 100, 100, 101, 100)->Name("line, 2 pixels");
BENCHMARK_CAPTURE(line, diagonal, 100, 100, 101, 101)->Name("line, 2 pixels diagonal");
BENCHMARK_CAPTURE(line, slanted, 40, 25, 32, 12)->Name("line, slanted 14 pixels");

BENCHMARK_MAIN();
