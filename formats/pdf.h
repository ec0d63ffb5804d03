// Pictures embedded in a PDF as compactly as PNG holds them: each an indexed
// colour image whose rows are packed and deflated exactly as the PNG
// encoder's, so that a reader undoes them with the PNG predictors. The pages
// themselves (their text and drawing) come from cairo; qpdf adds an image to
// each and writes the document out.
#pragma once

#include "drawing/picture.h"
#include "files/output.h"

#include <functional>
#include <string>
#include <vector>

struct pdf_image {
    int width = 0, height = 0;
    int depth = 0;                       // bits an index, as the PNG would have it
    std::vector<colour_rgb> colours;     // the palette, in the picture's order
    std::vector<unsigned char> data;     // one zlib stream: each row behind filter byte 0
};

// `image` at one pixel a pixel, its rows deflated as libpng deflates a PNG's
// image data at `compression_level`. `out`'s buffers are reused.
void deflate_image(const picture &image, pdf_image &out, int compression_level = 6);

// Where every page's image goes, in points from the page's bottom left.
struct pdf_image_place {
    double left, bottom, width, height;
};

// Page k's image (0 up), asked for in page order just before it goes out;
// false, with `reason`, when it cannot be had. `image` stays the caller's
// until the next call.
typedef std::function<bool(int k, const pdf_image *&image, std::string &reason)> pdf_image_source;

// Writes into `out` the PDF `document` (held in memory) with image k painted
// on page k at `place`, beneath what the page shows already, and /Info's
// creation date left out, so that the same pages give the same bytes. The
// images never smooth their pixels. Streams are copied as they are. False,
// with `reason`, when an image cannot be had, the document cannot be read
// or a write fails (then `reason` is the write's).
bool encode_pdf_with_images(sink &out, const std::string &document, const pdf_image_place &place,
                            const pdf_image_source &next_image, std::string &reason);
