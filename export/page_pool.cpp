/*
 * Runs a page job on several threads that share one pool. Each worker claims the next page number
 * under the pool's lock, draws the page, reads it back as a picture and passes that to the job's
 * finish step. A failed step is recorded in the pool and sets the stop flag, which ends the other
 * workers' loops at their next claim. The pool must outlive its threads, so they are joined before
 * it goes.
 */
#include "export/page_pool.h"

#include "drawing/page.h"
#include "raster/raster.h"
#include "trees/grid.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <system_error>

void fail_page(page_pool &pool, int page, bool of_file, const std::string &reason)
{
    std::lock_guard<std::mutex> hold(pool.lock);
    // Page 0 marks no failure yet, so the first one is kept; after that only a lower page replaces
    // it. If page 9 fails and then page 4, page 4 is kept, and a later failure of page 6 changes
    // nothing.
    if (pool.failure.page == 0 || page < pool.failure.page)
        pool.failure = {page, of_file, reason};
    pool.stopping = true;
    pool.changed.notify_all();
}

std::string failure_line(const page_failure &failure, const std::string &file)
{
    return failure.of_file ? "cannot write " + file + ": " + failure.reason : failure.reason;
}

std::string page_file_name_among(int pages, int page, const char *ending)
{
    const int width = static_cast<int>(std::to_string(pages).size());
    char name[32];
    snprintf(name, sizeof name, "page-%0*d", width, page);
    return name + std::string(ending);
}

static bool draw_job_page(const page_job &job, int page)
{
    if (job.chosen)
        return draw_chosen_page(job.n, job.chosen->data(), static_cast<int>(job.chosen->size()), page);
    return draw_page(job.n, page);
}

// The next page this worker may start, or 0 when there is none to start.
static int take_page(page_pool &pool)
{
    std::unique_lock<std::mutex> hold(pool.lock);
    if (pool.stopping || pool.next_page > pool.job.last)
        return 0;
    // Claimed before any wait, so no two workers get the same page. The wait lets go of the lock,
    // so others can finish pages meanwhile.
    const int page = pool.next_page++;
    if (pool.work.may_start)
        pool.changed.wait(hold, [&] { return pool.stopping || pool.work.may_start(page); });
    return pool.stopping ? 0 : page;
}

void work_on_pages(page_pool &pool)
{
    const page_job &job = pool.job;
    // The thread that started the export already has its surface.
    const bool own_surface = screen == nullptr;
    if (own_surface && !open_off_screen()) {
        int page;
        {
            std::lock_guard<std::mutex> hold(pool.lock);
            // Once the last page is claimed, next_page is one past it; the failure must still name
            // a page of the job.
            page = std::min(pool.next_page, job.last);
        }
        fail_page(pool, page, false, std::string("cannot make an off-screen surface: ") + SDL_GetError());
        return;
    }
    picture image;   // this worker's own, reused from page to page
    for (int page; (page = take_page(pool)) != 0;) {
        std::string reason;
        if (!draw_job_page(job, page))
            fail_page(pool, page, false, "cannot draw page " + std::to_string(page) + ": " + SDL_GetError());
        else if (!take_picture(0, 0, screen_width, screen_height, image, reason) ||
                 !pool.work.finish(pool, page, image, reason))
            fail_page(pool, page, true, reason);
        if (job.progress)
            show_progress(*job.progress, ++pool.done);
    }
    if (own_surface)
        close_off_screen();
}

void start_page_workers(page_pool &pool, int count)
{
    if (pool.job.progress)
        start_progress(*pool.job.progress, pool.job.last - pool.job.first + 1);
    try {
        for (int k = 0; k < count; ++k)
            pool.threads.emplace_back(work_on_pages, std::ref(pool));
    } catch (const std::system_error &) {
        // Fewer threads than asked for: those there are will do.
    }
}

void stop_page_workers(page_pool &pool)
{
    {
        std::lock_guard<std::mutex> hold(pool.lock);
        pool.stopping = true;   // workers waiting to start a page give up
        pool.changed.notify_all();
    }
    // Joined without the lock, which workers still need to finish their page and to leave.
    for (std::thread &thread : pool.threads)
        thread.join();
    pool.threads.clear();
    if (pool.job.progress)
        end_progress(*pool.job.progress);
}
