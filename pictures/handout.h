// Writing pictures as a PDF handout, one picture to an A4 landscape page,
// kept apart from the drawing.
#pragma once

#include "drawing/picture.h"
#include "files/output.h"

#include <functional>
#include <string>
#include <vector>

struct pdf_page {
    picture image;
    std::string title;      // printed above the picture
    int key_vertices = 0;   // when not 0, the labelled key of that many vertices in the top left margin
};

// Where that key goes on the page, in points from the top left: beside the
// picture, which starts further in than this on an 800 x 600 page.
constexpr double handout_key_x = 36, handout_key_y = 64, handout_key_size = 54;

// Makes page k (0 up) of the document just before it is written; false,
// with `reason`, when it cannot.
typedef std::function<bool(int k, pdf_page &page, std::string &reason)> pdf_page_source;

// Encodes `page_count` pages from `next_page` into `out` as one PDF whose
// document title is `title`, holding one page at a time. Each picture is
// embedded losslessly at its own size, marked not to be smoothed, and fitted
// inside the page's margin below its title. False, with `reason` (a page's
// own when it could not be made), on the first error.
bool encode_handout(sink &out, const std::string &title, int page_count, const pdf_page_source &next_page,
                    std::string &reason);
