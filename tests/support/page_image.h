// The page drawn in `screen`, read back as 8-bit RGB rows for an image file.
#pragma once

#include <vector>

// Fills `bytes` with the screen's rows, each pixel repeated `scale` times
// across, and `rows` with screen_height * scale row pointers into them: every
// source row stands for `scale` image rows, so the enlarged picture is
// never held in full.
void read_page_image(int scale, std::vector<unsigned char> &bytes, std::vector<const unsigned char *> &rows);
