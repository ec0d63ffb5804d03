// --vertices N seen from outside: the page files of every N, their names,
// pixels and titles, the same bytes on one core and on all, and the values
// the tool must refuse.
#include "canvas.h"
#include "drawing/page.h"
#include "export_folder.h"
#include "png_read.h"
#include "run_program.h"
#include "trees/grid.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::string tool = EXPORT_TOOL;

class VerticesExportTest : public ExportFolderTest {
protected:
    VerticesExportTest() : ExportFolderTest("vertices_export_test") {}
};

std::string padded_name(int page, int width)
{
    char name[32];
    snprintf(name, sizeof name, "page-%0*d.png", width, page);
    return name;
}

// The picture is page `page` of the trees on n vertices, pixel for pixel,
// and says so in its title.
void expect_page(const std::string &path, int n, int page)
{
    SCOPED_TRACE(path);
    const rgb_picture picture = read_png(path);
    ASSERT_EQ(picture.error, "");
    ASSERT_TRUE(picture.stored_as_palette);
    ASSERT_EQ(picture.width, screen_width);
    ASSERT_EQ(picture.height, screen_height);
    ASSERT_TRUE(draw_page(n, page));
    int wrong = 0;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            Uint8 rgb[3];
            SDL_GetRGB(get_pixel(x, y), screen->format, &rgb[0], &rgb[1], &rgb[2]);
            wrong += !std::equal(rgb, rgb + 3, &picture.pixels[(static_cast<size_t>(y) * screen_width + x) * 3]);
        }
    EXPECT_EQ(wrong, 0) << "pixels differing on page " << page << " of " << n << " vertices";
    std::string title;
    for (const png_chunk &chunk : read_png_chunks(path))
        if (chunk.type == "tEXt" && std::string(chunk.data.begin(), chunk.data.begin() + 6) == std::string("Title\0", 6))
            title.assign(chunk.data.begin() + 6, chunk.data.end());
    EXPECT_EQ(title, page_title(n, page));
}

// Every N up to seven in full: as many files as pages, named with the page
// number padded to the width of the page count; the first and last pages
// (and for seven, a few between) as drawn.
TEST_F(VerticesExportTest, EachNumberOfVerticesGivesItsPagesUnderPaddedNames)
{
    const struct {
        int n, pages, width;
        std::vector<int> checked;
    } cases[] = {
        {2, 1, 1, {1}}, {3, 1, 1, {1}}, {4, 1, 1, {1}}, {5, 1, 1, {1}},
        {6, 8, 1, {1, 8}}, {7, 102, 3, {1, 2, 10, 51, 101, 102}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " vertices");
        fs::remove_all(dir);
        fs::create_directory(dir);
        const program_result run = run_program(tool, {"--vertices", std::to_string(c.n), "--out", dir}, "/");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(page_count(c.n), c.pages);
        std::vector<std::string> expected;
        for (int page = 1; page <= c.pages; ++page)
            expected.push_back(padded_name(page, c.width));
        ASSERT_EQ(files(), expected);
        for (const int page : c.checked)
            expect_page(dir + "/" + padded_name(page, c.width), c.n, page);
    }
}

// Eight vertices, one page at a time: the first, the last and some between,
// each named with four digits.
TEST_F(VerticesExportTest, EightVerticesPagesOneByOne)
{
    EXPECT_EQ(tree_count(8), 262144);
    EXPECT_EQ(page_count(8), 1589);
    for (const int page : {1, 2, 795, 1588, 1589}) {
        SCOPED_TRACE(page);
        const program_result run = run_program(tool, {"--page", std::to_string(page), "--vertices", "8"}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(files(), std::vector<std::string>{padded_name(page, 4)});
        expect_page(dir + "/" + padded_name(page, 4), 8, page);
        fs::remove(dir + "/" + padded_name(page, 4));
    }
}

// The tool runs one worker per core it may use; pinned to one core it makes
// the same bytes as on all of them.
TEST_F(VerticesExportTest, OneCoreAndAllCoresWriteTheSameBytes)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first_core = 0;
    while (!CPU_ISSET(first_core, &all))
        ++first_core;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first_core, &one);
    for (const char *n : {"6", "7"}) {
        SCOPED_TRACE(std::string(n) + " vertices");
        fs::remove_all(dir);
        fs::create_directories(dir + "/one");
        fs::create_directories(dir + "/all");
        const std::vector<std::string> options = {"--vertices", n, "--dpi", "150", "--out"};
        std::vector<std::string> args = options;
        args.push_back(dir + "/all");
        ASSERT_EQ(run_program(tool, args, "/").status, 0);
        args.back() = dir + "/one";
        // The child inherits the affinity mask.
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        const program_result pinned = run_program(tool, args, "/");
        ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
        ASSERT_EQ(pinned.status, 0) << pinned.err;
        const std::vector<std::string> names = file_names(dir + "/all");
        ASSERT_EQ(names.size(), static_cast<size_t>(page_count(std::stoi(n))));
        ASSERT_EQ(file_names(dir + "/one"), names);
        for (const std::string &name : names)
            EXPECT_TRUE(read_text(dir + "/one/" + name) == read_text(dir + "/all/" + name)) << name;
    }
}

