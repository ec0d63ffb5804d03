// The export tool's PDF handout, read back with poppler's tools: its pages,
// titles and embedded images against the page as draw_page renders it, and
// where on the sheet they are.
#include "canvas.h"
#include "drawing/colours.h"
#include "drawing/page.h"
#include "export_folder.h"
#include "pictures/handout.h"
#include "png_read.h"
#include "run_program.h"
#include "shapes/shapes.h"
#include "shapes/symmetry.h"
#include "trees/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string tool = EXPORT_TOOL;

class PdfExportTest : public ExportFolderTest {
protected:
    PdfExportTest() : ExportFolderTest("pdf_export_test") {}

    // Runs a poppler tool in `dir`; a failure to run it fails the test.
    std::string poppler(const std::string &program, const std::vector<std::string> &args) const
    {
        const program_result run = run_program(program, args, dir);
        EXPECT_EQ(run.status, 0) << program << ": " << run.err;
        return run.out;
    }
};

std::vector<std::string> words_of(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// pdfinfo's "Key:   value" lines.
std::map<std::string, std::string> pdf_info(const std::string &listing)
{
    std::map<std::string, std::string> info;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const size_t value = line.find_first_not_of(' ', colon + 1);
        info[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
    }
    return info;
}

// One line per image of `pdfimages -list`: "page type widthxheight colour
// interpolate", so soft masks, images in RGB or smoothed images show up as
// differences.
std::vector<std::string> image_list(const std::string &listing)
{
    std::vector<std::string> images;
    std::istringstream in(listing);
    std::string line;
    std::getline(in, line);   // column names
    std::getline(in, line);   // rule
    while (std::getline(in, line)) {
        const std::vector<std::string> w = words_of(line);
        if (w.size() < 10) {
            images.push_back("unreadable: " + line);
            continue;
        }
        images.push_back(w[0] + " " + w[2] + " " + w[3] + "x" + w[4] + " " + w[5] + " interpolate=" + w[9]);
    }
    return images;
}

std::vector<std::string> crisp_images(const std::vector<int> &pages)
{
    std::vector<std::string> images;
    for (int page : pages)
        images.push_back(std::to_string(page) + " image 800x600 index interpolate=no");
    return images;
}

// The extracted image holds exactly the pixels of gallery page `page` (of
// the trees on n vertices).
void expect_page_pixels(const rgb_picture &picture, int page, int n = window_vertices)
{
    ASSERT_EQ(picture.error, "");
    ASSERT_EQ(picture.width, screen_width);
    ASSERT_EQ(picture.height, screen_height);
    ASSERT_TRUE(draw_page(n, page));
    int x = 0, y = 0;
    EXPECT_EQ(pixels_differing_from_screen(picture, x, y), 0)
        << "pixels differing on page " << page << ", the first at (" << x << ", " << y << ")";
}

std::string three_digits(int n)
{
    char text[16];
    snprintf(text, sizeof text, "%03d", n);
    return text;
}

TEST_F(PdfExportTest, EveryGalleryPageIsAPageWithItsTitleAndExactPixels)
{
    const program_result run = run_program(tool, {"--pdf", "handout.pdf"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(files(), std::vector<std::string>{"handout.pdf"});

    const auto info = pdf_info(poppler(PDFINFO, {"handout.pdf"}));
    EXPECT_EQ(info.at("Pages"), "8");
    EXPECT_EQ(info.at("Title"), "Labelled trees on six vertices");
    EXPECT_EQ(info.at("Page size"), "842 x 595 pts (A4)");
    EXPECT_EQ(image_list(poppler(PDFIMAGES, {"-list", "handout.pdf"})), crisp_images({1, 2, 3, 4, 5, 6, 7, 8}));

    for (int page = 1; page <= page_total; ++page) {
        const std::string n = std::to_string(page);
        const std::string text = poppler(PDFTOTEXT, {"-f", n, "-l", n, "handout.pdf", "-"});
        EXPECT_NE(text.find(page_title(page)), std::string::npos) << "page " << page << ": " << text;
    }
    fs::create_directory(dir + "/images");
    poppler(PDFIMAGES, {"-png", "-p", "handout.pdf", "images/page"});
    std::vector<std::string> expected;
    for (int page = 1; page <= page_total; ++page)
        expected.push_back("page-" + three_digits(page) + "-" + three_digits(page - 1) + ".png");
    ASSERT_EQ(file_names(dir + "/images"), expected);
    for (int page = 1; page <= page_total; ++page)
        expect_page_pixels(read_png(dir + "/images/" + expected[page - 1]), page);
}

// A box on the sheet in points, from the top left, as poppler gives them.
struct box {
    double left, top, right, bottom;
};

std::ostream &operator<<(std::ostream &out, const box &b)
{
    return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

bool inside(const box &b, double x, double y)
{
    return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
}

// The first page's labelled key, set apart from the title and the picture.
const box key_box{handout_key_x, handout_key_y, handout_key_x + handout_key_size,
                  handout_key_y + handout_key_size};
const box no_key{0, 0, -1, -1};

// The words of `pdftotext -bbox` for one page, joined by spaces, and the box
// around them all; words inside `key` (its labels) are left out.
struct page_text {
    std::string words;
    box around{1e9, 1e9, -1e9, -1e9};
};

page_text text_with_box(const std::string &html, const box &key)
{
    page_text text;
    std::istringstream in(html);
    for (std::string line; std::getline(in, line);) {
        box b;
        int end = 0;
        if (sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%n", &b.left, &b.top,
                   &b.right, &b.bottom, &end) != 4 ||
            end == 0)
            continue;
        const size_t close = line.find("</word>", end);
        if (inside(key, b.left, b.top) && inside(key, b.right, b.bottom))
            continue;
        text.words += (text.words.empty() ? "" : " ") + line.substr(end, close - end);
        text.around.left = std::min(text.around.left, b.left);
        text.around.top = std::min(text.around.top, b.top);
        text.around.right = std::max(text.around.right, b.right);
        text.around.bottom = std::max(text.around.bottom, b.bottom);
    }
    return text;
}

// On a page rendered with a transparent sheet (`pdftocairo -transp`), the
// opaque rows that span most of the sheet are the picture's (its white is
// opaque); the rest of what is opaque is ink outside it. What lies inside
// `key` is the key's and counts apart.
struct rendered_page {
    box picture{1e9, 1e9, -1e9, -1e9};
    box ink_outside{1e9, 1e9, -1e9, -1e9};
    box key_ink{1e9, 1e9, -1e9, -1e9};
};

rendered_page find_boxes(const rgb_picture &rgba, double pixels_per_point, const box &key)
{
    rendered_page found;
    const auto opaque = [&](int x, int y) {
        return rgba.pixels[(static_cast<size_t>(y) * rgba.width + x) * 4 + 3] == 255 &&
               !inside(key, (x + 0.5) / pixels_per_point, (y + 0.5) / pixels_per_point);
    };
    std::vector<bool> picture_row(rgba.height);
    for (int y = 0; y < rgba.height; ++y) {
        int count = 0;
        for (int x = 0; x < rgba.width; ++x)
            count += opaque(x, y);
        picture_row[y] = count > rgba.width / 2;
    }
    const auto grow = [&](box &b, int x, int y) {
        b.left = std::min(b.left, x / pixels_per_point);
        b.top = std::min(b.top, y / pixels_per_point);
        b.right = std::max(b.right, (x + 1) / pixels_per_point);
        b.bottom = std::max(b.bottom, (y + 1) / pixels_per_point);
    };
    for (int y = 0; y < rgba.height; ++y)
        for (int x = 0; x < rgba.width; ++x)
            if (opaque(x, y))
                grow(picture_row[y] ? found.picture : found.ink_outside, x, y);
            else if (rgba.pixels[(static_cast<size_t>(y) * rgba.width + x) * 4 + 3] != 0 &&
                     inside(key, (x + 0.5) / pixels_per_point, (y + 0.5) / pixels_per_point))
                grow(found.key_ink, x, y);
    return found;
}

// The layout a reader sees: the picture 4:3, centred across the sheet, as
// large as fits inside the half-inch margin below the title; the title
// centred above it, inside the margin too; nothing else drawn but the first
// page's key, which keeps to its own square beside the picture. Measured on
// each page rendered at 2 pixels a point, so to within half a point.
TEST_F(PdfExportTest, PictureAndTitleSitCentredInsideTheMargin)
{
    const program_result run = run_program(tool, {"--pdf", "handout.pdf"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const double sheet_width = 842, sheet_height = 595, margin = 36, slack = 0.5;
    for (int page = 1; page <= page_total; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string n = std::to_string(page);
        const box &key = page == 1 ? key_box : no_key;
        const page_text title =
            text_with_box(poppler(PDFTOTEXT, {"-bbox", "-f", n, "-l", n, "handout.pdf", "-"}), key);
        poppler(PDFTOCAIRO, {"-png", "-transp", "-singlefile", "-r", "144", "-f", n, "-l", n, "handout.pdf", "page"});
        const rgb_picture rendered = read_png_rgba(dir + "/page.png");
        ASSERT_EQ(rendered.error, "");
        ASSERT_EQ(rendered.width, 1684);
        ASSERT_EQ(rendered.height, 1190);
        const rendered_page boxes = find_boxes(rendered, 2, key);
        const box &picture = boxes.picture;

        EXPECT_EQ(title.words, page_title(page));
        EXPECT_NEAR((title.around.left + title.around.right) / 2, sheet_width / 2, 1.0) << title.around;
        EXPECT_GE(title.around.top, margin - slack) << title.around;
        EXPECT_LE(title.around.bottom, picture.top) << "the title runs into the picture at " << picture;
        EXPECT_LT(picture.top - title.around.bottom, title.around.bottom - title.around.top)
            << "the title is far above the picture at " << picture;

        const double width = picture.right - picture.left, height = picture.bottom - picture.top;
        EXPECT_NEAR(width * 3, height * 4, 3 * 2 * slack) << picture;
        EXPECT_NEAR(picture.left, sheet_width - picture.right, slack) << picture;
        EXPECT_GE(picture.left, margin - slack) << picture;
        EXPECT_LE(picture.bottom, sheet_height - margin + slack) << picture;
        // As large as fits: it touches the margin below or at the sides.
        EXPECT_TRUE(picture.bottom >= sheet_height - margin - slack || picture.left <= margin + slack) << picture;

        // The only ink outside the picture is the title's.
        const box &ink = boxes.ink_outside;
        EXPECT_GE(ink.left, title.around.left - 1) << ink;
        EXPECT_LE(ink.right, title.around.right + 1) << ink;
        EXPECT_GE(ink.top, title.around.top - 1) << ink;
        EXPECT_LE(ink.bottom, title.around.bottom + 1) << ink;
        if (page == 1) {
            EXPECT_LT(boxes.key_ink.left, boxes.key_ink.right) << "no key on the first page";
            EXPECT_LE(key.right, picture.left + slack) << "the key runs into the picture at " << picture;
        } else {
            EXPECT_GT(boxes.key_ink.left, boxes.key_ink.right) << "a key on page " << page << ": " << boxes.key_ink;
        }
    }
}

TEST_F(PdfExportTest, OnePageAsked)
{
    const program_result run = run_program(tool, {"--page", "3", "--pdf", "three.pdf"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(files(), std::vector<std::string>{"three.pdf"});
    const auto info = pdf_info(poppler(PDFINFO, {"three.pdf"}));
    EXPECT_EQ(info.at("Pages"), "1");
    EXPECT_EQ(info.at("Title"), page_title(3));
    EXPECT_EQ(image_list(poppler(PDFIMAGES, {"-list", "three.pdf"})), crisp_images({1}));
    EXPECT_NE(poppler(PDFTOTEXT, {"three.pdf", "-"}).find(page_title(3)), std::string::npos);
    poppler(PDFIMAGES, {"-png", "three.pdf", "image"});
    expect_page_pixels(read_png(dir + "/image-000.png"), 3);
}

TEST_F(PdfExportTest, DashWritesToStandardOutput)
{
    const program_result run = run_program(tool, {"--pdf", "-", "--page", "8"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(files().empty());
    std::ofstream(dir + "/out.pdf", std::ios::binary) << run.out;
    const auto info = pdf_info(poppler(PDFINFO, {"out.pdf"}));
    EXPECT_EQ(info.at("Pages"), "1");
    EXPECT_EQ(info.at("Title"), page_title(8));
}

// Without any font fontconfig can find, cairo falls back to its built-in one
// (a Type 3 font): the handout is still made and its titles are still text.
TEST_F(PdfExportTest, TitlesWithoutAnyInstalledFont)
{
    std::ofstream(dir + "/no-fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    setenv("FONTCONFIG_FILE", (dir + "/no-fonts.conf").c_str(), 1);
    const program_result run = run_program(tool, {"--page", "5", "--pdf", "five.pdf"}, dir);
    unsetenv("FONTCONFIG_FILE");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(poppler(PDFTOTEXT, {"five.pdf", "-"}).find(page_title(5)), std::string::npos);
    const std::string fonts = poppler(PDFFONTS, {"five.pdf"});
    EXPECT_NE(fonts.find("Type 3"), std::string::npos) << "an installed font was still found:\n" << fonts;
    EXPECT_EQ(image_list(poppler(PDFIMAGES, {"-list", "five.pdf"})), crisp_images({1}));
}

// Another number of vertices: its pages, the document title naming it in
// words, and a spread of pages with their titles and exact pixels.
TEST_F(PdfExportTest, OtherNumbersOfVerticesGiveTheirPages)
{
    const struct {
        int n;
        std::vector<int> checked;
    } cases[] = {{4, {1}}, {7, {1, 51, 102}}, {8, {1, 1589}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " vertices");
        fs::remove_all(dir);
        fs::create_directory(dir);
        const program_result run = run_program(tool, {"--vertices", std::to_string(c.n), "--pdf", "h.pdf"}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(files(), std::vector<std::string>{"h.pdf"});
        const auto info = pdf_info(poppler(PDFINFO, {"h.pdf"}));
        EXPECT_EQ(info.at("Pages"), std::to_string(page_count(c.n)));
        EXPECT_EQ(info.at("Title"), gallery_title(c.n));
        for (const int page : c.checked) {
            const std::string p = std::to_string(page);
            EXPECT_NE(poppler(PDFTOTEXT, {"-f", p, "-l", p, "h.pdf", "-"}).find(page_title(c.n, page)),
                      std::string::npos)
                << "page " << page;
            poppler(PDFIMAGES, {"-png", "-f", p, "-l", p, "h.pdf", "image-" + p});
            expect_page_pixels(read_png(dir + "/image-" + p + "-000.png"), page, c.n);
        }
    }
    const program_result one = run_program(tool, {"--vertices", "8", "--page", "1589", "--pdf", "last.pdf"}, dir);
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(pdf_info(poppler(PDFINFO, {"last.pdf"})).at("Title"), page_title(8, 1589));
    poppler(PDFIMAGES, {"-png", "last.pdf", "last"});
    expect_page_pixels(read_png(dir + "/last-000.png"), 1589, 8);
}

// Trees chosen by shape or leaves: the PDF has the pages the PNG export
// makes of the same choice, titled the same, with the same pixels.
TEST_F(PdfExportTest, ChosenTreesGiveThePagesOfThePngExport)
{
    const std::vector<std::vector<std::string>> choices = {{"--vertices", "7", "--shape", "path"},
                                                           {"--vertices", "8", "--leaves", "2"}};
    for (const std::vector<std::string> &choice : choices) {
        SCOPED_TRACE(choice[1] + " " + choice[2] + " " + choice[3]);
        fs::remove_all(dir);
        fs::create_directory(dir);
        fs::create_directory(dir + "/pages");
        std::vector<std::string> args = choice;
        args.insert(args.end(), {"--pdf", "h.pdf", "--out", "pages"});
        const program_result run = run_program(tool, args, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> pages = file_names(dir + "/pages");
        ASSERT_GT(pages.size(), 1u);
        EXPECT_EQ(pdf_info(poppler(PDFINFO, {"h.pdf"})).at("Pages"), std::to_string(pages.size()));
        for (const size_t page : {size_t{1}, pages.size()}) {
            const std::string p = std::to_string(page);
            poppler(PDFIMAGES, {"-png", "-f", p, "-l", p, "h.pdf", "image-" + p});
            const rgb_picture from_pdf = read_png(dir + "/image-" + p + "-000.png");
            const rgb_picture from_png = read_png(dir + "/pages/" + pages[page - 1]);
            ASSERT_EQ(from_pdf.error, "");
            ASSERT_EQ(from_png.error, "");
            EXPECT_EQ(from_pdf.width, from_png.width);
            EXPECT_EQ(from_pdf.height, from_png.height);
            EXPECT_TRUE(from_pdf.pixels == from_png.pixels) << "page " << page << "'s pixels differ";
            const std::string text = poppler(PDFTOTEXT, {"-f", p, "-l", p, "h.pdf", "-"});
            EXPECT_NE(text.find(" - page " + p + " of " + std::to_string(pages.size())), std::string::npos) << text;
        }
    }
}

TEST_F(PdfExportTest, BadPdfArgumentsExitTwoNamingTheArgument)
{
    const std::vector<bad_arguments> cases = {
        {{"--pdf"}, "'--pdf'"},
        {{"--pdf", ""}, "'--pdf'"},
        {{"--pdf", "h.pdf", "--page", "9"}, "'9'"},
    };
    expect_bad_arguments(tool, dir, cases);
}

// Each fails for root too; the last fails part way through the writing (the
// file size limit), where an older file under the name must survive.
TEST_F(PdfExportTest, UnwritablePathExitsOneWithTheReasonLeavingNothing)
{
    std::ofstream(dir + "/plain") << "a plain file";
    std::ofstream(dir + "/old.pdf") << "older handout";
    fs::create_directory(dir + "/folder");
    const std::vector<std::string> before = files();
    const struct {
        std::string path, reason;
        long file_size_limit;
    } cases[] = {
        {dir + "/missing/h.pdf", "No such file or directory", 0},
        {dir + "/plain/h.pdf", "Not a directory", 0},
        {dir + "/folder", "Is a directory", 0},
        {dir + "/old.pdf", "File too large", 4096},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const program_result run = run_program(tool, {"--pdf", c.path}, dir, c.file_size_limit);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.path + ": " + c.reason), std::string::npos) << run.err;
        EXPECT_EQ(files(), before);
        EXPECT_TRUE(file_names(dir + "/folder").empty());
        EXPECT_EQ(read_text(dir + "/plain"), "a plain file");
        EXPECT_EQ(read_text(dir + "/old.pdf"), "older handout");
    }
}

// --shapes x.pdf is a PDF: one page, titled, each shape's name and its
// n!/|Aut| as text, and one crisp 50 x 50 image a shape holding exactly its
// first tree's cell.
TEST_F(PdfExportTest, ShapesPictureAsPdf)
{
    const int n = 7;
    const program_result run = run_program(tool, {"--vertices", std::to_string(n), "--shapes", "x.pdf"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto info = pdf_info(poppler(PDFINFO, {"x.pdf"}));
    EXPECT_EQ(info.at("Pages"), "1");
    EXPECT_EQ(info.at("Title"), gallery_title(n) + ", one of each shape");
    const std::string text = poppler(PDFTOTEXT, {"x.pdf", "-"});
    for (int shape = 0; shape < shape_count(n); ++shape) {
        EXPECT_NE(text.find(shape_name(n, shape)), std::string::npos) << shape_name(n, shape);
        const std::string count = std::to_string(trees_of_shape(n, shape)) + " = 5040/" +
                                  std::to_string(shape_automorphisms(n, shape));
        EXPECT_NE(text.find(count), std::string::npos) << count;
    }
    const std::vector<std::string> images = image_list(poppler(PDFIMAGES, {"-list", "x.pdf"}));
    EXPECT_EQ(images, std::vector<std::string>(shape_count(n), "1 image 50x50 rgb interpolate=no"));
    poppler(PDFIMAGES, {"-png", "x.pdf", "cell"});
    for (int shape = 0; shape < shape_count(n); ++shape) {
        const rgb_picture got = read_png(dir + "/cell-" + three_digits(shape) + ".png");
        ASSERT_EQ(got.error, "");
        ASSERT_EQ(got.width, cell_size);
        const cell c = tree_cell(first_tree_of_shape(n, shape));
        ASSERT_TRUE(draw_page(n, c.page));
        int wrong = 0;
        for (int y = 0; y < cell_size; ++y)
            for (int x = 0; x < cell_size; ++x) {
                Uint8 rgb[3];
                SDL_GetRGB(get_pixel(c.x - 25 + x, c.y - 25 + y), screen->format, &rgb[0], &rgb[1], &rgb[2]);
                wrong += !std::equal(rgb, rgb + 3, &got.pixels[(static_cast<size_t>(y) * cell_size + x) * 3]);
            }
        EXPECT_EQ(wrong, 0) << shape_name(n, shape);
    }
}

// One shape's handout: its own pages, titles and pixels, the first cell of
// each page holding the next path in index order.
TEST_F(PdfExportTest, OneShapesHandout)
{
    const program_result run = run_program(tool, {"--shape", "path", "--pdf", "paths.pdf"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto info = pdf_info(poppler(PDFINFO, {"paths.pdf"}));
    EXPECT_EQ(info.at("Pages"), "3");
    EXPECT_EQ(info.at("Title"), "Labelled paths on six vertices");
    const std::string text = poppler(PDFTOTEXT, {"paths.pdf", "-"});
    for (const char *title : {"Labelled paths on six vertices - page 1 of 3", "Labelled paths on six vertices - page 3 of 3"})
        EXPECT_NE(text.find(title), std::string::npos) << title;
    EXPECT_EQ(image_list(poppler(PDFIMAGES, {"-list", "paths.pdf"})), crisp_images({1, 2, 3}));
    poppler(PDFIMAGES, {"-png", "paths.pdf", "image"});
    std::vector<int> paths;
    for (int index = 0; index < tree_count(6); ++index)
        if (shape_of_tree(6, index) == 0)
            paths.push_back(index);
    ASSERT_EQ(paths.size(), 360u);
    for (int page = 1; page <= 3; ++page)
        expect_chosen_page(read_png(dir + "/image-" + three_digits(page - 1) + ".png"), 6, paths, page);
}

} // namespace
