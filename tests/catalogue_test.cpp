// The catalogue and the shapes picture, as the export tool writes them: the
// CSV read back and checked against the trees worked out here by other means,
// and against the pages the gallery draws.
#include "canvas.h"
#include "drawing/colours.h"
#include "drawing/figure.h"
#include "drawing/page.h"
#include "export_folder.h"
#include "pictures/shapes.h"
#include "shapes/layout.h"
#include "png_read.h"
#include "run_program.h"
#include "shapes/shapes.h"
#include "trees/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string tool = EXPORT_TOOL;

// The header the catalogue must open with; the tests find a column by its name in it.
const char header[] = "index,pruefer,edges,leaves,colour,degrees,shape,page,row,column,x,y";

const std::vector<std::string> &column_names()
{
    static const std::vector<std::string> names = split(header, ',');
    return names;
}

// A column's place in a row.
size_t column_of(const char *name)
{
    const auto at = std::find(column_names().begin(), column_names().end(), name);
    EXPECT_NE(at, column_names().end()) << name;
    return static_cast<size_t>(at - column_names().begin());
}

using row_fields = std::vector<std::string>;

// The edges of a row as (a, b) pairs, from "1-3 2-3 ...".
std::vector<std::pair<int, int>> edges_of(const std::string &field)
{
    std::vector<std::pair<int, int>> edges;
    for (const std::string &pair : split(field, ' ')) {
        int a = 0, b = 0;
        char dash = 0;
        std::istringstream in(pair);
        in >> a >> dash >> b;
        edges.push_back({a, b});
    }
    return edges;
}

// The smallest relabelling of the edge set over all 720 orderings of the
// labels: two trees are isomorphic exactly when these are equal.
std::array<std::pair<int, int>, 5> canonical_form(const std::vector<std::pair<int, int>> &edges)
{
    std::array<int, 7> label = {0, 1, 2, 3, 4, 5, 6};
    std::array<std::pair<int, int>, 5> best{}, relabelled{};
    bool first = true;
    do {
        for (size_t k = 0; k < 5; ++k) {
            const int a = label[edges[k].first], b = label[edges[k].second];
            relabelled[k] = {std::min(a, b), std::max(a, b)};
        }
        std::sort(relabelled.begin(), relabelled.end());
        if (first || relabelled < best)
            best = relabelled;
        first = false;
    } while (std::next_permutation(label.begin() + 1, label.end()));
    return best;
}

class CatalogueTest : public ExportFolderTest {
protected:
    CatalogueTest() : ExportFolderTest("catalogue_test") {}

    // The tool's catalogue, written once for all the tests that only read it.
    static std::string text;
    static std::vector<row_fields> rows;

    static void SetUpTestSuite()
    {
        char name[] = "/tmp/catalogue_test.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        const program_result run = run_program(tool, {"--catalogue", "trees.csv"}, name);
        ASSERT_EQ(run.status, 0) << run.err;
        text = read_text(std::string(name) + "/trees.csv");
        fs::remove_all(name);
        const std::vector<std::string> lines = split(text, '\n');
        ASSERT_FALSE(lines.empty());
        ASSERT_EQ(lines[0], header);
        ASSERT_EQ(lines.back(), "") << "the last line ends in LF";
        for (size_t k = 1; k + 1 < lines.size(); ++k)
            rows.push_back(split(lines[k], ','));
    }

    void SetUp() override
    {
        ASSERT_EQ(rows.size(), static_cast<size_t>(tree_total));
        ExportFolderTest::SetUp();
    }
};

std::string CatalogueTest::text;
std::vector<row_fields> CatalogueTest::rows;

// The guide and the man page list the catalogue's columns in prose; each
// column of the header the tool writes is named in both, so that a column
// added to the table cannot go undocumented.
TEST_F(CatalogueTest, TheGuideAndTheManPageNameEveryColumn)
{
    const std::string guide = read_text(GUIDE_FILE), man = read_text(MAN_FILE);
    const size_t list = guide.find("Each row gives the tree's");
    ASSERT_NE(list, std::string::npos);
    const std::string guide_list = guide.substr(list, guide.find("\n\n", list) - list);
    // The man page's --catalogue entry, each column an .I or .IR word.
    const size_t entry = man.find(".BI \\-\\-catalogue");
    ASSERT_NE(entry, std::string::npos);
    std::istringstream lines(man.substr(entry, man.find(".TP", entry) - entry));
    std::set<std::string> man_words;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string macro, word;
        if (words >> macro >> word && (macro == ".I" || macro == ".IR"))
            man_words.insert(word.substr(0, word.find(',')));
    }
    for (const std::string &name : split(text.substr(0, text.find('\n')), ',')) {
        EXPECT_NE(guide_list.find("`" + name + "`"), std::string::npos) << name << " in the guide";
        EXPECT_EQ(man_words.count(name), 1u) << name << " in the man page";
    }
}

