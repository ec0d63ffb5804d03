// Draws the eight pages with the program's own drawing code into an
// off-screen surface and writes each as a binary PPM, page-N.ppm, so that
// they can be compared with the separate Python rendering.
#include "gallery/gallery.h"
#include "raster/raster.h"
#include "tools/page_image.h"

#include <SDL.h>

#include <cstdio>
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: dump_pages OUT_DIR\n");
        return 2;
    }
    if (!open_off_screen()) {
        std::fprintf(stderr, "dump_pages: no surface: %s\n", SDL_GetError());
        return 1;
    }
    map_colours();
    for (int page = 1; page <= page_total; ++page) {
        if (!draw_page(page)) {
            std::fprintf(stderr, "dump_pages: page %d: %s\n", page, SDL_GetError());
            return 1;
        }
        std::string path = std::string(argv[1]) + "/page-" + std::to_string(page) + ".ppm";
        if (!write_ppm(path)) {
            std::fprintf(stderr, "dump_pages: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    close_off_screen();
    return 0;
}
