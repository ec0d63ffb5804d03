/*
 * Decodes a PNG in libpng's two steps, header first and then pixels, into 8-bit RGB whatever the
 * file stores.
 */
#include "png_read.h"

#include <png.h>

rgb_picture read_png(const std::string &path)
{
    rgb_picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        picture.error = image.message;
        return picture;
    }
    // Before conversion, format describes the file: any alpha, palette or
    // 16-bit samples show up as extra flags.
    picture.stored_as_palette = image.format == (PNG_FORMAT_RGB | PNG_FORMAT_FLAG_COLORMAP);
    picture.palette_size = static_cast<int>(image.colormap_entries);
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // The size depends on format, so that must be set first: 3 by 2 pixels give 18 bytes.
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        // Width and height stay set here, so only error tells of this failure.
        picture.error = image.message;
        picture.pixels.clear();
    }
    png_image_free(&image);
    return picture;
}
