// tree-gallery-export: draws the gallery's pages off-screen and writes them
// as PNG files or one PDF, for slides, handouts and print, and the trees'
// catalogue. Needs no display.
#include "catalogue.h"
#include "close_stdout.h"
#include "gallery/gallery.h"
#include "icon.h"
#include "pdf_file.h"
#include "png_file.h"
#include "png_pages.h"
#include "raster/raster.h"
#include "shapes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Turns the command line into settings, then draws and writes what they ask for on one off-screen
// surface. read_arguments fills the statics below and must finish before main opens the surface,
// as the writers take their paths and sizes from those statics. The writers run in a fixed order:
// catalogue, shapes, icon, PDF, PNG pages, each only while the status is still 0. The exit status
// is 2 for a bad command line and 1 when drawing or writing fails.
static const char usage[] =
    "usage: tree-gallery-export [--out DIR] [--page N] [--scale K] [--dpi D]\n"
    "                           [--pdf FILE] [--catalogue FILE] [--shapes FILE]\n"
    "                           [--icon SIZE FILE]\n"
    "Writes the gallery's pages as page-1.png ... page-8.png into DIR (default: .).\n"
    "  --out DIR          folder to write into; it must exist\n"
    "  --page N           only page N (1..8), as PNG and in the PDF\n"
    "  --scale K          enlarge each pixel to K x K (1..8)\n"
    "  --dpi D            record a print size of D pixels per inch (1..100000)\n"
    "  --pdf FILE         a PDF handout, a page of A4 landscape each; - for\n"
    "                     standard output; its pages keep their exact pixels\n"
    "  --catalogue FILE   a CSV table of all 1296 trees; - for standard output\n"
    "  --shapes FILE      a PNG with one tree of each of the six shapes\n"
    "  --icon SIZE FILE   the program's SIZE x SIZE icon (16..512) as a PNG\n"
    "  --help             show this text\n"
    "  --version          show the version\n"
    "With --pdf, --catalogue, --shapes or --icon, PNG pages are written only if\n"
    "--out, --scale or --dpi is given too.\n";

// Set by read_arguments alone and only read after it. An option given twice keeps its last value,
// since each one simply overwrites its variable.
static std::string out_dir = ".";
static int only_page = 0;   // 0: every page
static int scale = 1;
static std::string pdf_path, catalogue_path, shapes_path;   // empty: not asked for
static bool png_asked = false;   // --out, --scale or --dpi given
static int icon_size = 0;        // 0: no icon
static std::string icon_path;
static int dpi = 0;              // 0: no print size in the files

// The 2 is handed back through read_arguments as the exit status, which tells a usage error from
// the 1 of cannot_write.
static int bad_argument(const char *what, const char *argument)
{
    fprintf(stderr, "tree-gallery-export: %s '%s'\n%s", what, argument, usage);
    return 2;
}

// A whole decimal number in low..high, or -1.
static int read_number(const char *text, int low, int high)
{
    // strtol sets errno on overflow but does not clear it on success, so an old error would reject
    // a good number.
    errno = 0;
    char *end = nullptr;
    const long value = strtol(text, &end, 10);
    // Text without digits leaves end at text, and "3x" leaves it at the x; both are refused. The
    // range is checked while the value is still a long, so the cast to int cannot cut it short.
    // Callers pass a low of at least 1, which keeps -1 free as the failure mark.
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high)
        return -1;
    return static_cast<int>(value);
}

// 0 to go on, otherwise the exit status.
static int read_arguments(int argc, char **argv, bool &help, bool &version)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "--version") {
            (option == "--help" ? help : version) = true;
            // Parsing goes on after --help or --version, so a bad argument further along still
            // ends with status 2 and the usage on stderr.
            continue;
        }
        if (option == "--icon") {
            // Two values must follow: with i = 1, argv[3] has to exist, so argc must be at least
            // 4.
            if (i + 2 >= argc)
                return bad_argument("missing size and file after", argv[i]);
            icon_size = read_number(argv[i + 1], icon_min_size, icon_max_size);
            if (icon_size < 0)
                return bad_argument("icon size must be 16..512, not", argv[i + 1]);
            icon_path = argv[i + 2];
            if (icon_path.empty())
                return bad_argument("empty file name after", argv[i]);
            i += 2;
            continue;
        }
        // The options that merely store a path share one branch through this pointer. It stays
        // null for the others, which lets the next test refuse an unknown option before any value
        // is taken for it.
        std::string *file = option == "--pdf"         ? &pdf_path
                            : option == "--catalogue" ? &catalogue_path
                            : option == "--shapes"    ? &shapes_path
                                                      : nullptr;
        if (!file && option != "--out" && option != "--page" && option != "--scale" &&
            option != "--dpi")
            return bad_argument("unknown argument", argv[i]);
        if (i + 1 == argc)
            return bad_argument("missing value after", argv[i]);
        // From here i stands on the value, so the option's own name is argv[i - 1].
        const char *value = argv[++i];
        if (file) {
            if (*value == '\0')
                return bad_argument("empty file name after", argv[i - 1]);
            // A PNG is written under a temporary name and renamed, which a pipe cannot do.
            if (file == &shapes_path && std::string(value) == "-")
                return bad_argument("--shapes needs a file name, not", value);
            *file = value;
        } else if (option == "--out") {
            if (*value == '\0')
                return bad_argument("empty folder name after", argv[i - 1]);
            out_dir = value;
            png_asked = true;
        } else if (option == "--page") {
            // A successful read gives 1 or more, so 0 keeps its meaning of every page. --page does
            // not set png_asked: it narrows the output without choosing a kind.
            only_page = read_number(value, 1, page_total);
            if (only_page < 0)
                return bad_argument("page must be 1..8, not", value);
        } else if (option == "--scale") {
            scale = read_number(value, 1, 8);
            if (scale < 0)
                return bad_argument("scale must be 1..8, not", value);
            png_asked = true;
        } else {
            dpi = read_number(value, 1, 100000);
            if (dpi < 0)
                return bad_argument("dpi must be 1..100000, not", value);
            png_asked = true;
        }
    }
    // Two documents in one stream could not be told apart.
    if (pdf_path == "-" && catalogue_path == "-")
        return bad_argument("only one of --pdf and --catalogue can write to", "-");
    // With no other output named, the PNG pages are the default. "--page 3" alone therefore writes
    // page-3.png, while "--page 3 --pdf a.pdf" writes just the PDF.
    if (pdf_path.empty() && catalogue_path.empty() && shapes_path.empty() && icon_size == 0)
        png_asked = true;
    return 0;
}

