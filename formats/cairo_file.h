// Pictures drawn with cairo, written as PNG, SVG or PDF by the file's
// extension, and like every file of the tool only once complete.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

enum class picture_format { png, svg, pdf };

// The format a file name asks for by its extension (.png, .svg or .pdf, in
// any case); false for any other name.
bool picture_format_of(const std::string &path, picture_format &format);

// Draws a width x height picture, in pixels with (0, 0) at the top left, on
// a white ground, and writes it to `path` in `format`: a PNG at one pixel a
// unit, an SVG measured in px, a PDF of one page at 96 units an inch, with
// `title` as the document's title where the format has one. On failure
// nothing new is left at `path` and `reason` says why.
bool write_cairo_picture(const std::string &path, picture_format format, int width, int height,
                         const std::string &title, const std::function<void(cairo_t *)> &draw,
                         std::string &reason);
