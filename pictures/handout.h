// Writing pictures as a PDF handout, one picture to an A4 landscape page,
// kept apart from the drawing: cairo sets each page's title and the first
// page's key as text and drawing, and the pictures go in beneath as palette
// images compressed as PNG compresses them.
#pragma once

#include "formats/pdf.h"

#include <string>
#include <vector>

// Where the key goes on the first page, in points from the top left: beside
// the picture, which starts further in than this on an 800 x 600 page.
constexpr double handout_key_x = 36, handout_key_y = 64, handout_key_size = 54;

struct handout {
    std::string title;                      // the document's
    std::vector<std::string> page_titles;   // one a page, printed above its picture
    int key_vertices = 0;                   // when not 0, the labelled key of that many vertices on the first page
    int picture_width = 0, picture_height = 0;   // every page's picture, in pixels
};

// Encodes the handout into `out`, page k's picture from `next_image`, asked
// for in order, one at a time, as the page goes out. Each picture is
// embedded losslessly at its own size, marked not to be smoothed, and
// fitted inside the page's margin below its title. False, with `reason` (a
// picture's own when it could not be had), on the first error.
bool encode_handout(sink &out, const handout &pages, const pdf_image_source &next_image, std::string &reason);
