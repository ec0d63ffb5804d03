/*
 * Clears the shared surface, draws one tree per shape in a row of cells, then copies just that row
 * into a picture and writes it enlarged.
 */
#include "shapes.h"

#include "gallery/gallery.h"
#include "png_file.h"
#include "raster/raster.h"

bool write_shapes_picture(const std::string &path, std::string &reason)
{
    if (SDL_FillRect(screen, nullptr, white) != 0 || (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0)) {
        reason = SDL_GetError();
        return false;
    }
    std::string names;
    for (int shape = 0; shape < shape_total; ++shape) {
        // Figures are placed by their centres: shape 2 sits two and a half cells from the left.
        draw_tree_figure(first_tree_of_shape(shape), cell_size / 2 + cell_size * shape, cell_size / 2);
        names += std::string(shape ? ", " : "") + shape_name(shape);
    }
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
    picture image;
    if (!take_picture(0, 0, cell_size * shape_total, cell_size, image, reason))
        return false;
    png_details details;
    details.scale = shapes_scale;
    details.title = "The six shapes of a tree on six vertices: " + names;
    return write_png(path, image, details, reason);
}