// One of each shape (0 and 1295 are stars, 525 a double star), worked out by
// hand from the Pruefer sequences.
TEST_F(CatalogueTest, KnownTreesFieldByField)
{
    const row_fields known[] = {
        {"0", "1 1 1 1", "2-1 3-1 4-1 5-1 1-6", "5", "green", "5 1 1 1 1 1", "star", "1", "1", "1", "25", "25"},
        {"1", "1 1 1 2", "3-1 4-1 5-1 1-2 2-6", "4", "cyan", "4 2 1 1 1 1", "spider 2-1-1-1", "1", "1", "2", "75",
         "25"},
        {"7", "1 1 2 2", "3-1 4-1 1-2 5-2 2-6", "4", "cyan", "3 3 1 1 1 1", "double star", "1", "1", "8", "375",
         "25"},
        {"8", "1 1 2 3", "4-1 5-1 1-2 2-3 3-6", "3", "red", "3 2 2 1 1 1", "spider 3-1-1", "1", "1", "9", "425",
         "25"},
        {"38", "1 2 1 3", "4-1 5-2 2-1 1-3 3-6", "3", "red", "3 2 2 1 1 1", "spider 2-2-1", "1", "3", "9", "425",
         "125"},
        {"51", "1 2 3 4", "5-1 1-2 2-3 3-4 4-6", "2", "violet", "2 2 2 2 1 1", "path", "1", "4", "7", "325", "175"},
        {"525", "3 3 4 4", "1-3 2-3 3-4 5-4 4-6", "4", "cyan", "1 1 3 3 1 1", "double star", "4", "3", "1", "25",
         "125"},
        {"1295", "6 6 6 6", "1-6 2-6 3-6 4-6 5-6", "5", "green", "1 1 1 1 1 5", "star", "8", "10", "6", "275",
         "475"},
    };
    for (const row_fields &expected : known) {
        const row_fields &got = rows.at(std::stoul(expected[column_of("index")]));
        ASSERT_EQ(got.size(), column_names().size()) << "index " << expected[column_of("index")];
        for (size_t k = 0; k < column_names().size(); ++k)
            EXPECT_EQ(got[k], expected[k]) << "index " << expected[column_of("index")] << ", column " << column_names()[k];
    }
}

// Each labelled tree once, in index order, and the shape column naming the
// isomorphism classes: one name per class, six classes.
TEST_F(CatalogueTest, EveryTreeOnceInSixShapes)
{
    std::set<std::set<std::pair<int, int>>> edge_sets;
    std::map<std::string, std::array<std::pair<int, int>, 5>> form_of_shape;
    std::map<std::array<std::pair<int, int>, 5>, std::string> shape_of_form;
    std::map<std::string, int> count, first;
    for (int index = 0; index < tree_total; ++index) {
        const row_fields &row = rows[index];
        ASSERT_EQ(row.size(), column_names().size()) << "index " << index;
        ASSERT_EQ(row[column_of("index")], std::to_string(index));
        const std::vector<std::pair<int, int>> edges = edges_of(row[column_of("edges")]);
        ASSERT_EQ(edges.size(), 5u) << "index " << index;
        std::set<std::pair<int, int>> unordered;
        for (const auto &e : edges) {
            ASSERT_TRUE(e.first >= 1 && e.first <= 6 && e.second >= 1 && e.second <= 6) << "index " << index;
            unordered.insert({std::min(e.first, e.second), std::max(e.first, e.second)});
        }
        edge_sets.insert(unordered);

        const std::string &shape = row[column_of("shape")];
        const auto form = canonical_form(edges);
        const auto known_form = form_of_shape.emplace(shape, form).first->second;
        const auto known_shape = shape_of_form.emplace(form, shape).first->second;
        EXPECT_EQ(known_form, form) << "index " << index << " is not isomorphic to the first " << shape;
        EXPECT_EQ(known_shape, shape) << "index " << index << " is isomorphic to a " << known_shape;
        if (count[shape]++ == 0)
            first[shape] = index;
    }
    EXPECT_EQ(edge_sets.size(), static_cast<size_t>(tree_total));
    EXPECT_EQ(count, (std::map<std::string, int>{{"path", 360},
                                                 {"star", 6},
                                                 {"double star", 90},
                                                 {"spider 2-1-1-1", 120},
                                                 {"spider 3-1-1", 360},
                                                 {"spider 2-2-1", 360}}));
    EXPECT_EQ(first, (std::map<std::string, int>{{"path", 51},
                                                 {"star", 0},
                                                 {"double star", 7},
                                                 {"spider 2-1-1-1", 1},
                                                 {"spider 3-1-1", 8},
                                                 {"spider 2-2-1", 38}}));
}

