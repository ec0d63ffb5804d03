#include "gallery.h"
#include "raster/raster.h"

Uint32 white, black, palette[8];

void map_colours()
{
    white = SDL_MapRGB(screen->format, 255, 255, 255);
    black = SDL_MapRGB(screen->format, 0, 0, 0);
    // Index bits are red, green, blue (red highest); a set bit darkens 210 to 110.
    int k = 0;
    for (int r = 0; r <= 1; ++r)
        for (int g = 0; g <= 1; ++g)
            for (int b = 0; b <= 1; ++b)
                palette[k++] = SDL_MapRGB(screen->format, 210 - 100 * r, 210 - 100 * g, 210 - 100 * b);
}

const char *edge_colour_name(int leaf_count)
{
    static const char *const names[8] = {"", "", "violet", "red", "cyan", "green", "", ""};
    return names[leaf_count];
}
