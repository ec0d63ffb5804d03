// The export tool's --icon and --version, run as the build runs them. Each
// icon is checked pixel for pixel against the figure draw_tree_figure draws.
#include "canvas.h"
#include "drawing/colours.h"
#include "drawing/figure.h"
#include "export_folder.h"
#include "png_read.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string tool = EXPORT_TOOL;

class IconTest : public ExportFolderTest {
protected:
    IconTest() : ExportFolderTest("icon_test") {}
};

// The icon's tree, (1, 4, 4, 1), drawn around (cx, cy) fills the 35 x 30 box
// from (cx - 17, cy - 15): the hexagon's radius of 15 plus a dot's 2.
constexpr int icon_tree = 126;
constexpr int cx = 400, cy = 300;
constexpr int figure_left = cx - 17, figure_top = cy - 15, figure_width = 35, figure_height = 30;

TEST_F(IconTest, EachSizeIsTheFigureEnlargedOrSampledByWholePixelsOnTransparency)
{
    SDL_FillRect(screen, nullptr, white);
    draw_tree_figure(icon_tree, cx, cy);
    const point_set drawn = pixels_not(white);
    ASSERT_FALSE(drawn.empty());
    // The box is tight: the figure touches each of its sides and stays inside.
    EXPECT_EQ(drawn.begin()->first, figure_left);
    EXPECT_EQ(drawn.rbegin()->first, figure_left + figure_width - 1);
    int top = screen_height, bottom = -1;
    for (const point &p : drawn) {
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
    }
    EXPECT_EQ(top, figure_top);
    EXPECT_EQ(bottom, figure_top + figure_height - 1);

    // block: how many icon pixels a figure pixel becomes; step: every step-th
    // figure pixel is kept; (left, top): the figure's place in the icon.
    const struct {
        int size, block, step, left, top;
    } cases[] = {
        {16, 1, 3, 2, 3},  {32, 1, 2, 7, 8},    {48, 1, 1, 6, 9},
        {64, 1, 1, 14, 17}, {128, 3, 1, 11, 19}, {256, 7, 1, 5, 23},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        const std::string path = dir + "/icon-" + std::to_string(c.size) + ".png";
        const program_result run = run_program(tool, {"--icon", std::to_string(c.size), path}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out + run.err, "");
        const rgb_picture icon = read_png_rgba(path);
        ASSERT_EQ(icon.error, "");
        ASSERT_EQ(icon.width, c.size);
        ASSERT_EQ(icon.height, c.size);
        const int width = (figure_width + c.step - 1) / c.step * c.block;
        const int height = (figure_height + c.step - 1) / c.step * c.block;
        int wrong = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                unsigned char want[4] = {0, 0, 0, 0};   // transparent
                if (x >= c.left && x < c.left + width && y >= c.top && y < c.top + height) {
                    const Uint32 drawn_colour = get_pixel(figure_left + (x - c.left) / c.block * c.step,
                                                          figure_top + (y - c.top) / c.block * c.step);
                    if (drawn_colour != white) {
                        SDL_GetRGB(drawn_colour, screen->format, &want[0], &want[1], &want[2]);
                        want[3] = 255;
                    }
                }
                const unsigned char *got = &icon.pixels[(static_cast<size_t>(y) * c.size + x) * 4];
                // Where fully transparent, the colour does not show.
                const bool same = got[3] == want[3] && (want[3] == 0 || std::equal(want, want + 3, got));
                if (!same && wrong++ == 0)
                    ADD_FAILURE() << "differs first at (" << x << ", " << y << ")";
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(IconTest, BadIconArgumentsExitTwoAndWriteNothing)
{
    const std::vector<bad_arguments> cases = {
        {{"--icon", "15", "icon.png"}, "'15'"},
        {{"--icon", "513", "icon.png"}, "'513'"},
        {{"--icon", "4x4", "icon.png"}, "'4x4'"},
        {{"--icon", "64"}, "missing the file after '--icon 64'"},
        {{"--icon"}, "'--icon'"},
        {{"--icon", "64", ""}, "'--icon'"},
        // The icon is a PNG only, whatever the name asks for.
        {{"--icon", "48", "x.bmp"}, "--icon writes a .png picture, not 'x.bmp'"},
        {{"--icon", "48", "x.svg"}, "--icon writes a .png picture, not 'x.svg'"},
        {{"--icon", "48", "sub.png/x.pdf"}, "--icon writes a .png picture, not 'sub.png/x.pdf'"},
        {{"--icon", "48", "x."}, "'x.'"},
    };
    expect_bad_arguments(tool, dir, cases);
}

TEST_F(IconTest, UnwritableIconPathExitsOneWithTheReason)
{
    const std::string path = dir + "/missing/icon.png";
    const program_result run = run_program(tool, {"--icon", "48", path}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
    EXPECT_TRUE(files().empty());
}

TEST_F(IconTest, VersionIsTheProjectsAndWritesNothing)
{
    const program_result run = run_program(tool, {"--version"}, dir);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "tree-gallery-export " PROJECT_VERSION "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(files().empty());
}

} // namespace