// Each page rebuilt from the catalogue alone, every tree's figure at its
// row's x and y, is the page the gallery draws; and x, y is the centre of
// the row's row and column.
TEST_F(CatalogueTest, EachRowIsWhereTheGalleryDrawsItsFigure)
{
    std::set<std::array<int, 3>> places;
    for (int page = 1; page <= page_total; ++page) {
        ASSERT_TRUE(draw_page(page));
        const std::vector<Uint32> drawn(static_cast<Uint32 *>(screen->pixels),
                                        static_cast<Uint32 *>(screen->pixels) + screen_width * screen_height);
        SDL_FillRect(screen, nullptr, white);
        int figures = 0;
        for (const row_fields &row : rows) {
            if (std::stoi(row[column_of("page")]) != page)
                continue;
            ++figures;
            const int index = std::stoi(row[column_of("index")]), x = std::stoi(row[column_of("x")]), y = std::stoi(row[column_of("y")]);
            const int r = std::stoi(row[column_of("row")]), c = std::stoi(row[column_of("column")]);
            EXPECT_TRUE(r >= 1 && r <= page_rows && c >= 1 && c <= page_columns) << "index " << index;
            EXPECT_EQ(x, 25 + 50 * (c - 1)) << "index " << index;
            EXPECT_EQ(y, 25 + 50 * (r - 1)) << "index " << index;
            places.insert({page, r, c});
            draw_tree_figure(index, x, y);
        }
        EXPECT_EQ(figures, page < page_total ? 165 : 141) << "page " << page;
        const std::vector<Uint32> rebuilt(static_cast<Uint32 *>(screen->pixels),
                                          static_cast<Uint32 *>(screen->pixels) + screen_width * screen_height);
        EXPECT_TRUE(rebuilt == drawn) << "page " << page << " differs from its catalogue rows";
    }
    EXPECT_EQ(places.size(), static_cast<size_t>(tree_total));
}

TEST_F(CatalogueTest, DashWritesTheSameCatalogueToStandardOutput)
{
    const program_result run = run_program(tool, {"--catalogue", "-"}, dir);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == text) << "standard output differs from the file";
    EXPECT_TRUE(files().empty());
}

// The catalogue and the shapes picture come alone unless a page option asks
// for pages as well.
// --pdf, --catalogue, --shapes and --icon each ask for their own file; PNG pages come
// with them only when --out, --scale or --dpi asks for them, and --page narrows both
// the PNG pages and the PDF. --dpi, like --scale, only concerns PNG pages.
TEST_F(CatalogueTest, PngPagesOnlyWithAPngOption)
{
    std::vector<std::string> all_pages;
    for (int page = 1; page <= page_total; ++page)
        all_pages.push_back("page-" + std::to_string(page) + ".png");
    std::vector<std::string> all_and_csv = all_pages;
    all_and_csv.push_back("t.csv");
    std::vector<std::string> pdf_and_all = {"h.pdf"};
    pdf_and_all.insert(pdf_and_all.end(), all_pages.begin(), all_pages.end());
    const std::vector<written_files> cases = {
        {{"--catalogue", "t.csv"}, {"t.csv"}},
        {{"--shapes", "s.png"}, {"s.png"}},
        {{"--shapes", "s.png", "--catalogue", "t.csv"}, {"s.png", "t.csv"}},
        {{"--catalogue", "t.csv", "--page", "3"}, {"t.csv"}},
        {{"--catalogue", "t.csv", "--page", "3", "--out", "."}, {"page-3.png", "t.csv"}},
        {{"--pdf", "h.pdf", "--catalogue", "t.csv", "--page", "3"}, {"h.pdf", "t.csv"}},
        {{"--pdf", "h.pdf", "--scale", "2", "--page", "5"}, {"h.pdf", "page-5.png"}},
        {{"--out", ".", "--pdf", "h.pdf"}, pdf_and_all},
        {{"--icon", "64", "icon.png", "--page", "2"}, {"icon.png"}},
        {{"--catalogue", "t.csv", "--dpi", "300", "--page", "6"}, {"page-6.png", "t.csv"}},
        {{"--scale", "2", "--page", "4", "--icon", "64", "icon.png"}, {"icon.png", "page-4.png"}},
        {{"--scale", "2", "--shapes", "s.png", "--page", "8"}, {"page-8.png", "s.png"}},
        {{"--catalogue", "t.csv", "--out", "."}, all_and_csv},
    };
    expect_written(tool, dir, cases);
}

