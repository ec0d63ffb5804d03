// The expected pages, drawn by the gallery's own code into an off-screen
// surface, and the plain RGB form both sides are compared in.
#include "drawing/colours.h"
#include "drawing/page.h"
#include "driver.h"
#include "page_image.h"
#include "raster/raster.h"

#include <fstream>

// Draws a page off-screen into an RGB image, counts the pixels in which two such images differ,
// and writes an image to a file. The off-screen surface is opened before colours are mapped and
// the page drawn, and closed only after its pixels have been read into the image.
rgb_image render_page(int page)
{
    if (!open_off_screen())
        fail(std::string("cannot make an off-screen surface: ") + SDL_GetError());
    map_colours();
    if (!draw_page(page))
        fail("cannot draw page " + std::to_string(page) + " off-screen: " + SDL_GetError());

    rgb_image image;
    image.width = screen_width;
    image.height = screen_height;
    std::vector<const unsigned char *> rows;
    read_page_image(1, image.rgb, rows);
    close_off_screen();
    return image;
}

long count_differences(const rgb_image &a, const rgb_image &b)
{
    // The larger pixel count stands for a total mismatch: 4x3 against 5x2 gives 12. An empty image
    // against a filled one therefore never counts as equal.
    if (a.width != b.width || a.height != b.height)
        return std::max(static_cast<long>(a.width) * a.height, static_cast<long>(b.width) * b.height);
    long differing = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2])
            ++differing;
    return differing;
}

void write_ppm(const rgb_image &image, const std::string &path)
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << image.width << ' ' << image.height << "\n255\n";
    file.write(reinterpret_cast<const char *>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
}
