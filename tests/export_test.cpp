// The export tool run as users run it, its files checked against the page as
// draw_page renders it off-screen.
#include "canvas.h"
#include "drawing/colours.h"
#include "drawing/page.h"
#include "export_folder.h"
#include "png_read.h"
#include "run_program.h"
#include "trees/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string tool = EXPORT_TOOL;

class ExportTest : public ExportFolderTest {
protected:
    ExportTest() : ExportFolderTest("export_test") {}
};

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

std::string text_of(const std::vector<unsigned char> &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// What a decoder does not show: a 4-bit palette of the page's colours in the
// gallery's fixed order (white, black, then the edge colours by leaf count),
// the title and software as tEXt, and pHYs only when a dpi was asked for.
void expect_chunks(const std::string &path, int page, int dpi)
{
    SCOPED_TRACE(path);
    const std::vector<png_chunk> chunks = read_png_chunks(path);
    ASSERT_FALSE(chunks.empty());
    ASSERT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    ASSERT_EQ(chunks.front().data.size(), 13u);
    EXPECT_EQ(chunks.front().data[8], 4) << "bit depth";
    EXPECT_EQ(chunks.front().data[9], 3) << "colour type (palette)";

    ASSERT_TRUE(draw_page(page));
    const Uint32 order[] = {white,      black,      palette[0], palette[1], palette[2],
                            palette[3], palette[4], palette[5], palette[6], palette[7]};
    std::vector<unsigned char> expected_palette;
    for (const Uint32 colour : order) {
        bool used = false;
        for (int y = 0; y < screen_height && !used; ++y)
            for (int x = 0; x < screen_width && !used; ++x)
                used = get_pixel(x, y) == colour;
        Uint8 rgb[3];
        SDL_GetRGB(colour, screen->format, &rgb[0], &rgb[1], &rgb[2]);
        if (used)
            expected_palette.insert(expected_palette.end(), rgb, rgb + 3);
    }

    std::vector<std::string> texts;
    const png_chunk *palette_chunk = nullptr, *phys = nullptr;
    for (const png_chunk &chunk : chunks) {
        EXPECT_TRUE(chunk.crc_ok) << chunk.type;
        if (chunk.type == "PLTE")
            palette_chunk = &chunk;
        else if (chunk.type == "pHYs")
            phys = &chunk;
        else if (chunk.type == "tEXt")
            texts.push_back(text_of(chunk.data));
    }
    ASSERT_NE(palette_chunk, nullptr);
    EXPECT_EQ(palette_chunk->data, expected_palette);
    std::sort(texts.begin(), texts.end());
    const std::string title = "Labelled trees on six vertices - page " + std::to_string(page) + " of 8";
    EXPECT_EQ(texts, (std::vector<std::string>{std::string("Software\0tree-gallery-export", 28),
                                               "Title" + std::string(1, '\0') + title}));
    if (dpi == 0) {
        EXPECT_EQ(phys, nullptr);
    } else {
        ASSERT_NE(phys, nullptr);
        ASSERT_EQ(phys->data.size(), 9u);
        const unsigned long per_metre = std::lround(dpi / 0.0254);
        EXPECT_EQ(chunk_number(*phys, 0), per_metre);
        EXPECT_EQ(chunk_number(*phys, 4), per_metre);
        EXPECT_EQ(phys->data[8], 1) << "unit: metre";
    }
}

std::vector<std::string> every_page_file()
{
    std::vector<std::string> names;
    for (int page = 1; page <= page_total; ++page)
        names.push_back("page-" + std::to_string(page) + ".png");
    return names;
}

TEST_F(ExportTest, EveryPageEqualsItsOffScreenRender)
{
    const program_result run = run_program(tool, {"--out", dir}, "/");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(files(), every_page_file());
    for (int page = 1; page <= page_total; ++page) {
        const std::string path = dir + "/page-" + std::to_string(page) + ".png";
        expect_page(read_png(path), page, 1);
        expect_chunks(path, page, 0);
    }
}

TEST_F(ExportTest, EveryPageAtScaleThreeWithAPrintSize)
{
    const program_result run = run_program(tool, {"--out", dir, "--scale", "3", "--dpi", "300"}, "/");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(files(), every_page_file());
    for (int page = 1; page <= page_total; ++page) {
        const std::string path = dir + "/page-" + std::to_string(page) + ".png";
        expect_page(read_png(path), page, 3);
        expect_chunks(path, page, 300);
    }
}

// A page exported alone is written on one thread; all of them, on as many as
// there are cores. The bytes must not depend on it.
TEST_F(ExportTest, APageAloneHasTheBytesOfTheSamePageAmongAll)
{
    ASSERT_TRUE(fs::create_directory(dir + "/all"));
    const std::vector<std::string> options = {"--scale", "2", "--dpi", "600"};
    std::vector<std::string> args = {"--out", dir + "/all"};
    args.insert(args.end(), options.begin(), options.end());
    const program_result run = run_program(tool, args, "/");
    ASSERT_EQ(run.status, 0) << run.err;
    for (int page = 1; page <= page_total; ++page) {
        SCOPED_TRACE(page);
        const std::string name = "page-" + std::to_string(page) + ".png";
        std::vector<std::string> alone = {"--page", std::to_string(page)};
        alone.insert(alone.end(), options.begin(), options.end());
        const program_result one = run_program(tool, alone, dir);
        ASSERT_EQ(one.status, 0) << one.err;
        const std::string bytes = read_text(dir + "/" + name);
        EXPECT_GT(bytes.size(), 1000u);
        EXPECT_TRUE(bytes == read_text(dir + "/all/" + name));
        fs::remove(dir + "/" + name);
    }
}

// Enlarged, a page has 64 times the pixels but not many more bytes: each
// pixel row's repeats are filtered to zeros, which deflate codes in a few
// bytes (3.5 times the bytes on these pages; 12 times with the repeats
// stored as they are).
TEST_F(ExportTest, AnEnlargedPageCostsFewBytesMore)
{
    for (const char *scale : {"1", "8"}) {
        fs::create_directory(dir + "/" + scale);
        const program_result run = run_program(tool, {"--page", "1", "--scale", scale, "--out", scale}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const uintmax_t plain = fs::file_size(dir + "/1/page-1.png");
    const uintmax_t enlarged = fs::file_size(dir + "/8/page-1.png");
    EXPECT_GT(plain, 1000u);
    EXPECT_LT(enlarged, 5 * plain) << "scale 1: " << plain << " bytes, scale 8: " << enlarged;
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

// The spellings people type from habit with other GNU tools all mean the
// same as the long form with a separate value.
TEST_F(ExportTest, OptionsTakeTheGnuForms)
{
    const std::vector<std::vector<std::string>> spellings = {
        {"--page=2", "--scale=3"},
        {"-p", "2", "-s", "3"},
        {"-p2", "-s3", "--"},
        {"--pa", "2", "--sc=3"},
        {"--out=.", "--page", "2", "--scale", "3"},
        {"-o", ".", "-p", "2", "-s3"},
    };
    for (const auto &args : spellings) {
        SCOPED_TRACE(shown_arguments(args));
        const program_result run = run_program(tool, args, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(files(), std::vector<std::string>{"page-2.png"});
        expect_page(read_png(dir + "/page-2.png"), 2, 3);
        fs::remove(dir + "/page-2.png");
    }
    for (const char *help : {"-h", "--he"}) {
        const program_result run = run_program(tool, {help}, dir);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind("usage: tree-gallery-export", 0), 0u) << help;
    }
    const program_result version = run_program(tool, {"-V"}, dir);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tree-gallery-export ", 0), 0u);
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
    const std::vector<bad_arguments> cases = {
        {{"--pages", "2"}, "'--pages'"},
        {{"page-1.png"}, "unexpected argument 'page-1.png'"},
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
        {{"--dpi", "0"}, "'0'"},
        {{"--dpi", "100001"}, "'100001'"},
        {{"--dpi", "-72"}, "'-72'"},
        {{"--dpi", "72dpi"}, "'72dpi'"},
        {{"--dpi", "7.5"}, "'7.5'"},
        {{"--dpi", ""}, "''"},
        {{"--scale", "2", "--dpi"}, "'--dpi'"},
        {{"--scale=0"}, "'0'"},
        {{"-s"}, "'-s'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--p", "2"}, "ambiguous option '--p'"},
        {{"--pages=2"}, "unknown option '--pages'"},
        {{"--help=yes"}, "no value is taken by '--help'"},
        {{"--", "--page", "2"}, "unexpected argument '--page'"},
    };
    expect_bad_arguments(tool, dir, cases);
}

// What an argument or a file name holds is shown escaped, never raw: each
// message stays one line and sends no control character to the terminal.
// A file name is quoted as the shell would need it, so it can be pasted back.
TEST_F(ExportTest, ControlCharactersInArgumentsAndNamesAreEscaped)
{
    const std::string try_line = "Try 'tree-gallery-export --help' for more information.\n";
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"--explain", "3\n3 4 4", "-"},
         2,
         "tree-gallery-export: the sequence takes whole numbers separated by commas or spaces, not '3\\n3'\n" +
             try_line},
        {{"--explain-edges", "1-2\0332-3", "-"},
         2,
         "tree-gallery-export: an edge is two labels joined by '-' (1-3), not '1-2\\0332'\n" + try_line},
        {{"--vertices", "4\t"}, 2, "tree-gallery-export: vertices must be 2..16, not '4\\t'\n" + try_line},
        {{"--bogus\177"}, 2, "tree-gallery-export: unknown option '--bogus\\177'\n" + try_line},
        {{"x\r\n"}, 2, "tree-gallery-export: unexpected argument 'x\\r\\n'\n" + try_line},
        {{"--key", "k\n.bmp"}, 2,
         "tree-gallery-export: --key writes a .png, .svg or .pdf picture, not 'k\\n.bmp'\n" + try_line},
        {{"--catalogue", "missing/a\nb.csv"}, 1,
         "tree-gallery-export: cannot write 'missing/a'$'\\n''b.csv': No such file or directory\n"},
        {{"--pdf", "missing/a\nb.pdf"}, 1,
         "tree-gallery-export: cannot write 'missing/a'$'\\n''b.pdf': No such file or directory\n"},
        {{"--out", "missing\033[2J"}, 1,
         "tree-gallery-export: cannot write 'missing'$'\\033''[2J/page-1.png': No such file or directory\n"},
        {{"--out", "a b"}, 1, "tree-gallery-export: cannot write 'a b/page-1.png': No such file or directory\n"},
        {{"--catalogue", "missing/it's plain.csv"}, 1,
         "tree-gallery-export: cannot write \"missing/it's plain.csv\": No such file or directory\n"},
        {{"--catalogue", "$HOME/it's \"x\".csv"}, 1,
         "tree-gallery-export: cannot write '$HOME/it'\\''s \"x\".csv': No such file or directory\n"},
        {{"--catalogue", "missing/plain.csv"}, 1,
         "tree-gallery-export: cannot write missing/plain.csv: No such file or directory\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args[0]);
        const program_result run = run_program(tool, c.args, dir);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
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

// One page that cannot take its name (a folder holds it) fails on its own:
// that page is reported, and whatever else is there is a complete page,
// however far the others got meanwhile.
TEST_F(ExportTest, OneFailingPageIsReportedAndTheOthersAreWholePages)
{
    ASSERT_TRUE(fs::create_directory(dir + "/page-3.png"));
    const program_result run = run_program(tool, {"--out", dir, "--scale", "2"}, "/");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tree-gallery-export: cannot write " + dir + "/page-3.png: Is a directory\n");
    EXPECT_TRUE(fs::is_directory(dir + "/page-3.png"));
    EXPECT_TRUE(fs::is_empty(dir + "/page-3.png"));
    const std::vector<std::string> names = every_page_file();
    for (const std::string &name : files()) {
        if (name == "page-3.png")
            continue;
        SCOPED_TRACE(name);
        const auto known = std::find(names.begin(), names.end(), name);
        ASSERT_NE(known, names.end()) << "a temporary or stray file";
        expect_page(read_png(dir + "/" + name), static_cast<int>(known - names.begin()) + 1, 2);
    }
}

// Once a page fails, no page that was not yet begun is written: with one
// worker (one core) the pages after it stay unwritten; with several, at most
// those the other workers had in hand (n = 8, 1589 pages: a few, not all).
TEST_F(ExportTest, AFailedPageStopsThePagesNotYetBegun)
{
    const struct {
        const char *cores;
        int n;
        std::string blocked;                  // a folder where this page would go
        std::vector<std::string> must_have;   // pages finished before it
        size_t most_written;                  // pages at most, besides the blocked one
    } cases[] = {{"0", 6, "page-3.png", {"page-1.png", "page-2.png"}, 2},
                 {"0", 8, "page-0002.png", {"page-0001.png"}, 1},
                 {"0-3", 8, "page-0002.png", {}, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("cores ") + c.cores + ", n = " + std::to_string(c.n));
        for (const std::string &name : files())
            fs::remove_all(dir + "/" + name);
        ASSERT_TRUE(fs::create_directory(dir + "/" + c.blocked));
        const program_result run =
            run_program(TASKSET, {"-c", c.cores, tool, "--vertices", std::to_string(c.n), "--out", dir}, "/");
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err, "tree-gallery-export: cannot write " + dir + "/" + c.blocked + ": Is a directory\n");
        std::vector<std::string> written = files();
        written.erase(std::remove(written.begin(), written.end(), c.blocked), written.end());
        EXPECT_LE(written.size(), c.most_written) << "pages written after the failure";
        for (const std::string &page : c.must_have)
            EXPECT_NE(std::find(written.begin(), written.end(), page), written.end()) << page;
    }
}

// Of an option given twice the last one holds, and is checked like any.
TEST_F(ExportTest, OfRepeatedOptionsTheLastHolds)
{
    const struct {
        std::vector<std::string> args;
        std::string page;
    } cases[] = {{{"--page", "2", "--page", "3"}, "page-3.png"},
                 {{"-p", "3", "--page=2"}, "page-2.png"},
                 {{"--vertices", "8", "--vertices", "6", "--page", "5"}, "page-5.png"},
                 {{"--page", "1", "--scale", "3", "--scale", "1", "--page", "4"}, "page-4.png"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(shown_arguments(c.args));
        const program_result run = run_program(tool, c.args, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(files(), std::vector<std::string>{c.page});
        expect_page(read_png(dir + "/" + c.page), c.page[5] - '0', 1);
        fs::remove(dir + "/" + c.page);
    }
    expect_bad_arguments(tool, dir,
                         {{{"--page", "2", "--page", "99"}, "'99'"},
                          {{"--scale", "2", "--scale", "0"}, "'0'"},
                          {{"--vertices", "8", "--vertices", "6", "--page", "9"}, "'9'"}});
}

// Two outputs into one place would lose one of them or mix them: each such
// pair is refused before anything is written, however the place is named.
TEST_F(ExportTest, NoPlaceIsWrittenByTwoOutputs)
{
    expect_bad_arguments(tool, dir,
                         {{{"--catalogue", "same.x", "--graph6", "same.x"}, "'same.x'"},
                          {{"--catalogue", "./c.csv", "--counts", "c.csv"}, "'c.csv'"},
                          {{"--pdf", "same.pdf", "--shapes", "same.pdf"}, "'same.pdf'"},
                          {{"--pdf", "/dev/stdout", "--catalogue", "-"}, "'-'"},
                          {{"--catalogue", "-", "--graph6", "/dev/fd/1"}, "'/dev/fd/1'"},
                          {{"--counts", "/dev/stdout", "--explain", "1", "-"}, "'/dev/stdout'"},
                          {{"--out", ".", "--catalogue", "page-1.png"}, "'page-1.png'"},
                          {{"--scale", "2", "--page", "3", "--key", "./page-3.png"}, "'./page-3.png'"},
                          {{"--vertices", "7", "--dpi", "72", "--graph6", "page-102.png"}, "'page-102.png'"}});
    // A file already there, reached by a second name: a hard link, a link.
    const std::string links = dir + "/links";
    fs::create_directory(links);
    std::ofstream(links + "/a.csv") << "kept\n";
    fs::create_hard_link(links + "/a.csv", links + "/hard.csv");
    fs::create_symlink("a.csv", links + "/soft.csv");
    for (const char *second : {"hard.csv", "soft.csv"}) {
        SCOPED_TRACE(second);
        const program_result run =
            run_program(tool, {"--catalogue", "links/a.csv", "--graph6", std::string("links/") + second}, dir);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("would both write"), std::string::npos) << run.err;
        EXPECT_EQ(file_names(links), (std::vector<std::string>{"a.csv", "hard.csv", "soft.csv"}));
        EXPECT_EQ(read_text(links + "/a.csv"), "kept\n");
    }
    fs::remove_all(links);
    // Places that only look alike are all written.
    expect_written(tool, dir,
                   {{{"--out", ".", "--page", "3", "--catalogue", "page-2.png"}, {"page-2.png", "page-3.png"}},
                    {{"--vertices", "7", "--page", "102", "--graph6", "page-102.png"}, {"page-102.png"}},
                    {{"--catalogue", "c.csv", "--graph6", "C.csv"}, {"C.csv", "c.csv"}}});
}

// A file's name says its format, for the handout and every picture alike: a
// plain file's name without the ending is refused, as is another ending.
TEST_F(ExportTest, FormatsGoByTheirNames)
{
    expect_bad_arguments(tool, dir,
                         {{{"--icon", "64", "noext"}, "'noext'"},
                          {{"--icon", "64", "icon.svg"}, "'icon.svg'"},
                          {{"--pdf", "x.png"}, "'x.png'"},
                          {{"--pdf", "handout"}, "'handout'"},
                          {{"--key", "k"}, "'k'"},
                          {{"--shapes", "s.gif"}, "'s.gif'"}});
    expect_written(tool, dir, {{{"--icon", "16", "i.PNG"}, {"i.PNG"}}, {{"--pdf", "h.PDF", "--page", "1"}, {"h.PDF"}}});
    // What is not a plain file takes the one format it is offered.
    const program_result piped = run_program(tool, {"--icon", "16", "/dev/stdout", "-q"}, dir);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.substr(1, 3), "PNG");
}

// --shape and --leaves choose the trees of some outputs; beside any other
// they would be silently ignored, so the pair is refused, as --help says.
TEST_F(ExportTest, AChoiceBesideAnOutputItCannotChooseForIsRefused)
{
    expect_bad_arguments(tool, dir,
                         {{{"--shape", "path", "--shapes", "s.png"}, "'--shapes'"},
                          {{"--leaves", "3", "--counts", "-"}, "'--counts'"},
                          {{"--shape", "star", "--key", "k.png"}, "'--key'"},
                          {{"--leaves", "2", "--icon", "16", "i.png"}, "'--icon'"},
                          {{"--shape", "path", "--explain", "1,2,3,4", "-"}, "'--explain'"},
                          {{"--catalogue", "-", "--leaves", "4", "--explain-edges", "1-2 2-3", "-"},
                           "'--explain-edges'"}});
    const program_result help = run_program(tool, {"--help"}, dir);
    EXPECT_NE(help.out.find("--shape and --leaves choose the trees of the pages, --pdf, --catalogue and\n--graph6"),
              std::string::npos)
        << help.out;
    expect_written(tool, dir,
                   {{{"--shape", "path", "--catalogue", "c.csv", "--graph6", "g.txt", "--pdf", "h.pdf", "--out", "."},
                     {"c.csv", "g.txt", "h.pdf", "page-1.png", "page-2.png", "page-3.png"}}});
}

// An option of --help: its name and the words of its values.
struct help_option {
    std::string name;
    std::vector<std::string> values;
};

std::vector<help_option> options_in_help(const std::string &help)
{
    std::vector<help_option> options;
    // The option lines come before the help's closing lines.
    for (const std::string &line : lines_of(help.substr(0, help.find("\nValues follow")))) {
        const size_t dash = line.find_first_not_of(' ');
        if (dash == std::string::npos || dash > 6 || line[dash] != '-')
            continue;
        const size_t start = line.find("--", dash);
        std::istringstream words(line.substr(start));
        help_option option;
        words >> option.name;
        // Its values are the words in capitals; the help text follows.
        for (std::string word; words >> word && std::all_of(word.begin(), word.end(), isupper);)
            option.values.push_back(word);
        options.push_back(option);
    }
    return options;
}

// "--pdf, --catalogue or --key" as its names.
std::vector<std::string> names_listed(std::string list)
{
    for (const char *joint : {", ", " or "})
        for (size_t at; (at = list.find(joint)) != std::string::npos;)
            list.replace(at, std::string(joint).size(), " ");
    std::istringstream words(list);
    std::vector<std::string> names;
    for (std::string word; words >> word;)
        names.push_back(word);
    return names;
}

// The help's last lines say which outputs leave the PNG pages out and which
// options bring them back; each option of --help is run to hold it to that,
// so that a new output cannot be left out of the list.
TEST_F(ExportTest, TheHelpNamesEveryOutputThatLeavesThePagesOut)
{
    const program_result help = run_program(tool, {"--help"}, dir);
    ASSERT_EQ(help.status, 0);
    std::string tail = help.out.substr(help.out.find("\nWith ") + 1);
    std::replace(tail.begin(), tail.end(), '\n', ' ');
    const size_t only_if = tail.find(", PNG pages are written only if ");
    const size_t given_too = tail.find(" is given too.");
    ASSERT_NE(only_if, std::string::npos) << tail;
    ASSERT_NE(given_too, std::string::npos) << tail;
    const std::vector<std::string> instead = names_listed(tail.substr(5, only_if - 5));
    const size_t bring_start = only_if + std::string(", PNG pages are written only if ").size();
    const std::vector<std::string> bring_back = names_listed(tail.substr(bring_start, given_too - bring_start));

    // A value each option takes, by the word --help names it with.
    const std::map<std::string, std::string> sample = {{"DIR", "."},        {"N", "3"},     {"K", "2"},
                                                       {"D", "72"},         {"NAME", "path"}, {"SIZE", "16"},
                                                       {"SEQUENCE", "1"}, {"EDGES", "1-2 2-3"}, {"S", "42"}};
    const auto pages_written = [&] {
        const std::vector<std::string> names = files();
        return std::any_of(names.begin(), names.end(), [](const std::string &n) { return n.rfind("page-", 0) == 0; });
    };
    const auto clear = [&] {
        for (const std::string &name : files())
            fs::remove(dir + "/" + name);
    };
    // The file of an output: the first of these names it takes.
    const auto run_with_file = [&](std::vector<std::string> args) {
        program_result run;
        for (const char *file : {"-", "out.png", "out.pdf"}) {
            args.back() = file;
            clear();
            run = run_program(tool, args, dir);
            if (run.status == 0)
                break;
        }
        return run;
    };
    const std::vector<help_option> options = options_in_help(help.out);
    ASSERT_GT(options.size(), 10u);
    std::vector<std::string> alone_without_pages, beside_with_pages;
    for (const help_option &option : options) {
        SCOPED_TRACE(option.name);
        std::vector<std::string> args = {option.name};
        for (const std::string &word : option.values) {
            ASSERT_TRUE(word == "FILE" || sample.count(word)) << "no sample value for " << word;
            args.push_back(word == "FILE" ? "" : sample.at(word));
        }
        if (!option.values.empty() && option.values.back() == "FILE") {
            const program_result run = run_with_file(args);
            ASSERT_EQ(run.status, 0) << run.err;
            if (!pages_written())
                alone_without_pages.push_back(option.name);
        } else {
            // Beside the first output that leaves the pages out.
            args.insert(args.end(), {instead.front(), ""});
            const program_result run = run_with_file(args);
            ASSERT_EQ(run.status, 0) << run.err;
            if (pages_written())
                beside_with_pages.push_back(option.name);
        }
        clear();
    }
    EXPECT_EQ(alone_without_pages, instead);
    EXPECT_EQ(beside_with_pages, bring_back);
}

} // namespace
