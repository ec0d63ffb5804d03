// The export tool's counts, its galleries of one shape or leaf count and
// its graph6 lines, run as a user runs them and read back: the report's
// pairs parsed from its text, the pages against figures drawn here at their
// new cells, the catalogue against the full one.
#include "canvas.h"
#include "catalogue/facts.h"
#include "counts/report.h"
#include "drawing/colours.h"
#include "drawing/page.h"
#include "export_folder.h"
#include "png_read.h"
#include "run_program.h"
#include "shapes/shapes.h"
#include "trees/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string tool = EXPORT_TOOL;

class ChoiceExportTest : public ExportFolderTest {
protected:
    ChoiceExportTest() : ExportFolderTest("choice_export_test") {}
};

// The relabelling "(1 4)(2 3)(5 6)" applied to the edges "5-1 1-2 2-3":
// whether every edge goes to one of the edges.
bool keeps_edges(int n, const std::string &cycles, const std::string &edges)
{
    std::vector<int> image(n + 1);
    for (int v = 0; v <= n; ++v)
        image[v] = v;
    std::vector<int> cycle;
    for (size_t at = 0; at < cycles.size(); ++at) {
        if (std::isdigit(static_cast<unsigned char>(cycles[at]))) {
            size_t end = at;
            cycle.push_back(std::stoi(cycles.substr(at), &end));
            at += end - 1;
        } else if (cycles[at] == ')') {
            for (size_t k = 0; k < cycle.size(); ++k)
                image[cycle[k]] = cycle[(k + 1) % cycle.size()];
            cycle.clear();
        }
    }
    std::set<std::pair<int, int>> joined;
    std::vector<std::pair<int, int>> list;
    std::istringstream in(edges);
    for (std::string e; in >> e;) {
        const int a = std::stoi(e), b = std::stoi(e.substr(e.find('-') + 1));
        joined.insert({std::min(a, b), std::max(a, b)});
        list.push_back({a, b});
    }
    for (const auto &e : list)
        if (!joined.count({std::min(image[e.first], image[e.second]), std::max(image[e.first], image[e.second])}))
            return false;
    return list.size() == static_cast<size_t>(n - 1);
}

