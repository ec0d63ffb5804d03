// Draws the eight pages with the program's own drawing code into an
// off-screen surface and writes each as a binary PPM, page-N.ppm, so that
// they can be compared with the separate Python rendering.
#include "gallery/gallery.h"
#include "raster/raster.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

static bool write_ppm(const std::string &path)
{
    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    std::fprintf(out, "P6\n%d %d\n255\n", screen->w, screen->h);
    std::vector<Uint8> row(3 * screen->w);
    for (int y = 0; y < screen->h; ++y) {
        const Uint32 *pixels = reinterpret_cast<const Uint32 *>(
            static_cast<const Uint8 *>(screen->pixels) + y * screen->pitch);
        for (int x = 0; x < screen->w; ++x)
            SDL_GetRGB(pixels[x], screen->format, &row[3 * x], &row[3 * x + 1], &row[3 * x + 2]);
        std::fwrite(row.data(), 1, row.size(), out);
    }
    return std::fclose(out) == 0;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dump_pages OUT_DIR\n");
        return 2;
    }
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_width, screen_height, 32,
                                  0xff0000, 0xff00, 0xff, 0);
    if (!screen) {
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
    SDL_FreeSurface(screen);
    return 0;
}