// One line on stderr for a file that could not be written; the exit status.
static int cannot_write(const std::string &shown, const std::string &reason)
{
    fprintf(stderr, "tree-gallery-export: cannot write %s: %s\n", shown.c_str(), reason.c_str());
    return 1;
}

// Every page (or the one asked for) into one PDF, written once all are drawn.
static bool export_pdf()
{
    // The pictures of all the pages are held in memory until the loop ends, so a page that fails
    // late leaves no PDF begun.
    std::vector<pdf_page> pages;
    std::string reason;
    for (int page = 1; page <= page_total; ++page) {
        if (only_page != 0 && page != only_page)
            continue;
        if (!draw_page(page)) {
            fprintf(stderr, "tree-gallery-export: cannot draw page %d: %s\n", page, SDL_GetError());
            return false;
        }
        // The entry is added first and filled in place, which saves copying a whole picture. If
        // take_picture fails, the half-filled entry stays, but the reason it set keeps write_pdf
        // from being called below.
        pages.emplace_back();
        pages.back().title = page_title(page);
        if (!take_picture(0, 0, screen_width, screen_height, pages.back().image, reason))
            break;
    }
    const std::string title = only_page != 0 ? page_title(only_page) : "Labelled trees on six vertices";
    // cannot_write returns 1, so comparing it with 0 yields the false this function owes its
    // caller after the message is printed.
    if (!reason.empty() || !write_pdf(pdf_path, title, pages, reason))
        return cannot_write(pdf_path == "-" ? "the PDF to standard output" : pdf_path, reason) == 0;
    return true;
}

int main(int argc, char **argv)
{
    close_stdout_at_exit("tree-gallery-export");
    bool help = false, version = false;
    if (const int status = read_arguments(argc, argv, help, version))
        return status;
    // Answered before any surface is made, so there is nothing to close on these returns. Help
    // wins when both were asked for.
    if (help) {
        fputs(usage, stdout);
        return 0;
    }
    if (version) {
        puts("tree-gallery-export " TREE_GALLERY_VERSION);
        return 0;
    }
    // A plain memory surface in the window's 32-bit layout: no SDL_Init, no display.
    if (!open_off_screen()) {
        fprintf(stderr, "tree-gallery-export: cannot make an off-screen surface: %s\n", SDL_GetError());
        return 1;
    }
    if (!map_colours()) {
        // The surface is already open here, so this early return has to close it itself.
        fprintf(stderr, "tree-gallery-export: %s\n", SDL_GetError());
        close_off_screen();
        return 1;
    }
    int status = 0;
    std::string reason;
    if (!catalogue_path.empty() && !write_catalogue(catalogue_path, reason))
        status = cannot_write(catalogue_path == "-" ? "standard output" : catalogue_path, reason);
    if (status == 0 && !shapes_path.empty() && !write_shapes_picture(shapes_path, reason))
        status = cannot_write(shapes_path, reason);
    if (status == 0 && icon_size > 0 && !write_icon(icon_size, icon_path, reason))
        status = cannot_write(icon_path, reason);
    // export_pdf has printed its own message by now, so only the status is set.
    if (status == 0 && !pdf_path.empty() && !export_pdf())
        status = 1;
    // One page is passed as a range whose ends are equal. The result becomes the exit status
    // directly, 0 or 1.
    if (status == 0 && png_asked)
        status = only_page != 0 ? export_png_pages(out_dir, only_page, only_page, scale, dpi)
                                : export_png_pages(out_dir, 1, page_total, scale, dpi);
    close_off_screen();
    return status;
}
