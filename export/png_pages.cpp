#include "export/png_pages.h"

#include "drawing/page.h"
#include "formats/png.h"
#include "raster/raster.h"
#include "trees/grid.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// Every worker draws, encodes and writes whole pages, taking the next page
// number in turn, on an off-screen surface of its own; a page's bytes do not
// depend on which worker made it.

// What was asked for, fixed before the workers start.
static int vertices, scale, dpi, last_page;
static std::string out_dir;

static std::atomic<int> next_page;
static std::atomic<bool> stopping;          // after a failure: start no more pages
static std::mutex failures_lock;
static std::vector<std::string> failures;   // by page - first: the error line, or empty
static int first_page;

static void fail(int page, const std::string &line)
{
    std::lock_guard<std::mutex> hold(failures_lock);
    failures[page - first_page] = line;
    stopping = true;
}

std::string page_file_name(int n, int page)
{
    const int width = static_cast<int>(std::to_string(page_count(n)).size());
    char name[32];
    snprintf(name, sizeof name, "page-%0*d.png", width, page);
    return name;
}

static std::string page_path(int page)
{
    return out_dir + "/" + page_file_name(vertices, page);
}

static void make_page(int page)
{
    std::string reason;
    picture image;
    if (!draw_page(vertices, page)) {
        fail(page, "cannot draw page " + std::to_string(page) + ": " + SDL_GetError());
        return;
    }
    if (!take_picture(0, 0, screen_width, screen_height, image, reason)) {
        fail(page, "cannot write " + page_path(page) + ": " + reason);
        return;
    }
    png_details details;
    details.scale = scale;
    details.title = page_title(vertices, page);
    details.dpi = dpi;
    const auto encode = [&](sink &out, std::string &why) { return encode_png(out, image, details, why); };
    if (!write_output(page_path(page), file_content::binary, encode, reason))
        fail(page, "cannot write " + page_path(page) + ": " + reason);
}

static void make_pages()
{
    // The thread that started the export already has its surface.
    const bool own_surface = screen == nullptr;
    if (own_surface && !open_off_screen()) {
        const int page = std::min(next_page.load(), last_page);
        fail(page, std::string("cannot make an off-screen surface: ") + SDL_GetError());
        return;
    }
    for (int page; !stopping && (page = next_page++) <= last_page;)
        make_page(page);
    if (own_surface)
        close_off_screen();
}

// The cores this process may run on: all of them, or those taskset left it.
static int usable_cores()
{
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return std::max(1, CPU_COUNT(&cores));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int export_png_pages(int n, const std::string &folder, int first, int last, int page_scale, int page_dpi)
{
    vertices = n;
    out_dir = folder;
    scale = page_scale;
    dpi = page_dpi;
    first_page = first;
    last_page = last;
    next_page = first;
    stopping = false;
    failures.assign(last - first + 1, std::string());
    const int pages = last - first + 1;
    std::vector<std::thread> workers;
    try {
        for (int k = 1; k < std::min(usable_cores(), pages); ++k)
            workers.emplace_back(make_pages);
    } catch (const std::system_error &) {
        // Fewer threads than asked for: those there are will do.
    }
    make_pages();
    for (std::thread &worker : workers)
        worker.join();
    for (const std::string &line : failures)
        if (!line.empty()) {
            fprintf(stderr, "tree-gallery-export: %s\n", line.c_str());
            return 1;
        }
    return 0;
}
