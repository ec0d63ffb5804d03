// tree-gallery-export: draws the gallery's pages off-screen and writes them
// as PNG files, for slides, handouts and print. Needs no display.
#include "close_stdout.h"
#include "gallery/gallery.h"
#include "png_file.h"
#include "raster/raster.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static const char usage[] =
    "usage: tree-gallery-export [--out DIR] [--page N] [--scale K]\n"
    "Writes the gallery's pages as page-1.png ... page-8.png into DIR (default: .).\n"
    "  --out DIR   folder to write into; it must exist\n"
    "  --page N    only page N (1..8)\n"
    "  --scale K   enlarge each pixel to K x K (1..8)\n"
    "  --help      show this text\n";

static std::string out_dir = ".";
static int only_page = 0;   // 0: every page
static int scale = 1;

static int bad_argument(const char *what, const char *argument)
{
    fprintf(stderr, "tree-gallery-export: %s '%s'\n%s", what, argument, usage);
    return 2;
}

// A whole decimal number in low..high, or -1.
static int read_number(const char *text, int low, int high)
{
    errno = 0;
    char *end = nullptr;
    const long value = strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high)
        return -1;
    return static_cast<int>(value);
}

// 0 to go on, otherwise the exit status.
static int read_arguments(int argc, char **argv, bool &help)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            help = true;
            continue;
        }
        if (option != "--out" && option != "--page" && option != "--scale")
            return bad_argument("unknown argument", argv[i]);
        if (i + 1 == argc)
            return bad_argument("missing value after", argv[i]);
        const char *value = argv[++i];
        if (option == "--out") {
            if (*value == '\0')
                return bad_argument("empty folder name after", argv[i - 1]);
            out_dir = value;
        } else if (option == "--page") {
            only_page = read_number(value, 1, page_total);
            if (only_page < 0)
                return bad_argument("page must be 1..8, not", value);
        } else {
            scale = read_number(value, 1, 8);
            if (scale < 0)
                return bad_argument("scale must be 1..8, not", value);
        }
    }
    return 0;
}

static bool export_page(int page)
{
    if (!draw_page(page)) {
        fprintf(stderr, "tree-gallery-export: cannot draw page %d: %s\n", page, SDL_GetError());
        return false;
    }
    const std::string path = out_dir + "/page-" + std::to_string(page) + ".png";
    picture image;
    png_details details;
    details.scale = scale;
    details.title = page_title(page);
    std::string reason;
    if (!take_picture(0, 0, screen_width, screen_height, image, reason) ||
        !write_png(path, image, details, reason)) {
        fprintf(stderr, "tree-gallery-export: cannot write %s: %s\n", path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    close_stdout_at_exit("tree-gallery-export");
    bool help = false;
    if (const int status = read_arguments(argc, argv, help))
        return status;
    if (help) {
        fputs(usage, stdout);
        return 0;
    }
    // A plain memory surface in the window's 32-bit layout: no SDL_Init, no display.
    if (!open_off_screen()) {
        fprintf(stderr, "tree-gallery-export: cannot make an off-screen surface: %s\n", SDL_GetError());
        return 1;
    }
    map_colours();
    int status = 0;
    for (int page = 1; page <= page_total && status == 0; ++page)
        if ((only_page == 0 || page == only_page) && !export_page(page))
            status = 1;
    close_off_screen();
    return status;
}
