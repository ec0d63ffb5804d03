// The export tool run as users run it, its files checked against the page as
// draw_page renders it off-screen.
#include "canvas.h"
#include "gallery/gallery.h"
#include "png_read.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string tool = EXPORT_TOOL;

class ExportTest : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override
    {
        char name[] = "/tmp/export_test.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        open_canvas();
        map_colours();
    }
    void TearDown() override
    {
        close_canvas();
        fs::remove_all(dir);
    }

    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

std::string read_text(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The picture shows `page` enlarged `scale` times: each scale x scale block
// holds the colour of one pixel of the off-screen render.
void expect_page(const rgb_picture &picture, int page, int scale)
{
    ASSERT_EQ(picture.error, "");
    ASSERT_TRUE(picture.stored_as_palette);
    EXPECT_LE(picture.palette_size, 6);   // white, black and at most four edge colours
    ASSERT_EQ(picture.width, screen_width * scale);
    ASSERT_EQ(picture.height, screen_height * scale);
    ASSERT_TRUE(draw_page(page));
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            Uint8 rgb[3];
            SDL_GetRGB(get_pixel(x / scale, y / scale), screen->format, &rgb[0], &rgb[1], &rgb[2]);
            const unsigned char *got = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 3];
            if (!std::equal(rgb, rgb + 3, got) && wrong++ == 0)
                ADD_FAILURE() << "page " << page << " differs first at (" << x << ", " << y << ")";
        }
    EXPECT_EQ(wrong, 0) << "pixels differing on page " << page;
}

TEST_F(ExportTest, EveryPageEqualsItsOffScreenRender)
{
    const program_result run = run_program(tool, {"--out", dir}, "/");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> expected;
    for (int page = 1; page <= page_total; ++page)
        expected.push_back("page-" + std::to_string(page) + ".png");
    ASSERT_EQ(files(), expected);
    for (int page = 1; page <= page_total; ++page)
        expect_page(read_png(dir + "/page-" + std::to_string(page) + ".png"), page, 1);
}

TEST_F(ExportTest, OnePageIntoTheCurrentFolder)
{
    const program_result run = run_program(tool, {"--page", "8"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(files(), std::vector<std::string>{"page-8.png"});
    expect_page(read_png(dir + "/page-8.png"), 8, 1);
}

TEST_F(ExportTest, ScaleThreeRepeatsEachPixelAsABlock)
{
    const program_result run = run_program(tool, {"--out", dir, "--page", "2", "--scale", "3"}, "/");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(files(), std::vector<std::string>{"page-2.png"});
    expect_page(read_png(dir + "/page-2.png"), 2, 3);
}

TEST_F(ExportTest, HelpPrintsUsageAndWritesNothing)
{
    const program_result run = run_program(tool, {"--help"}, dir);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: tree-gallery-export", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(files().empty());
}

TEST_F(ExportTest, BadArgumentsExitTwoNamingTheArgument)
{
    const struct {
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{"--pages", "2"}, "'--pages'"},
        {{"page-1.png"}, "'page-1.png'"},
        {{"--page", "0"}, "'0'"},
        {{"--page", "9"}, "'9'"},
        {{"--page", "2x"}, "'2x'"},
        {{"--page", ""}, "''"},
        {{"--page"}, "'--page'"},
        {{"--scale", "0"}, "'0'"},
        {{"--scale", "9"}, "'9'"},
        {{"--scale", "-3"}, "'-3'"},
        {{"--scale", "99999999999999999999"}, "'99999999999999999999'"},
        {{"--page", "1", "--scale"}, "'--scale'"},
        {{"--out"}, "'--out'"},
        {{"--out", ""}, "'--out'"},
    };
    for (const auto &c : cases) {
        std::string shown;
        for (const std::string &arg : c.args)
            shown += " [" + arg + "]";
        SCOPED_TRACE(shown);
        const program_result run = run_program(tool, c.args, dir);
        EXPECT_EQ(run.status, 2);
        const std::string first_line = run.err.substr(0, run.err.find('\n'));
        EXPECT_NE(first_line.find(c.named), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("\nusage: tree-gallery-export"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(files().empty());
    }
}

// Each of these fails for root too, unlike a folder without write permission.
TEST_F(ExportTest, UnwritableFolderExitsOneWithTheReason)
{
    std::ofstream(dir + "/plain") << "a plain file";
    const struct {
        std::string out, reason;
    } cases[] = {
        {dir + "/missing", "No such file or directory"},
        {dir + "/plain", "Not a directory"},
        {dir + "/plain/sub", "Not a directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.out);
        const program_result run = run_program(tool, {"--out", c.out}, dir);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.out + "/page-1.png"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(files(), std::vector<std::string>{"plain"});
        EXPECT_EQ(read_text(dir + "/plain"), "a plain file");
    }
}

// A write that fails part way (here: the file size limit) leaves neither a
// temporary nor a partial page, and an older page under the name survives.
TEST_F(ExportTest, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    std::ofstream(dir + "/page-1.png") << "older page";
    const program_result run = run_program(tool, {"--out", dir}, dir, 4096);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_EQ(files(), std::vector<std::string>{"page-1.png"});
    EXPECT_EQ(read_text(dir + "/page-1.png"), "older page");
}

// The README's picture must be what the tool makes today.
TEST_F(ExportTest, ReadmePictureIsAFreshExport)
{
    const program_result run = run_program(tool, {"--page", "1"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const rgb_picture fresh = read_png(dir + "/page-1.png");
    const rgb_picture committed = read_png(README_PICTURE);
    ASSERT_EQ(fresh.error, "");
    ASSERT_EQ(committed.error, "") << README_PICTURE;
    EXPECT_EQ(committed.width, fresh.width);
    EXPECT_EQ(committed.height, fresh.height);
    EXPECT_TRUE(committed.pixels == fresh.pixels) << README_PICTURE
                                                  << " is out of date: remake it with tree-gallery-export";
}

} // namespace
