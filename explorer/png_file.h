// A page as the export tool's PNG file, for the browser, where there is no
// libpng or zlib: the picture's rows packed as the tool packs them, for the
// browser to deflate (CompressionStream), and the chunks around them.
#pragma once

#include "drawing/picture.h"

#include <string>
#include <vector>

// The PNG's image data before it is deflated: each row a filter byte (none)
// and the picture's indices packed at the tool's bit depth.
std::vector<Uint8> png_rows(const picture &image);

// The file: signature, IHDR, PLTE, the tool's tEXt chunks (Software, Title),
// the deflated rows (a zlib stream) as one IDAT, IEND.
std::string png_file(const picture &image, const std::string &title, const std::string &deflated);
