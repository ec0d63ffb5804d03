#include "pictures/icon.h"

#include "drawing/colours.h"
#include "drawing/page.h"
#include "formats/png.h"
#include "raster/raster.h"
#include "trees/grid.h"


// Pruefer sequence (1, 4, 4, 1): vertices 1 and 4 joined across the hexagon,
// each with two leaves, which reads as a tree even at 16 pixels.
static const int icon_tree = 126;

// The figure drawn on a white surface, then read back from the smallest box
// holding all of it, so that the icon follows the drawing code as it is.
static bool take_figure(picture &figure, std::string &reason)
{
    const int cx = screen_width / 2, cy = screen_height / 2;
    if (!draw_lone_figure(window_vertices, icon_tree, cx, cy)) {
        reason = SDL_GetError();
        return false;
    }
    int left = cx, right = cx, top = cy, bottom = cy;
    for (int y = cy - cell_size; y <= cy + cell_size; ++y)
        for (int x = cx - cell_size; x <= cx + cell_size; ++x)
            if (get_pixel(x, y) != white) {
                left = x < left ? x : left;
                right = x > right ? x : right;
                top = y < top ? y : top;
                bottom = y > bottom ? y : bottom;
            }
    return take_picture(left, top, right - left + 1, bottom - top + 1, figure, reason);
}

static bool is_white(const colour_rgb &c)
{
    return c.r == 255 && c.g == 255 && c.b == 255;
}

// The figure centred on a size x size square, each pixel enlarged to the
// largest whole block that fits. Where the figure is larger than the square,
// every step-th pixel of each row and column is kept, the smallest step that
// fits: a crop would cut off the outer dots. Either way every pixel shown is
// one the gallery drew.
static picture fit_figure(const picture &figure, int size)
{
    const int longer = figure.width > figure.height ? figure.width : figure.height;
    const int block = size >= longer ? size / longer : 1;
    const int step = size >= longer ? 1 : (longer + size - 1) / size;
    const int width = (figure.width + step - 1) / step * block;
    const int height = (figure.height + step - 1) / step * block;
    const int left = (size - width) / 2, top = (size - height) / 2;

    picture icon;
    icon.width = icon.height = size;
    icon.colours = figure.colours;
    // The square around the figure is white, which the file shows as transparent.
    size_t background = 0;
    while (background < icon.colours.size() && !is_white(icon.colours[background]))
        ++background;
    if (background == icon.colours.size())
        icon.colours.push_back({255, 255, 255});
    icon.index.assign(static_cast<size_t>(size) * size, static_cast<Uint8>(background));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int fx = x / block * step, fy = y / block * step;
            icon.index[static_cast<size_t>(top + y) * size + left + x] =
                figure.index[static_cast<size_t>(fy) * figure.width + fx];
        }
    return icon;
}

bool encode_icon(sink &out, int size, std::string &reason)
{
    picture figure;
    if (!take_figure(figure, reason))
        return false;
    png_details details;
    details.title = "Tree gallery";
    details.white_transparent = true;
    return encode_png(out, fit_figure(figure, size), details, reason);
}