TEST_F(CatalogueTest, BadFileNamesExitTwo)
{
    const std::vector<bad_arguments> cases = {
        {{"--catalogue"}, "'--catalogue'"},
        {{"--catalogue", ""}, "'--catalogue'"},
        {{"--shapes"}, "'--shapes'"},
        {{"--shapes", ""}, "'--shapes'"},
        // "-" is the shapes' PNG on standard output, but shares it with nothing;
        // another name without an ending names no format.
        {{"--shapes", "-", "--catalogue", "-"}, "'-'"},
        {{"--icon", "16", "-", "--shapes", "-"}, "'-'"},
        {{"--shapes", "/dev/stdout"}, "'/dev/stdout'"},
        {{"--pdf", "-", "--catalogue", "-"}, "'-'"},
        {{"--icon", "48", "-", "--catalogue", "-"}, "'-'"},
        {{"--pdf", "-", "--icon", "16", "-"}, "'-'"},
    };
    expect_bad_arguments(tool, dir, cases);
}

// The same one line and status as for a page; nothing is left behind, and a
// file that cannot be made stops the run before any page is written.
TEST_F(CatalogueTest, UnwritableFolderExitsOneWithTheReason)
{
    std::ofstream(dir + "/plain") << "a plain file";
    const struct {
        std::vector<std::string> args;
        std::string path, reason;
    } cases[] = {
        {{"--catalogue", "missing/t.csv"}, "missing/t.csv", "No such file or directory"},
        {{"--catalogue", "plain/t.csv", "--page", "1"}, "plain/t.csv", "Not a directory"},
        {{"--shapes", "missing/s.png"}, "missing/s.png", "No such file or directory"},
        {{"--catalogue", "t.csv", "--shapes", "plain/s.png", "--page", "2"}, "plain/s.png", "Not a directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const program_result run = run_program(tool, c.args, dir);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("tree-gallery-export: cannot write " + c.path + ": " + c.reason), std::string::npos)
            << run.err;
        // The catalogue of the last case is complete when the picture fails.
        std::vector<std::string> left = files();
        left.erase(std::remove(left.begin(), left.end(), "t.csv"), left.end());
        EXPECT_EQ(left, std::vector<std::string>{"plain"});
        EXPECT_EQ(read_text(dir + "/plain"), "a plain file");
    }
}

// A catalogue that cannot be written in full leaves the older file under the
// name and no temporary beside it.
TEST_F(CatalogueTest, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    std::ofstream(dir + "/t.csv") << "older catalogue";
    const program_result run = run_program(tool, {"--catalogue", "t.csv"}, dir, 4096);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("cannot write t.csv: File too large"), std::string::npos) << run.err;
    EXPECT_EQ(files(), std::vector<std::string>{"t.csv"});
    EXPECT_EQ(read_text(dir + "/t.csv"), "older catalogue");
}

// The colour at (x, y) of a decoded picture.
std::array<unsigned char, 3> rgb_at(const rgb_picture &picture, int x, int y)
{
    const unsigned char *p = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 3];
    return {p[0], p[1], p[2]};
}