// --page is checked against the page count of the N given, wherever on the
// line --vertices comes.
TEST_F(VerticesExportTest, PageIsCheckedAgainstThatNumberOfVertices)
{
    const struct {
        std::vector<std::string> args;
        std::string written;
    } cases[] = {
        {{"--page", "102", "--vertices", "7"}, "page-102.png"},
        {{"--vertices", "7", "--page", "9"}, "page-009.png"},
        {{"--vertices=2", "--page=1"}, "page-1.png"},
        {{"--vert", "8", "-p", "1000"}, "page-1000.png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(shown_arguments(c.args));
        const program_result run = run_program(tool, c.args, dir);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(files(), std::vector<std::string>{c.written});
        fs::remove(dir + "/" + c.written);
    }
}

TEST_F(VerticesExportTest, BadVerticesAndPagesExitTwo)
{
    const std::vector<bad_arguments> cases = {
        {{"--vertices", "1"}, "'1'"},
        {{"--vertices", "17"}, "vertices must be 2..16, not '17'"},
        // N beyond what an output or a setting takes.
        {{"--vertices", "9"}, "the pages take trees on 2..8 vertices, not the N of '--vertices 9'"},
        {{"--vertices", "9", "--catalogue", "t.csv"}, "--catalogue takes trees on 2..8 vertices"},
        {{"--vertices", "9", "--scale", "2", "--counts", "c.txt"}, "the pages take trees on 2..8 vertices"},
        {{"--vertices", "11", "--counts", "c.txt"}, "--counts takes trees on 2..10 vertices, not the N of '--vertices 11'"},
        {{"--vertices", "9", "--shape", "path", "--explain", "1 1 1 1 1 1 1", "-"}, "--shape takes trees on 2..8 vertices"},
        {{"--vertices", "10", "--page", "1", "--counts", "c.txt"}, "--page takes trees on 2..8 vertices"},
        {{"--vertices", "16", "--page", "1", "--explain", "1 1 1 1 1 1 1 1 1 1 1 1 1 1", "-"}, "--page takes trees on 2..8"},
        {{"--vertices", "0"}, "'0'"},
        {{"--vertices", "-6"}, "'-6'"},
        {{"--vertices", "six"}, "'six'"},
        {{"--vertices", "6.0"}, "'6.0'"},
        {{"--vertices", ""}, "''"},
        {{"--vertices"}, "'--vertices'"},
        {{"--vertices=99999999999"}, "'99999999999'"},
        {{"--vertices", "4", "--page", "2"}, "'2'"},
        {{"--page", "2", "--vertices", "5"}, "'2'"},
        {{"--vertices", "7", "--page", "103"}, "'103'"},
        {{"--page", "1590", "--vertices", "8", "--pdf", "h.pdf"}, "'1590'"},
        {{"--vertices", "8", "--page", "0"}, "'0'"},
        {{"--page", "9", "--catalogue", "t.csv"}, "'9'"},
        {{"--page", "9", "--page", "3"}, "'9'"},
        {{"--page", "3", "--vertices", "4", "--page", "1"}, "'3'"},
    };
    expect_bad_arguments(tool, dir, cases);
}

// The message names the range of pages there are for that N.
TEST_F(VerticesExportTest, ABadPageNamesTheRangeForThatNumberOfVertices)
{
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--vertices", "4", "--page", "2"}, "page must be 1..1 on 4 vertices, not '2'"},
        {{"--page", "200", "--vertices", "7"}, "page must be 1..102 on 7 vertices, not '200'"},
        {{"--vertices", "8", "--page", "1590"}, "page must be 1..1589 on 8 vertices, not '1590'"},
        {{"--page", "9"}, "page must be 1..8 on 6 vertices, not '9'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(shown_arguments(c.args));
        const program_result run = run_program(tool, c.args, dir);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "tree-gallery-export: " + c.line);
    }
}

} // namespace
