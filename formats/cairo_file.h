// Pictures drawn with cairo, encoded as PNG, SVG or PDF by the file's
// extension.
#pragma once

#include "files/output.h"
#include "formats/picture_format.h"

#include <cairo.h>

#include <functional>
#include <string>

// Draws a width x height picture, in pixels with (0, 0) at the top left, on
// a white ground, and encodes it into `out` in `format`: a PNG at one pixel
// a unit, an SVG measured in px, a PDF of one page at 96 units an inch, with
// `title` as the document's title where the format has one. False, with
// `reason`, on the first error.
bool encode_cairo_picture(sink &out, picture_format format, int width, int height, const std::string &title,
                          const std::function<void(cairo_t *)> &draw, std::string &reason);
