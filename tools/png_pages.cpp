#include "png_pages.h"

#include "gallery/gallery.h"
#include "png_file.h"
#include "raster/raster.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// Pages are drawn in turn on the main thread (the drawing has one global
// surface) and encoded and written by workers, each page on its own.
struct drawn_page {
    int page;
    picture image;
};

// What was asked for, fixed before the workers start.
static std::string out_dir;
static int scale, dpi;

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

int export_png_pages(const std::string &folder, int first, int last, int page_scale, int page_dpi)
{
    out_dir = folder;
    scale = page_scale;
    dpi = page_dpi;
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
