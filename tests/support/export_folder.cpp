/*
 * Checks the export tool from outside: it runs the tool in a folder, then compares its exit
 * status, its output and the files left behind with what each case expects. Pictures are checked
 * by drawing the same figures on the off-screen canvas and comparing colours pixel by pixel, so
 * `screen` must be open with its colours mapped, as the fixture's SetUp leaves it.
 */
#include "export_folder.h"

#include "canvas.h"
#include "drawing/colours.h"
#include "drawing/figure.h"
#include "png_read.h"
#include "run_program.h"
#include "trees/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

void ExportFolderTest::SetUp()
{
    TemporaryFolderTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that call, so it has to be looked for
    // here before going on.
    if (HasFatalFailure())
        return;
    open_canvas();
    map_colours();
}

void ExportFolderTest::TearDown()
{
    close_canvas();
    TemporaryFolderTest::TearDown();
}

int pixels_differing_from_screen(const rgb_picture &picture, int &first_x, int &first_y)
{
    int wrong = 0;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            Uint8 rgb[3];
            SDL_GetRGB(get_pixel(x, y), screen->format, &rgb[0], &rgb[1], &rgb[2]);
            // The right side runs only for a differing pixel, so `wrong` counts each one and the
            // first alone sets the position. Pixels are three bytes, row after row: (2, 1) starts
            // at (800 + 2) * 3 = 2406.
            if (!std::equal(rgb, rgb + 3, &picture.pixels[(static_cast<size_t>(y) * screen_width + x) * 3]) &&
                wrong++ == 0) {
                first_x = x;
                first_y = y;
            }
        }
    return wrong;
}

void expect_chosen_page(const rgb_picture &got, int n, const std::vector<int> &trees, int page)
{
    // These stop before the comparison, which indexes the picture as if it had the full size.
    ASSERT_EQ(got.error, "");
    ASSERT_EQ(got.width, screen_width);
    ASSERT_EQ(got.height, screen_height);
    SDL_FillRect(screen, nullptr, white);
    if (SDL_MUSTLOCK(screen))
        SDL_LockSurface(screen);
    // With 170 trees, page 2 takes k = 165 to 169 at places 0 to 4; the remaining cells stay
    // white.
    for (int k = (page - 1) * page_cells; k < static_cast<int>(trees.size()) && k < page * page_cells; ++k) {
        const int place = k % page_cells;
        draw_tree_figure(n, trees[k], cell_size / 2 + place % page_columns * cell_size,
                         cell_size / 2 + place / page_columns * cell_size);
    }
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
    // Set here because equal pictures leave both untouched.
    int x = 0, y = 0;
    EXPECT_EQ(pixels_differing_from_screen(got, x, y), 0)
        << "pixels differing on page " << page << ", the first at (" << x << ", " << y << ")";
}

std::string shown_arguments(const std::vector<std::string> &args)
{
    std::string shown;
    for (const std::string &arg : args)
        shown += " [" + arg + "]";
    return shown;
}

void expect_bad_arguments(const std::string &tool, const std::string &dir, const std::vector<bad_arguments> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(shown_arguments(c.args));
        const program_result run = run_program(tool, c.args, dir);
        EXPECT_EQ(run.status, 2);
        // One line naming the fault, one pointing at --help; not the whole usage.
        const std::string first_line = run.err.substr(0, run.err.find('\n'));
        EXPECT_NE(first_line.find(c.named), std::string::npos) << run.err;
        // The first line was cut before its newline, so the rest begins with one.
        EXPECT_EQ(run.err.substr(first_line.size()), "\nTry 'tree-gallery-export --help' for more information.\n");
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(file_names(dir).empty());
    }
}

void expect_written(const std::string &tool, const std::string &dir, const std::vector<written_files> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(shown_arguments(c.args));
        const program_result run = run_program(tool, c.args, dir);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(file_names(dir), c.written);
        // Emptying the folder lets the next case's list hold its own files only; the checks above
        // don't stop the loop, so this runs after a failure too.
        for (const std::string &name : file_names(dir))
            std::filesystem::remove(dir + "/" + name);
    }
}