// Every n up to ten: status 0, and on each line that pairs numbers, the one
// counted (before "counted;") equals the formula's value (after the last
// "= "); as many such lines as leaf counts, shapes (the unlabelled trees'
// known numbers) and degrees, plus the total. Under each shape, its |Aut|
// is the one its formula divides by, and the relabelling shown keeps the
// edges of the tree it names.
TEST_F(ChoiceExportTest, CountsPairEqualNumbersForEveryN)
{
    const std::regex pair_line(R"(^\s*(.+): (\d+) counted; .* = (\d+)$)");
    const std::regex shape_line(R"(^  .+: \d+ counted; \d+/(\d+) = \d+$)");
    const std::regex symmetry_line(
        R"(^    \|Aut\| = (\d+) relabellings? keeps? tree \d+'s edges ([-0-9 ]+), (the identity alone|the identity and (.+)|among them (.+))$)");
    const int unlabelled[] = {0, 1, 1, 1, 2, 3, 6, 11, 23, 47, 106};
    for (int n = min_vertices; n <= max_counted_vertices; ++n) {
        SCOPED_TRACE(std::to_string(n) + " vertices");
        const program_result run = run_program(tool, {"--vertices", std::to_string(n), "--counts", "-"}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        int pairs = 0, symmetries = 0;
        long total = 0, by_shape = 0;
        std::string divisor;
        for (const std::string &line : lines_of(run.out)) {
            std::smatch m;
            if (std::regex_match(line, m, shape_line))
                divisor = m[1].str();
            if (std::regex_match(line, m, symmetry_line)) {
                ++symmetries;
                EXPECT_EQ(m[1].str(), divisor) << line;
                const std::string shown = m[4].matched ? m[4].str() : m[5].str();
                EXPECT_EQ(m[3].str() == "the identity alone", divisor == "1") << line;
                if (!shown.empty()) {
                    EXPECT_TRUE(keeps_edges(n, shown, m[2].str())) << line;
                }
                continue;
            }
            if (!std::regex_match(line, m, pair_line))
                continue;
            ++pairs;
            EXPECT_EQ(m[2].str(), m[3].str()) << line;
            if (m[1].str() == "trees")
                total = std::stol(m[2].str());
            else if (line.find("leaves:") == std::string::npos && line.find("d = ") == std::string::npos)
                by_shape += std::stol(m[2].str());
        }
        EXPECT_EQ(pairs, 1 + std::max(1, n - 2) + unlabelled[n] + (n - 1)) << run.out;
        EXPECT_EQ(symmetries, unlabelled[n]);
        EXPECT_EQ(total, tree_count(n));
        EXPECT_EQ(by_shape, tree_count(n));
        // The same text into a file.
        const program_result to_file = run_program(tool, {"--vertices", std::to_string(n), "--counts", "c.txt"}, dir);
        ASSERT_EQ(to_file.status, 0) << to_file.err;
        EXPECT_EQ(read_text(dir + "/c.txt"), run.out);
    }
}

std::string png_title(const std::string &path)
{
    for (const png_chunk &chunk : read_png_chunks(path))
        if (chunk.type == "tEXt" && std::string(chunk.data.begin(), chunk.data.begin() + 6) == std::string("Title\0", 6))
            return std::string(chunk.data.begin() + 6, chunk.data.end());
    return "";
}

// The trees of a shape or leaf count, found here from each tree's facts.
std::vector<int> trees_where(int n, int shape, int leaves)
{
    std::vector<int> out;
    for (int index = 0; index < tree_count(n); ++index) {
        const tree_facts facts = facts_of(n, index);
        if ((shape < 0 || facts.shape == shape) && (leaves == 0 || facts.decoded.leaf_count == leaves))
            out.push_back(index);
    }
    return out;
}

// The 360 paths on three pages, the six stars on one and two vertices' one
// tree alone, titled to say so, each figure exactly as the gallery draws a
// tree at that cell; the pages
// of seven vertices' spiders 3-2-1 are numbered to their own count.
TEST_F(ChoiceExportTest, GalleriesOfOneShapeOrLeafCount)
{
    const struct {
        int n;
        std::vector<std::string> choice;
        int shape, leaves;
        std::vector<std::string> files;
        std::string title;   // of page 1
    } cases[] = {
        {6, {"--shape", "path"}, 0, 0, {"page-1.png", "page-2.png", "page-3.png"},
         "Labelled paths on six vertices - page 1 of 3"},
        {6, {"--leaves", "5"}, -1, 5, {"page-1.png"}, "Labelled trees with five leaves on six vertices - page 1 of 1"},
        {2, {"--leaves", "2"}, -1, 2, {"page-1.png"}, "Labelled trees with two leaves on two vertices - page 1 of 1"},
        {6, {"--shape", "spider 3-1-1", "--leaves", "3"}, 4, 3, {"page-1.png", "page-2.png", "page-3.png"},
         "Labelled spiders 3-1-1 with three leaves on six vertices - page 1 of 3"},
        {7, {"--shape=double star 3-4"}, 2, 0, {"page-1.png", "page-2.png", "page-3.png"},
         "Labelled double stars 3-4 on seven vertices - page 1 of 3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<std::string> args = {"--vertices", std::to_string(c.n), "--out", "d"};
        args.insert(args.end(), c.choice.begin(), c.choice.end());
        fs::create_directory(dir + "/d");
        const program_result run = run_program(tool, args, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> written;
        for (const auto &entry : fs::directory_iterator(dir + "/d"))
            written.push_back(entry.path().filename());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, c.files);
        const std::vector<int> trees = trees_where(c.n, c.shape, c.leaves);
        ASSERT_EQ(chosen_page_count(static_cast<int>(trees.size())), static_cast<int>(c.files.size()));
        EXPECT_EQ(png_title(dir + "/d/page-1.png"), c.title);
        for (size_t page = 1; page <= c.files.size(); ++page)
            expect_chosen_page(read_png(dir + "/d/" + c.files[page - 1]), c.n, trees, static_cast<int>(page));
        fs::remove_all(dir + "/d");
    }
    // Spiders 3-2-1 on seven vertices: 5040 of them on 31 pages, page-01 .. page-31.
    fs::create_directory(dir + "/d");
    const program_result run =
        run_program(tool, {"--vertices", "7", "--shape", "spider 3-2-1", "--out", "d", "--page", "31"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<int> spiders = trees_where(7, 7, 0);
    ASSERT_EQ(spiders.size(), 5040u);
    expect_chosen_page(read_png(dir + "/d/page-31.png"), 7, spiders, 31);
    EXPECT_EQ(png_title(dir + "/d/page-31.png"), "Labelled spiders 3-2-1 on seven vertices - page 31 of 31");
}

// The catalogue restricted: exactly the full catalogue's rows of that
// shape (or leaf count), in order, under the same header; so a row's page,
// row and column stay the tree's place in the whole gallery.
TEST_F(ChoiceExportTest, CatalogueOfOneShapeIsThatShapesRows)
{
    const program_result full = run_program(tool, {"--vertices", "8", "--catalogue", "-"}, dir);
    ASSERT_EQ(full.status, 0);
    const std::vector<std::string> rows = lines_of(full.out);
    for (const std::string name : {"spider 2-2-2-1", "tree ((((()())(()))))", "path", "star"}) {
        SCOPED_TRACE(name);
        const program_result run = run_program(tool, {"--vertices", "8", "--shape", name, "--catalogue", "-"}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> want = {rows[0]};
        for (size_t k = 1; k < rows.size(); ++k)
            if (rows[k].find("," + name + ",") != std::string::npos)
                want.push_back(rows[k]);
        EXPECT_EQ(lines_of(run.out), want);
        EXPECT_EQ(want.size() - 1, static_cast<size_t>(trees_of_shape(8, shape_of_tree(8, std::stoi(want[1])))));
    }
    const program_result stars = run_program(tool, {"--vertices", "8", "--leaves", "7", "--catalogue", "-"}, dir);
    ASSERT_EQ(stars.status, 0) << stars.err;
    EXPECT_EQ(lines_of(stars.out).size(), 9u);   // the header and the eight stars
}

// --leaves K: exactly the full catalogue's rows of K leaves, in order (four
// leaves are not the stars' five too), down to two vertices' one tree; and
// --ranges offers the leaf counts there are: 2..n-1, and 2..2 on two.
TEST_F(ChoiceExportTest, LeavesChooseThatLeafCountAlone)
{
    const struct {
        int n, leaves;
        size_t rows;
    } cases[] = {{6, 4, 210}, {6, 2, 360}, {6, 5, 6}, {2, 2, 1}, {3, 2, 3}, {7, 6, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " vertices, " + std::to_string(c.leaves) + " leaves");
        const program_result full = run_program(tool, {"--vertices", std::to_string(c.n), "--catalogue", "-"}, dir);
        ASSERT_EQ(full.status, 0) << full.err;
        const std::vector<std::string> rows = lines_of(full.out);
        std::vector<std::string> want = {rows[0]};
        for (size_t k = 1; k < rows.size(); ++k)
            if (split(rows[k], ',').at(3) == std::to_string(c.leaves))
                want.push_back(rows[k]);
        EXPECT_EQ(want.size() - 1, c.rows);
        const program_result run = run_program(
            tool, {"--vertices", std::to_string(c.n), "--leaves", std::to_string(c.leaves), "--catalogue", "-"}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(lines_of(run.out), want);
    }
    for (int n = 2; n <= 8; ++n) {
        const program_result ranges = run_program(tool, {"--vertices", std::to_string(n), "--ranges"}, dir);
        ASSERT_EQ(ranges.status, 0) << ranges.err;
        const std::vector<std::string> lines = lines_of(ranges.out);
        const std::string leaves = "--leaves 2.." + std::to_string(n == 2 ? 2 : n - 1);
        EXPECT_NE(std::find(lines.begin(), lines.end(), leaves), lines.end()) << n << " vertices: " << ranges.out;
    }
}

// graph6 lines: one a tree of the choice, in index order.
TEST_F(ChoiceExportTest, Graph6LinesOfTheChoice)
{
    const program_result all = run_program(tool, {"--vertices", "6", "--graph6", "-"}, dir);
    ASSERT_EQ(all.status, 0) << all.err;
    const std::vector<std::string> lines = lines_of(all.out);
    ASSERT_EQ(lines.size(), 1296u);
    const program_result paths = run_program(tool, {"--shape", "path", "--graph6", "g.g6"}, dir);
    ASSERT_EQ(paths.status, 0) << paths.err;
    std::vector<std::string> want;
    for (const int index : trees_where(6, 0, 0))
        want.push_back(lines[index]);
    EXPECT_EQ(lines_of(read_text(dir + "/g.g6")), want);
}

// Bad choices: one line naming what there is, status 2, nothing written.
TEST_F(ChoiceExportTest, BadChoicesAreRefusedAndNothingWritten)
{
    expect_bad_arguments(tool, dir,
                         {
                             {{"--shape", "spider", "--out", "."}, "'spider'"},
                             {{"--shape", "", "--catalogue", "c.csv"}, "''"},
                             {{"--vertices", "5", "--shape", "double star", "--graph6", "g.g6"}, "'double star'"},
                             {{"--leaves", "6", "--out", "."}, "'6'"},
                             {{"--leaves", "1", "--catalogue", "c.csv"}, "'1'"},
                             {{"--leaves", "x3", "--counts", "c.txt"}, "'x3'"},
                             {{"--vertices", "2", "--leaves", "3", "--pdf", "p.pdf"}, "'3'"},
                             {{"--shape", "path", "--leaves", "3", "--out", "."}, "--leaves 3"},
                             {{"--counts"}, "'--counts'"},
                             {{"--graph6", ""}, "'--graph6'"},
                             {{"--counts", "-", "--catalogue", "-"}, "'-'"},
                         });
    // What there is, in the message.
    const program_result shape = run_program(tool, {"--vertices", "5", "--shape", "spider"}, dir);
    EXPECT_NE(shape.err.find("path, star, spider 2-1-1"), std::string::npos) << shape.err;
    const program_result leaves = run_program(tool, {"--leaves", "6"}, dir);
    EXPECT_NE(leaves.err.find("2..5"), std::string::npos) << leaves.err;
}

} // namespace
