// Draws gallery pages with the program's own drawing code into an off-screen
// surface and writes each as a binary PPM, page-P.ppm, so that they can be
// compared with the separate Python rendering.
//
//     dump_pages OUT_DIR               the eight pages of six vertices
//     dump_pages N OUT_DIR [PAGE...]   pages of the trees on N vertices
#include "drawing/colours.h"
#include "drawing/page.h"
#include "page_image.h"
#include "raster/raster.h"
#include "trees/grid.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

static bool write_ppm(const std::string &path)
{
    std::vector<unsigned char> bytes;
    std::vector<const unsigned char *> rows;
    read_page_image(1, bytes, rows);
    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    std::fprintf(out, "P6\n%d %d\n255\n", screen_width, screen_height);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    return std::fclose(out) == 0;
}

int main(int argc, char **argv)
{
    const bool with_n = argc >= 3;
    const int n = with_n ? std::atoi(argv[1]) : window_vertices;
    if (argc < 2 || n < min_vertices || n > max_vertices) {
        std::fprintf(stderr, "usage: dump_pages [N] OUT_DIR [PAGE...]\n");
        return 2;
    }
    const std::string out_dir = argv[with_n ? 2 : 1];
    std::vector<int> pages;
    for (int k = 3; k < argc; ++k)
        pages.push_back(std::atoi(argv[k]));
    if (pages.empty())
        for (int page = 1; page <= page_count(n); ++page)
            pages.push_back(page);
    if (!open_off_screen()) {
        std::fprintf(stderr, "dump_pages: no surface: %s\n", SDL_GetError());
        return 1;
    }
    map_colours();
    for (const int page : pages) {
        if (page < 1 || page > page_count(n) || !draw_page(n, page)) {
            std::fprintf(stderr, "dump_pages: page %d: %s\n", page, SDL_GetError());
            return 1;
        }
        std::string path = out_dir + "/page-" + std::to_string(page) + ".ppm";
        if (!write_ppm(path)) {
            std::fprintf(stderr, "dump_pages: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    close_off_screen();
    return 0;
}