// For every number of vertices: a tile for each shape in table order, its
// first tree's figure exactly as its cell on its page (each pixel a 2 x 2
// block); a dark dot at each vertex of the shape's layout and grey along
// each of its edges; everywhere else only greys on white, some of them dark
// (the names and counts), and white past the last tile.
TEST_F(CatalogueTest, ShapesPictureShowsEachShapeAndItsFirstTreeAsOnItsPage)
{
    for (int n = min_vertices; n <= max_vertices; ++n) {
        SCOPED_TRACE(std::to_string(n) + " vertices");
        const program_result run = run_program(tool, {"--vertices", std::to_string(n), "--shapes", "s.png"}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const rgb_picture got = read_png(dir + "/s.png");
        ASSERT_EQ(got.error, "");
        EXPECT_TRUE(got.stored_as_palette);
        const int shapes = shape_count(n), columns = shapes_columns(shapes);
        ASSERT_EQ(got.width, columns * shape_tile_width);
        ASSERT_EQ(got.height, (shapes + columns - 1) / columns * shape_tile_height);
        std::vector<int> owner(static_cast<size_t>(got.width) * got.height, -1);   // shape of a figure pixel
        for (int shape = 0; shape < shapes; ++shape) {
            const int index = first_tree_of_shape(n, shape);
            const cell c = tree_cell(index);
            ASSERT_TRUE(draw_page(n, c.page));
            const int left = shape_figure_left(shapes, shape), top = shape_figure_top(shapes, shape);
            int wrong = 0;
            for (int y = 0; y < shape_figure_size; ++y)
                for (int x = 0; x < shape_figure_size; ++x) {
                    std::array<unsigned char, 3> want;
                    SDL_GetRGB(get_pixel(c.x - 25 + x / shapes_scale, c.y - 25 + y / shapes_scale), screen->format,
                               &want[0], &want[1], &want[2]);
                    wrong += rgb_at(got, left + x, top + y) != want;
                    owner[static_cast<size_t>(top + y) * got.width + left + x] = shape;
                }
            EXPECT_EQ(wrong, 0) << shape_name(n, shape) << " (tree " << index << ") differs from its cell on page "
                                << c.page;

            // The drawing: its dots and edges where the layout puts them.
            const shape_layout l = shape_layout_of(n, shape);
            double unit, x0, y0;
            shape_drawing_place(n, shape, unit, x0, y0);
            for (int v = 1; v <= n; ++v) {
                const int x = static_cast<int>(std::lround(x0 + unit * l.x[v]));
                const int y = static_cast<int>(std::lround(y0 + unit * l.y[v]));
                ASSERT_TRUE(x >= 0 && x < got.width && y >= 0 && y < got.height);
                EXPECT_LT(rgb_at(got, x, y)[0], 60) << shape_name(n, shape) << ": no dot for vertex " << v;
            }
            for (int e = 0; e < n - 1; ++e) {
                const int a = l.edges[e].from, b = l.edges[e].to;
                const int x = static_cast<int>(std::lround(x0 + unit * (l.x[a] + l.x[b]) / 2));
                const int y = static_cast<int>(std::lround(y0 + unit * (l.y[a] + l.y[b]) / 2));
                EXPECT_LT(rgb_at(got, x, y)[0], 160) << shape_name(n, shape) << ": no edge " << a << "-" << b;
            }
        }
        int coloured = 0, dark_under = 0;
        for (int y = 0; y < got.height; ++y)
            for (int x = 0; x < got.width; ++x) {
                if (owner[static_cast<size_t>(y) * got.width + x] >= 0)
                    continue;
                const std::array<unsigned char, 3> p = rgb_at(got, x, y);
                coloured += p[0] != p[1] || p[1] != p[2];
                const int tile = y / shape_tile_height * columns + x / shape_tile_width;
                if (p[0] < 128) {
                    ASSERT_LT(tile, shapes) << "ink past the last tile at (" << x << ", " << y << ")";
                }
                dark_under += p[0] < 128;
            }
        EXPECT_EQ(coloured, 0) << "colours outside the figures";
        EXPECT_GT(dark_under, 300 * shapes) << "the drawings, names and counts";
    }
}

// The same picture as SVG and PDF by the name's ending, and any other ending
// refused before anything is written.
TEST_F(CatalogueTest, ShapesPictureFormatByItsName)
{
    for (const auto &[name, start] : std::vector<std::pair<std::string, std::string>>{
             {"s.svg", "<?xml"}, {"s.PDF", "%PDF-"}, {"s.png", "\x89PNG"}}) {
        const program_result run = run_program(tool, {"--vertices", "8", "--shapes", name}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string bytes = read_text(dir + "/" + name);
        EXPECT_EQ(bytes.substr(0, start.size()), start) << name;
    }
    for (const std::string name : {"s.bmp", "s", "s.png.txt"}) {
        const program_result run = run_program(tool, {"--shapes", name}, dir);
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
        EXPECT_NE(run.err.find("'" + name + "'"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir + "/" + name));
    }
}

} // namespace
