// tree-gallery-export: draws the gallery's pages off-screen and writes them
// as PNG files, for slides, handouts and print. Needs no display.
#include "gallery/gallery.h"
#include "png_file.h"
#include "raster/raster.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

static const char usage[] =
    "usage: tree-gallery-export [--out DIR] [--page N] [--scale K] [--dpi D]\n"
    "Writes the gallery's pages as page-1.png ... page-8.png into DIR (default: .).\n"
    "  --out DIR   folder to write into; it must exist\n"
    "  --page N    only page N (1..8)\n"
    "  --scale K   enlarge each pixel to K x K (1..8)\n"
    "  --dpi D     record a print size of D pixels per inch (1..100000)\n"
    "  --help      show this text\n";

static std::string out_dir = ".";
static int only_page = 0;   // 0: every page
static int scale = 1;
static int dpi = 0;   // 0: no print size in the files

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
        if (option != "--out" && option != "--page" && option != "--scale" && option != "--dpi")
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
        } else if (option == "--scale") {
            scale = read_number(value, 1, 8);
            if (scale < 0)
                return bad_argument("scale must be 1..8, not", value);
        } else {
            dpi = read_number(value, 1, 100000);
            if (dpi < 0)
                return bad_argument("dpi must be 1..100000, not", value);
        }
    }
    return 0;
}

// Pages are drawn in turn on the main thread (the drawing has one global
// surface) and encoded and written by workers, each page on its own.
struct drawn_page {
    int page;
    picture image;
};

static std::mutex queue_lock;
static std::condition_variable queue_changed;
static std::deque<drawn_page> queue;
static bool all_drawn = false;
static bool stopping = false;               // after a failure: start no more pages
static std::vector<std::string> failures;   // by page - 1: the error line, or empty

static void fail(int page, const std::string &line)
{
    std::lock_guard<std::mutex> hold(queue_lock);
    failures[page - 1] = line;
    stopping = true;
}

static std::string page_path(int page)
{
    return out_dir + "/page-" + std::to_string(page) + ".png";
}

static void write_pages()
{
    for (;;) {
        drawn_page next;
        {
            std::unique_lock<std::mutex> hold(queue_lock);
            queue_changed.wait(hold, [] { return !queue.empty() || all_drawn || stopping; });
            if (stopping || queue.empty())
                return;
            next = std::move(queue.front());
            queue.pop_front();
        }
        png_details details;
        details.scale = scale;
        details.title = page_title(next.page);
        details.dpi = dpi;
        std::string reason;
        if (!write_png(page_path(next.page), next.image, details, reason))
            fail(next.page, "cannot write " + page_path(next.page) + ": " + reason);
    }
}

// Draws and queues each page until all are queued or one has failed.
static void draw_pages(int first, int last)
{
    for (int page = first; page <= last; ++page) {
        drawn_page drawn;
        drawn.page = page;
        std::string reason;
        if (!draw_page(page)) {
            fail(page, "cannot draw page " + std::to_string(page) + ": " + SDL_GetError());
            break;
        }
        if (!take_picture(0, 0, screen_width, screen_height, drawn.image, reason)) {
            fail(page, "cannot write " + page_path(page) + ": " + reason);
            break;
        }
        std::lock_guard<std::mutex> hold(queue_lock);
        if (stopping)
            break;
        queue.push_back(std::move(drawn));
        queue_changed.notify_one();
    }
    std::lock_guard<std::mutex> hold(queue_lock);
    all_drawn = true;
    queue_changed.notify_all();
}

// 0 when every page is written, otherwise 1 after reporting the first page
// that failed. Pages already complete stay.
static int export_pages(int first, int last)
{
    failures.assign(page_total, std::string());
    const int pages = last - first + 1;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    try {
        for (int k = 0; k < std::min(cores, pages); ++k)
            workers.emplace_back(write_pages);
    } catch (const std::system_error &) {
        // Fewer threads than asked for: those there are will do.
    }
    draw_pages(first, last);
    if (workers.empty())
        write_pages();
    for (std::thread &worker : workers)
        worker.join();
    for (const std::string &line : failures)
        if (!line.empty()) {
            fprintf(stderr, "tree-gallery-export: %s\n", line.c_str());
            return 1;
        }
    return 0;
}

int main(int argc, char **argv)
{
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
    const int status = only_page != 0 ? export_pages(only_page, only_page) : export_pages(1, page_total);
    close_off_screen();
    return status;
}
