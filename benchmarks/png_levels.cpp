// The zlib level trade-off of the PNG writer: the eight pages drawn once,
// then encoded with encode_png into new files at each level on one thread, median of three.
//   png-levels DIR SCALE LEVEL...      prints: level, total bytes, seconds
#include "drawing/colours.h"
#include "drawing/page.h"
#include "drawing/picture.h"
#include "formats/png.h"
#include "raster/raster.h"
#include "trees/grid.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    // At least one level must follow the directory and the scale.
    if (argc < 4) {
        fprintf(stderr, "usage: png-levels DIR SCALE LEVEL...\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int scale = atoi(argv[2]);
    if (!open_off_screen()) {
        fprintf(stderr, "png-levels: no off-screen surface: %s\n", SDL_GetError());
        return 1;
    }
    map_colours();
    // The pages are kept in memory so that drawing stays out of the timings below; page p is at
    // index p - 1.
    std::vector<picture> pages(page_total);
    std::string reason;
    for (int page = 1; page <= page_total; ++page)
        if (!draw_page(page) || !take_picture(0, 0, screen_width, screen_height, pages[page - 1], reason)) {
            fprintf(stderr, "png-levels: page %d: %s\n", page, reason.c_str());
            return 1;
        }
    for (int a = 3; a < argc; ++a) {
        png_details details;
        details.scale = scale;
        details.compression_level = atoi(argv[a]);
        std::vector<double> seconds;
        long bytes = 0;
        for (int run = 0; run < 3; ++run) {
            // Reset in each run, so the printed total is the size of one set of pages and not of
            // three.
            bytes = 0;
            const auto start = std::chrono::steady_clock::now();
            for (int page = 1; page <= page_total; ++page) {
                const std::string path = dir + "/page-" + std::to_string(page) + ".png";
                details.title = page_title(page);
                // Captures by reference, so each call encodes the current page with the title just
                // set; write_output supplies the sink it writes to.
                const auto encode = [&](sink &out, std::string &why) {
                    return encode_png(out, pages[page - 1], details, why);
                };
                // The time taken covers writing the file as well as encoding it, since both happen
                // inside this call.
                if (!write_output(path, file_content::binary, encode, reason)) {
                    fprintf(stderr, "png-levels: %s: %s\n", path.c_str(), reason.c_str());
                    return 1;
                }
                struct stat info;
                if (stat(path.c_str(), &info) == 0)
                    bytes += info.st_size;
            }
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        // After sorting three times the middle one is at index 1: 0.52, 0.31, 0.33 become 0.31,
        // 0.33, 0.52 and 0.33 is printed. One slow run therefore does not shift the result.
        std::sort(seconds.begin(), seconds.end());
        printf("%d %ld %.4f\n", details.compression_level, bytes, seconds[1]);
    }
    close_off_screen();
    return 0;
}
