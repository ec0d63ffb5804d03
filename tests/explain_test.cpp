// One tree explained step by step, as the export tool writes it: the text
// against the catalogue and the smallest-leaf rule, the pictures decoded and
// looked at panel by panel, and every kind of input it must refuse.
#include "catalogue/catalogue.h"
#include "drawing/colours.h"
#include "drawing/figure.h"
#include "export_folder.h"
#include "pictures/explanation.h"
#include "pictures/handout.h"
#include "pictures/key.h"
#include "png_read.h"
#include "raster/raster.h"
#include "run_program.h"
#include "trees/grid.h"
#include "trees/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

const std::string tool = EXPORT_TOOL;

std::vector<int> numbers_of(const std::string &text)
{
    std::vector<int> numbers;
    std::istringstream in(text);
    for (int v; in >> v;)
        numbers.push_back(v);
    return numbers;
}

// The catalogue's rows for trees on n vertices, by index, each as its
// fields by column name; made by the catalogue's own code once per n.
using fields = std::map<std::string, std::string>;

const std::vector<fields> &catalogue(int n)
{
    static std::map<int, std::vector<fields>> by_n;
    static std::mutex lock;
    const std::lock_guard<std::mutex> hold(lock);
    std::vector<fields> &rows = by_n[n];
    if (!rows.empty())
        return rows;
    const std::vector<std::string> lines = lines_of(catalogue_text(n));
    if (lines.empty())
        return rows;
    const std::vector<std::string> names = split(lines[0], ',');
    for (size_t k = 1; k < lines.size(); ++k) {
        std::vector<std::string> values = split(lines[k], ',');
        values.resize(names.size());   // getline drops an empty last field
        fields row;
        for (size_t c = 0; c < names.size(); ++c)
            row[names[c]] = values[c];
        rows.push_back(row);
    }
    EXPECT_EQ(rows.size(), static_cast<size_t>(tree_count(n)));
    return rows;
}

// The text's step lines, in order, the line of the index's digits, and its
// other "name: value" lines.
struct explanation_text {
    std::vector<std::string> steps;   // what follows "step K: "
    std::string digits;               // what follows "digits: "
    fields facts;
    std::string error;                // empty when every line has one of the two forms
};

explanation_text read_explanation(const std::string &text)
{
    explanation_text read;
    for (const std::string &line : lines_of(text)) {
        const std::string step = "step " + std::to_string(read.steps.size() + 1) + ": ";
        const size_t colon = line.find(": ");
        if (line.rfind(step, 0) == 0 && read.facts.empty() && read.digits.empty())
            read.steps.push_back(line.substr(step.size()));
        else if (line.rfind("digits: ", 0) == 0 && read.facts.empty())
            read.digits = line.substr(8);
        else if (colon != std::string::npos && colon > 0)
            read.facts[line.substr(0, colon)] = line.substr(colon + 2);
        else if (read.error.empty())
            read.error = "unexpected line: [" + line + "]";
    }
    if (text.empty() || text.back() != '\n')
        read.error = "the text does not end in a line break";
    return read;
}

class ExplainTest : public ExportFolderTest {
protected:
    ExplainTest() : ExportFolderTest("explain_test") {}
};

// The worked example, as a reader would work it by hand.
TEST_F(ExplainTest, WorkedExampleBothWays)
{
    const std::string facts = "index: 525\n"
                              "pruefer: 3 3 4 4\n"
                              "edges: 1-3 2-3 3-4 5-4 4-6\n"
                              "leaves: 4\n"
                              "colour: cyan\n"
                              "degrees: 1 1 3 3 1 1\n"
                              "shape: double star\n"
                              "page: 4\n"
                              "row: 3\n"
                              "column: 1\n"
                              "x: 25\n"
                              "y: 125\n";
    const struct {
        std::vector<std::string> args;
        std::string text;
    } cases[] = {
        {{"--explain", "3,3,4,4", "-"},
         "step 1: 1 is the smallest leaf not in 3 3 4 4; join 1-3\n"
         "step 2: 2 is the smallest leaf not in 3 4 4; join 2-3\n"
         "step 3: 3 is the smallest leaf not in 4 4; join 3-4\n"
         "step 4: 5 is the smallest leaf not in 4; join 5-4\n"
         "step 5: 4 and 6 are left; join 4-6\n"
         "digits: 525 = 2233 in base 6; each digit + 1: 3 3 4 4\n" +
             facts},
        {{"--explain-edges", "4-6, 5-4, 4-3, 3-2, 1-3", "-"},
         "step 1: remove 1, the smallest leaf; write down its neighbour 3\n"
         "step 2: remove 2, the smallest leaf; write down its neighbour 3\n"
         "step 3: remove 3, the smallest leaf; write down its neighbour 4\n"
         "step 4: remove 5, the smallest leaf; write down its neighbour 4\n"
         "step 5: 4 and 6 are left; the sequence is 3 3 4 4\n"
         "digits: 525 = 2233 in base 6; each digit + 1: 3 3 4 4\n" +
             facts},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(shown_arguments(c.args));
        const program_result run = run_program(tool, c.args, dir);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.text);
        EXPECT_TRUE(files().empty());
    }
}

// Sequences on 2 to 8 vertices, the decoding's own examples among them: the
// steps follow the smallest-leaf rule, join the catalogue's edges in the
// catalogue's order, and the fields are the catalogue's row for the index.
TEST_F(ExplainTest, DecodingStepsFollowTheRuleAndMatchTheCatalogue)
{
    const char *const sequences[] = {
        "",          "1",           "3",           "2,2",         "4 1",         "1,1,1,1",      "1,1,1,2",
        "3,3,4,4",   "6 6 6 6",     "5, 1, 5, 2",  "1,2,3",       "7,1,7,1,7",   "1 2 3 4 5",    "8,8,8,8,8,8",
        "7 1 7 1 7 1", "2,3,4,5,6,7", "1,1,1,1,1,1", "  2\t 1 ,3  ",
    };
    for (const char *typed : sequences) {
        SCOPED_TRACE(std::string("sequence [") + typed + "]");
        std::string spaced = typed;
        std::replace(spaced.begin(), spaced.end(), ',', ' ');
        const std::vector<int> seq = numbers_of(spaced);
        const int n = static_cast<int>(seq.size()) + 2;
        const program_result run = run_program(tool, {"--explain", typed, "-"}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const explanation_text read = read_explanation(run.out);
        ASSERT_EQ(read.error, "");
        ASSERT_EQ(read.steps.size(), static_cast<size_t>(n - 1));

        int index = 0;
        for (const int v : seq)
            index = index * n + v - 1;
        const fields &row = catalogue(n).at(index);
        EXPECT_EQ(read.facts, row);

        // Each step checked against the rule itself.
        std::set<int> removed;
        std::string joined;
        for (int k = 1; k < n - 1; ++k) {
            const std::string &step = read.steps[k - 1];
            int leaf = 0, from = 0, to = 0;
            const size_t not_in = step.find(" is the smallest leaf not in "), join = step.find("; join ");
            ASSERT_TRUE(not_in != std::string::npos && join != std::string::npos) << step;
            leaf = std::stoi(step.substr(0, not_in));
            const std::vector<int> rest = numbers_of(step.substr(not_in + 29, join - not_in - 29));
            ASSERT_EQ(sscanf(step.c_str() + join + 7, "%d-%d", &from, &to), 2) << step;
            EXPECT_EQ(rest, std::vector<int>(seq.begin() + k - 1, seq.end())) << step;
            for (int v = 1; v <= leaf; ++v) {
                const bool out = removed.count(v) || std::count(rest.begin(), rest.end(), v);
                EXPECT_EQ(out, v != leaf) << step << ": vertex " << v;
            }
            EXPECT_EQ(from, leaf) << step;
            EXPECT_EQ(to, seq[k - 1]) << step;
            removed.insert(leaf);
            joined += (k > 1 ? " " : "") + std::to_string(from) + "-" + std::to_string(to);
        }
        std::vector<int> left;
        for (int v = 1; v <= n; ++v)
            if (!removed.count(v))
                left.push_back(v);
        ASSERT_EQ(left.size(), 2u);
        const std::string last = std::to_string(left[0]) + "-" + std::to_string(left[1]);
        EXPECT_EQ(read.steps.back(),
                  std::to_string(left[0]) + " and " + std::to_string(left[1]) + " are left; join " + last);
        joined += (n > 2 ? " " : "") + last;
        EXPECT_EQ(joined, row.at("edges"));
    }
}

// The catalogue's edges as a person might type them: in a shuffled order,
// some turned round, separated by spaces or commas.
std::string typed_edges(const std::string &edges, unsigned &state)
{
    std::vector<std::string> list = split(edges, ' ');
    for (size_t k = list.size(); k > 1; --k) {
        state = state * 1103515245 + 12345;
        std::swap(list[k - 1], list[(state >> 8) % k]);
    }
    std::string typed;
    for (size_t k = 0; k < list.size(); ++k) {
        state = state * 1103515245 + 12345;
        std::string e = list[k];
        if ((state >> 16) & 1) {
            const size_t dash = e.find('-');
            e = e.substr(dash + 1) + (((state >> 17) & 1) ? " - " : "-") + e.substr(0, dash);
        }
        typed += (k == 0 ? "" : ((state >> 18) & 1) ? ", " : " ") + e;
    }
    return typed;
}

// Every catalogue row on 2 to 7 vertices, its edges typed anyhow, read and
// encoded by the tool's own code gives back its sequence.
TEST_F(ExplainTest, EncodingEveryTreeOnUpToSevenVerticesGivesBackItsSequence)
{
    unsigned state = 7;
    for (int n = 2; n <= 7; ++n)
        for (int index = 0; index < tree_count(n); ++index) {
            const fields &row = catalogue(n).at(index);
            const std::string typed = typed_edges(row.at("edges"), state);
            int read_n = 0;
            edge edges[max_vertices - 1];
            input_fault fault;
            ASSERT_TRUE(read_edges(typed, read_n, edges, fault)) << typed << ": " << fault.what;
            ASSERT_EQ(read_n, n) << typed;
            const pruefer_steps steps = encode_steps(n, edges);
            std::string sequence;
            for (int k = 1; k <= n - 2; ++k)
                sequence += (k > 1 ? " " : "") + std::to_string(steps.sequence[k]);
            ASSERT_EQ(sequence, row.at("pruefer")) << typed;
        }
}

// The same through the tool itself: every tree on up to six vertices and
// every seventh on seven (a run on seven costs the tool its table of
// shapes), the text's fields the catalogue's row; spread over a few threads.
TEST_F(ExplainTest, EncodingThroughTheToolGivesBackTheCatalogueRow)
{
    struct job {
        int n, index;
        std::string typed;
    };
    std::vector<job> jobs;
    unsigned state = 2024;
    for (int n = 2; n <= 7; ++n)
        for (int index = 0; index < tree_count(n); index += n == 7 ? 7 : 1)
            jobs.push_back({n, index, typed_edges(catalogue(n).at(index).at("edges"), state)});

    std::vector<std::string> failures;
    std::mutex lock;
    size_t next = 0;
    const auto work = [&] {
        for (;;) {
            size_t mine;
            {
                const std::lock_guard<std::mutex> hold(lock);
                if (next == jobs.size() || failures.size() >= 5)
                    return;
                mine = next++;
            }
            const job &j = jobs[mine];
            const program_result run = run_program(tool, {"--explain-edges", j.typed, "-"}, "/");
            const explanation_text read = read_explanation(run.out);
            const fields &row = catalogue(j.n).at(j.index);
            std::string wrong;
            if (run.status != 0 || !run.err.empty() || !read.error.empty())
                wrong = "status " + std::to_string(run.status) + ": " + run.err + read.error;
            else if (read.facts != row)
                wrong = "fields differ from the catalogue row, pruefer " + row.at("pruefer");
            else if (read.steps.size() != static_cast<size_t>(j.n - 1) ||
                     read.steps.back().find(j.n == 2 ? "the sequence is empty"
                                                     : "the sequence is " + row.at("pruefer")) == std::string::npos)
                wrong = "last step: " + (read.steps.empty() ? std::string() : read.steps.back());
            if (!wrong.empty()) {
                const std::lock_guard<std::mutex> hold(lock);
                failures.push_back("n = " + std::to_string(j.n) + ", index " + std::to_string(j.index) + " [" +
                                   j.typed + "]: " + wrong);
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back(work);
    for (std::thread &t : threads)
        t.join();
    for (const std::string &failure : failures)
        ADD_FAILURE() << failure;
}

// The encoding's steps, read back: each removes the smallest leaf of what is
// left of the tree and writes down its one neighbour there.
TEST_F(ExplainTest, EncodingStepsRemoveTheSmallestLeaf)
{
    for (const int n : {3, 5, 6, 8}) {
        for (const int index : {0, tree_count(n) / 3, tree_count(n) - 1}) {
            const std::string edges = catalogue(n).at(index).at("edges");
            SCOPED_TRACE(edges);
            const program_result run = run_program(tool, {"--explain-edges", edges, "-"}, dir);
            ASSERT_EQ(run.status, 0) << run.err;
            const explanation_text read = read_explanation(run.out);
            ASSERT_EQ(read.steps.size(), static_cast<size_t>(n - 1));
            std::multiset<std::pair<int, int>> left;
            for (const std::string &e : split(edges, ' ')) {
                int a, b;
                ASSERT_EQ(sscanf(e.c_str(), "%d-%d", &a, &b), 2);
                left.insert({std::min(a, b), std::max(a, b)});
            }
            for (int k = 1; k < n - 1; ++k) {
                int leaf = 0, neighbour = 0;
                ASSERT_EQ(sscanf(read.steps[k - 1].c_str(),
                                 "remove %d, the smallest leaf; write down its neighbour %d", &leaf, &neighbour),
                          2)
                    << read.steps[k - 1];
                std::map<int, int> degree;
                for (const auto &e : left) {
                    ++degree[e.first];
                    ++degree[e.second];
                }
                int smallest = 0;
                for (const auto &d : degree)
                    if (d.second == 1 && smallest == 0)
                        smallest = d.first;
                EXPECT_EQ(leaf, smallest) << read.steps[k - 1];
                const auto e = left.find({std::min(leaf, neighbour), std::max(leaf, neighbour)});
                ASSERT_NE(e, left.end()) << read.steps[k - 1];
                left.erase(e);
            }
            ASSERT_EQ(left.size(), 1u);
            const std::string last_two =
                std::to_string(left.begin()->first) + " and " + std::to_string(left.begin()->second) + " are left";
            EXPECT_EQ(read.steps.back().rfind(last_two, 0), 0u) << read.steps.back();
        }
    }
}

struct rgb {
    int r, g, b;
    bool operator==(const rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream &operator<<(std::ostream &out, const rgb &c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

rgb pixel(const rgb_picture &p, double x, double y)
{
    const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    const unsigned char *at = &p.pixels[(static_cast<size_t>(py) * p.width + px) * 3];
    return {at[0], at[1], at[2]};
}

rgb gallery_colour(int leaf_count)
{
    Uint8 r, g, b;
    SDL_GetRGB(palette[leaf_count], screen->format, &r, &g, &b);
    return {r, g, b};
}

const rgb white_rgb = {255, 255, 255}, black_rgb = {0, 0, 0};
const rgb highlight = {highlight_rgb[0], highlight_rgb[1], highlight_rgb[2]};

// The catalogue's edges of a row as (from, to) pairs.
std::vector<std::pair<int, int>> edge_pairs(const std::string &edges)
{
    std::vector<std::pair<int, int>> pairs;
    for (const std::string &e : split(edges, ' ')) {
        int a = 0, b = 0;
        if (sscanf(e.c_str(), "%d-%d", &a, &b) == 2)
            pairs.push_back({a, b});
    }
    return pairs;
}

// The top left of a panel, counted row by row in the grid.
void panel_origin(int n, int panel, int &x, int &y)
{
    const panel_grid grid = grid_of(n - 1);
    x = panel % grid.columns * panel_width;
    y = panel / grid.columns * panel_height;
}

// A picture of n - 1 panels: its size is the grid's; each panel has its n
// dots; a step's panel has its edge in the highlight, the last one every
// edge in the tree's gallery colour; the grid's spare cells stay white.
void expect_panels(const rgb_picture &p, int n, const fields &row)
{
    ASSERT_EQ(p.error, "");
    const panel_grid grid = grid_of(n - 1);
    ASSERT_EQ(p.width, grid.width);
    ASSERT_EQ(p.height, grid.height);
    const std::vector<std::pair<int, int>> edges = edge_pairs(row.at("edges"));
    ASSERT_EQ(edges.size(), static_cast<size_t>(n - 1));
    const rgb colour = gallery_colour(std::stoi(row.at("leaves")));
    for (int panel = 0; panel < n - 1; ++panel) {
        const bool last = panel == n - 2;
        for (int v = 1; v <= n; ++v) {
            double x, y;
            vertex_centre(n, panel, v, x, y);
            const rgb dot = pixel(p, x, y);
            EXPECT_TRUE(last ? dot == black_rgb : dot.r == dot.g && dot.g == dot.b && dot.r < 200)
                << "panel " << panel + 1 << ", vertex " << v << ": " << dot;
        }
        for (int k = 0; k < n - 1; ++k) {
            if (!last && k != panel)
                continue;
            double x0, y0, x1, y1;
            vertex_centre(n, panel, edges[k].first, x0, y0);
            vertex_centre(n, panel, edges[k].second, x1, y1);
            EXPECT_EQ(pixel(p, (x0 + x1) / 2, (y0 + y1) / 2), last ? colour : highlight)
                << "panel " << panel + 1 << ", edge " << edges[k].first << "-" << edges[k].second;
        }
    }
    for (int spare = n - 1; spare < grid.columns * grid.rows; ++spare) {
        int left, top;
        panel_origin(n, spare, left, top);
        int coloured = 0;
        for (int py = top; py < top + panel_height; ++py)
            for (int px = left; px < left + panel_width; ++px)
                coloured += !(pixel(p, px, py) == white_rgb);
        EXPECT_EQ(coloured, 0) << "spare cell " << spare + 1;
    }
}

// Both ways, on 2 to 8 vertices: one panel a step, the right size, and the
// finished tree in the gallery's colour for its number of leaves.
TEST_F(ExplainTest, PngHasOnePanelAStepAndTheGalleryColour)
{
    const struct {
        int n, index;
    } trees[] = {{2, 0}, {3, 2}, {4, 9}, {5, 77}, {6, 525}, {6, 0}, {6, 310}, {7, 1000}, {8, 262143}, {8, 5000}};
    for (const auto &t : trees) {
        const fields &row = catalogue(t.n).at(t.index);
        std::string sequence = row.at("pruefer");
        std::replace(sequence.begin(), sequence.end(), ' ', ',');
        for (const bool encoding : {false, true}) {
            const std::vector<std::string> args = {encoding ? "--explain-edges" : "--explain",
                                                   encoding ? row.at("edges") : sequence, "e.png"};
            SCOPED_TRACE(shown_arguments(args));
            const program_result run = run_program(tool, args, dir);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(files(), std::vector<std::string>{"e.png"});
            expect_panels(read_png(dir + "/e.png"), t.n, row);
            fs::remove(dir + "/e.png");
        }
    }
}

// Each n's panels as a reader sees them: the picture's size and the panels
// row by row (one row up to six vertices, 3 + 3 on seven, 4 + 3 on eight),
// each panel with its frame and its n dots, and nothing where no panel is.
struct panel_layout {
    int n;
    std::vector<int> rows;   // panels in each row
};
const panel_layout layouts[] = {{2, {1}}, {3, {2}}, {4, {3}}, {5, {4}}, {6, {5}}, {7, {3, 3}}, {8, {4, 3}}};

// The top left of panel `panel` (from 0) by the table, not the program's grid.
void table_origin(const panel_layout &layout, int panel, int &x, int &y)
{
    int row = 0;
    while (panel >= layout.rows[row])
        panel -= layout.rows[row++];
    x = panel * panel_width;
    y = row * panel_height;
}

TEST_F(ExplainTest, EachNHasItsPanelLayout)
{
    for (const panel_layout &layout : layouts) {
        const int n = layout.n;
        SCOPED_TRACE("n = " + std::to_string(n));
        const fields &row = catalogue(n).at(tree_count(n) / 3);
        for (const bool encoding : {false, true}) {
            std::string sequence = row.at("pruefer");
            const program_result run = run_program(
                tool, {encoding ? "--explain-edges" : "--explain", encoding ? row.at("edges") : sequence, "e.png"},
                dir);
            ASSERT_EQ(run.status, 0) << run.err;
            const rgb_picture p = read_png(dir + "/e.png");
            ASSERT_EQ(p.error, "");
            const int columns = *std::max_element(layout.rows.begin(), layout.rows.end());
            ASSERT_EQ(p.width, columns * panel_width);
            ASSERT_EQ(p.height, static_cast<int>(layout.rows.size()) * panel_height);
            int panels = 0;
            for (const int in_row : layout.rows)
                panels += in_row;
            ASSERT_EQ(panels, n - 1);
            for (int panel = 0; panel < n - 1; ++panel) {
                int left, top;
                table_origin(layout, panel, left, top);
                // The frame, 4 pixels in from the panel's edges, halfway down each side.
                for (const auto &at : {std::make_pair(left + 4, top + panel_height / 2),
                                       std::make_pair(left + panel_width - 5, top + panel_height / 2),
                                       std::make_pair(left + panel_width / 2, top + 4),
                                       std::make_pair(left + panel_width / 2, top + panel_height - 5)}) {
                    const rgb frame = pixel(p, at.first, at.second);
                    EXPECT_TRUE(frame.r == frame.g && frame.g == frame.b && frame.r < 255 && frame.r > 150)
                        << "panel " << panel + 1 << " frame at (" << at.first << ", " << at.second << "): " << frame;
                }
                // The dots, where the first panel has them, moved to this panel's place.
                for (int v = 1; v <= n; ++v) {
                    double x, y;
                    vertex_centre(n, 0, v, x, y);
                    const rgb dot = pixel(p, left + x, top + y);
                    EXPECT_TRUE(dot.r == dot.g && dot.g == dot.b && dot.r < 200)
                        << "panel " << panel + 1 << ", vertex " << v << ": " << dot;
                }
            }
            // Where the last row is short, nothing.
            for (int spare = columns - layout.rows.back(); spare > 0; --spare) {
                const int left = (columns - spare) * panel_width, top = p.height - panel_height;
                int coloured = 0;
                for (int py = top; py < top + panel_height; ++py)
                    for (int px = left; px < left + panel_width; ++px)
                        coloured += !(pixel(p, px, py) == white_rgb);
                EXPECT_EQ(coloured, 0) << "beside the last panel";
            }
            fs::remove(dir + "/e.png");
        }
    }
}

// The last panel below its heading is the same picture both ways.
TEST_F(ExplainTest, FinishedPanelIsTheSameTreeBothWays)
{
    for (const int n : {2, 4, 6, 8}) {
        const fields &row = catalogue(n).at(tree_count(n) / 2);
        std::string sequence = row.at("pruefer");
        SCOPED_TRACE(sequence);
        ASSERT_EQ(run_program(tool, {"--explain", sequence, "d.png"}, dir).status, 0);
        ASSERT_EQ(run_program(tool, {"--explain-edges", row.at("edges"), "e.png"}, dir).status, 0);
        const rgb_picture decoded = read_png(dir + "/d.png"), encoded = read_png(dir + "/e.png");
        ASSERT_EQ(decoded.error, "");
        ASSERT_EQ(encoded.error, "");
        ASSERT_EQ(decoded.width, encoded.width);
        ASSERT_EQ(decoded.height, encoded.height);
        // Below the heading, which names the step as each way does.
        int left, top;
        panel_origin(n, n - 2, left, top);
        int differing = 0;
        for (int py = top + 50; py < top + panel_height; ++py)
            for (int px = left; px < left + panel_width; ++px)
                differing += !(pixel(decoded, px, py) == pixel(encoded, px, py));
        EXPECT_EQ(differing, 0);
    }
}

class ExplainFormatsTest : public ExplainTest {
protected:
    // Runs a helper program in `dir`; its failure fails the test.
    std::string helper(const std::string &program, const std::vector<std::string> &args) const
    {
        const program_result run = run_program(program, args, dir);
        EXPECT_EQ(run.status, 0) << program << ": " << run.err;
        return run.out;
    }
};

// The SVG parses as XML, an <svg> of the picture's size in pixels.
TEST_F(ExplainFormatsTest, SvgIsWellFormedAndSized)
{
    const program_result run = run_program(tool, {"--explain", "3 3 4 4", "e.SVG"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string script = "import sys, xml.etree.ElementTree as E\n"
                               "r = E.parse(sys.argv[1]).getroot()\n"
                               "print(r.tag, r.get('width'), r.get('height'))\n";
    const panel_grid grid = grid_of(5);
    EXPECT_EQ(helper(PYTHON, {"-c", script, "e.SVG"}),
              "{http://www.w3.org/2000/svg}svg " + std::to_string(grid.width) + "px " +
                  std::to_string(grid.height) + "px\n");
}

// The PDF is one page at 96 pixels an inch, which poppler renders back to
// the picture: the right size, the dots and the gallery's colour in place.
TEST_F(ExplainFormatsTest, PdfOpensInPopplerAndRendersThePanels)
{
    for (const int n : {3, 6, 8}) {
        const fields &row = catalogue(n).at(tree_count(n) - 2);
        SCOPED_TRACE(row.at("edges"));
        const program_result run = run_program(tool, {"--explain-edges", row.at("edges"), "e.pdf"}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string info = helper(PDFINFO, {"e.pdf"});
        const panel_grid grid = grid_of(n - 1);
        std::ostringstream size;
        size << "Page size:       " << grid.width * 0.75 << " x " << grid.height * 0.75 << " pts";
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        EXPECT_NE(info.find(size.str()), std::string::npos) << info;
        EXPECT_NE(info.find("Creator:         tree-gallery-export"), std::string::npos) << info;
        helper(PDFTOPPM, {"-r", "96", "-png", "-singlefile", "e.pdf", "rendered"});
        expect_panels(read_png(dir + "/rendered.png"), n, row);
        fs::remove(dir + "/e.pdf");
        fs::remove(dir + "/rendered.png");
    }
}

// An encoding is titled and headed as one, and its sequence row shows the
// numbers written down so far in black and the slots still to come light;
// a decoding shows the numbers used so far light and those to come black.
TEST_F(ExplainFormatsTest, EncodingIsTitledAsOneAndShadesTheNumbersWrittenSoFar)
{
    const int n = 8;
    const fields &row = catalogue(n).at(123456);
    const std::string sequence = row.at("pruefer");
    SCOPED_TRACE(sequence);
    // The sequence row: its numbers 26 pixels apart, centred in the panel,
    // standing on a line 298 pixels below the panel's top, 20 pixels high.
    const int count = n - 2, spacing = 26, baseline = 298;
    const panel_layout &layout = layouts[n - 2];
    for (const bool encoding : {false, true}) {
        SCOPED_TRACE(encoding ? "encoding" : "decoding");
        const std::string option = encoding ? "--explain-edges" : "--explain";
        const std::string given = encoding ? row.at("edges") : sequence;
        ASSERT_EQ(run_program(tool, {option, given, "e.pdf"}, dir).status, 0);
        const std::string title = std::string(encoding ? "Encoding" : "Decoding") +
                                  " the Pr\u00fcfer sequence (" + sequence + ") step by step";
        const std::string info = helper(PDFINFO, {"e.pdf"});
        EXPECT_NE(info.find("Title:           " + title + "\n"), std::string::npos) << info;
        const std::string text = helper(PDFTOTEXT, {"e.pdf", "-"});
        EXPECT_EQ(text.find(encoding ? "Step 1: join" : "Step 1: remove leaf"), std::string::npos) << text;
        EXPECT_NE(text.find(encoding ? "Step 1: remove leaf" : "Step 1: join"), std::string::npos) << text;

        ASSERT_EQ(run_program(tool, {option, given, "e.png"}, dir).status, 0);
        const rgb_picture p = read_png(dir + "/e.png");
        ASSERT_EQ(p.error, "");
        for (int step = 1; step <= count; ++step) {
            int left, top;
            table_origin(layout, step - 1, left, top);
            for (int k = 1; k <= count; ++k) {
                if (k == step)
                    continue;   // this step's number, in the highlight
                const int centre = left + panel_width / 2 + spacing * (k - 1) - spacing * (count - 1) / 2;
                int dark = 0;
                for (int py = top + baseline - 16; py <= top + baseline; ++py)
                    for (int px = centre - 9; px <= centre + 9; ++px) {
                        const rgb c = pixel(p, px, py);
                        dark += c.r < 100 && c.g < 100 && c.b < 100;
                    }
                const bool black = encoding ? k < step : k > step;
                if (black) {
                    EXPECT_GT(dark, 10) << "step " << step << ", number " << k << " should be black";
                } else {
                    EXPECT_EQ(dark, 0) << "step " << step << ", number " << k << " should be light";
                }
            }
        }
        fs::remove(dir + "/e.pdf");
        fs::remove(dir + "/e.png");
    }
}

// The gallery's figure places each label; the key shows those very places
// enlarged (one factor for every label), and the panels put each label in
// the same direction from the centre, on a true circle.
TEST_F(ExplainTest, KeyAndPanelsPlaceLabelsAsTheGalleryDoes)
{
    const int cx = 400, cy = 300;
    for (int n = min_vertices; n <= max_vertices; ++n) {
        draw_tree_figure(n, 0, cx, cy);
        // Copied out at once, so that the checks below read plain arrays rather
        // than the gallery's per-thread ones, which UBSan builds have misread.
        std::vector<int> gallery_x(vx, vx + n + 1), gallery_y(vy, vy + n + 1);
        double factor = 0;
        for (int v = 1; v <= n; ++v) {
            SCOPED_TRACE("n = " + std::to_string(n) + ", label " + std::to_string(v));
            const int dx = gallery_x[v] - cx, dy = gallery_y[v] - cy;
            double kx, ky;
            key_vertex(n, v, key_size, kx, ky);
            if (v == 1)
                factor = (kx - key_size / 2.0) / dx;
            EXPECT_GT(factor, 1);
            EXPECT_NEAR(kx, key_size / 2.0 + factor * dx, 1e-9);
            EXPECT_NEAR(ky, key_size / 2.0 + factor * dy, 1e-9);

            double px, py, centre_x, centre_y;
            vertex_centre(n, 0, v, px, py);
            vertex_centre(n, 0, 1, centre_x, centre_y);
            centre_x -= ring_radius;
            EXPECT_NEAR(std::hypot(px - centre_x, py - centre_y), ring_radius, 1e-9);
            const double turn = std::atan2(py - centre_y, px - centre_x) - std::atan2(dy, dx);
            EXPECT_NEAR(std::remainder(turn, 2 * M_PI), 0, 0.1);
        }
    }
}

// The key as the tool writes it, on six vertices and with --vertices: a
// black dot at each label's place, on white, and no dot for a label more.
TEST_F(ExplainTest, KeyPictureHasADotAtEachLabel)
{
    for (const int n : {2, 3, 5, 6, 8}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const program_result run = run_program(tool, {"--vertices", std::to_string(n), "--key", "key.png"}, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(files(), std::vector<std::string>{"key.png"});
        const rgb_picture key = read_png(dir + "/key.png");
        ASSERT_EQ(key.error, "");
        ASSERT_EQ(key.width, key_size);
        ASSERT_EQ(key.height, key_size);
        for (int v = 1; v <= n; ++v) {
            double x, y;
            key_vertex(n, v, key_size, x, y);
            EXPECT_EQ(pixel(key, x, y), black_rgb) << "label " << v;
        }
        // Halfway round the ring from each dot to the next there is none.
        double x1, y1;
        key_vertex(n, 1, key_size, x1, y1);
        const double r = x1 - key_size / 2.0;
        for (int v = 1; v <= n; ++v) {
            const double a = 2 * M_PI * (v - 0.5) / n;
            const rgb between = pixel(key, key_size / 2.0 + r * std::cos(a), key_size / 2.0 - r * std::sin(a));
            EXPECT_FALSE(between == black_rgb) << "a dot between labels " << v << " and " << v % n + 1;
        }
        EXPECT_EQ(pixel(key, key_size / 2, key_size / 2), white_rgb);
        EXPECT_EQ(pixel(key, 0, 0), white_rgb);
        fs::remove(dir + "/key.png");
    }
}

// The handout carries the key in the margin of its first page, for its
// number of vertices, and on no other page.
TEST_F(ExplainFormatsTest, HandoutHasTheKeyOnItsFirstPage)
{
    const struct {
        std::vector<std::string> args;
        int n, pages;
    } cases[] = {
        {{"--pdf", "h.pdf"}, 6, 2},
        {{"--pdf", "h.pdf", "--page", "3"}, 6, 1},
        {{"--pdf", "h.pdf", "--vertices", "8", "--page", "1589"}, 8, 1},
        {{"--pdf", "h.pdf", "--vertices", "4"}, 4, 1},
    };
    const double pixels_a_point = 4;
    for (const auto &c : cases) {
        SCOPED_TRACE(shown_arguments(c.args));
        const program_result run = run_program(tool, c.args, dir);
        ASSERT_EQ(run.status, 0) << run.err;
        for (int page = 1; page <= c.pages; ++page) {
            const std::string p = std::to_string(page);
            // Only the top left corner, where the key is.
            helper(PDFTOPPM, {"-r", "288", "-f", p, "-l", p, "-x", "0", "-y", "0", "-W", "400", "-H", "600",
                              "-singlefile", "-png", "h.pdf", "page-" + p});
            const rgb_picture rendered = read_png(dir + "/page-" + p + ".png");
            ASSERT_EQ(rendered.error, "");
            for (int v = 1; v <= c.n; ++v) {
                double x, y;
                key_vertex(c.n, v, handout_key_size, x, y);
                const rgb dot = pixel(rendered, (handout_key_x + x) * pixels_a_point,
                                      (handout_key_y + y) * pixels_a_point);
                EXPECT_EQ(dot, page == 1 ? black_rgb : white_rgb) << "page " << page << ", label " << v;
            }
        }
        for (const std::string &name : files())
            fs::remove(dir + "/" + name);
    }
}

TEST_F(ExplainTest, BadArgumentsExitTwo)
{
    const std::vector<bad_arguments> cases = {
        {{"--explain", "3,3,4,7", "-"}, "takes numbers 1..6, not '7'"},
        {{"--explain", "0", "-"}, "a sequence of 1 number (3 vertices) takes numbers 1..3, not '0'"},
        {{"--explain", "4", "e.png"}, "takes numbers 1..3, not '4'"},
        {{"--explain", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", "-"},
         "at most 14 numbers (a tree on at most 16 vertices), not 15"},
        {{"--explain", "1 2 3 4 5 6 7 13", "-"}, "a sequence of 8 numbers (10 vertices) takes numbers 1..10, not '13'"},
        {{"--explain", "15,15,15,15,15,15,15,15,15,15,15,15,16", "-"}, "takes numbers 1..15, not '16'"},
        {{"--explain", "3,a,4", "-"}, "whole numbers separated by commas or spaces, not 'a'"},
        {{"--explain", "3,4x", "-"}, "not '4x'"},
        {{"--explain", "-1", "-"}, "not '-'"},
        {{"--explain", "3,,4", "-"}, "stray comma in the sequence '3,,4'"},
        {{"--explain", ",3", "-"}, "stray comma"},
        {{"--explain", "3,", "-"}, "stray comma"},
        {{"--explain", "99999999999", "-"}, "not '99999999999'"},
        // A number is read whole, not as its first digit.
        {{"--explain", "12,3,4,4", "-"}, "takes numbers 1..6, not '12'"},
        {{"--explain", "3,3,4,40", "-"}, "takes numbers 1..6, not '40'"},
        {{"--explain-edges", "1-21", "-"}, "label 21 is out of range in '1-21'"},
        {{"--explain-edges", "12-3 2-3", "-"}, "label 12 is out of range in '12-3'"},
        {{"--explain", "1", "e.txt"}, "not 'e.txt'"},
        {{"--explain", "1", "png"}, "not 'png'"},
        {{"--explain", "1", ""}, "empty file name after '--explain'"},
        {{"--explain", "1"}, "missing the file after '--explain 1'"},
        {{"--explain"}, "missing sequence and file after '--explain'"},
        {{"--explain-edges"}, "missing edges and file after '--explain-edges'"},
        {{"--explain-edges", "", "-"}, "no edges in ''"},
        {{"--explain-edges", "1-2 2-3 3-1", "-"}, "vertex 4 is on no edge"},
        {{"--explain-edges", "1-2 2-3 3-1 4-5", "-"}, "edge 3-1 closes a cycle"},
        {{"--explain-edges", "1-2 2-1", "-"}, "repeated edge 2-1"},
        {{"--explain-edges", "1-3 3-3", "-"}, "edge 3-3 joins 3 to itself"},
        {{"--explain-edges", "1-5 2-3", "-"}, "so label 5 is out of range in '1-5'"},
        {{"--explain-edges", "0-1", "-"}, "label 0 is out of range"},
        {{"--explain-edges", "1-2 2", "-"}, "two labels joined by '-' (1-3), not '2'"},
        {{"--explain-edges", "1--2", "-"}, "not '1--'"},
        {{"--explain-edges", "a-b", "-"}, "not 'a'"},
        {{"--explain-edges", "1-2,,2-3", "-"}, "stray comma in the edges"},
        {{"--explain-edges", "1-2 2-3,", "-"}, "stray comma in the edges"},
        {{"--explain-edges", "1-2 2-3 3-4 4-5 5-6 6-7 7-8 8-9 9-10 10-11 11-12 12-13 13-14 14-15 15-16 16-17", "-"},
         "at most 15 edges, not 16"},
        {{"--explain-edges", "1-2 2-3 3-4 4-5 5-6 6-7 7-8 8-11", "-"}, "8 edges make a tree on 1..9, so label 11"},
        {{"--explain-edges", "1-2", "e.jpg"}, "not 'e.jpg'"},
        {{"--explain", "1", "-", "--explain-edges", "1-2", "-"}, "not a second '--explain-edges'"},
        {{"--explain", "1", "a.png", "--explain", "2", "b.png"}, "not a second '--explain'"},
        {{"--explain", "1", "-", "--catalogue", "-"}, "'-'"},
        {{"--vertices", "5", "--explain", "1,1,1,1", "-"}, "has 6 vertices, not the N of '--vertices 5'"},
        {{"--explain-edges", "1-2", "-", "--vertices", "3"}, "has 2 vertices, not the N of '--vertices 3'"},
        {{"--key", "-"}, "not '-'"},
        {{"--key", "key.gif"}, "not 'key.gif'"},
        {{"--key", ""}, "empty file name after '--key'"},
        {{"--key"}, "missing value after '--key'"},
        {{"--pdf", "-", "--explain", "1", "-"}, "'-'"},
    };
    expect_bad_arguments(tool, dir, cases);
}

// A FILE that cannot be made, or whose writing fails part way (while cairo
// finishes the vector formats too): status 1, one line, nothing left but
// what was there.
TEST_F(ExplainTest, UnwritableFilesExitOneAndLeaveNothing)
{
    std::ofstream(dir + "/plain") << "a plain file";
    for (const std::string name : {"e.png", "e.svg", "e.pdf"}) {
        const struct {
            std::string path, reason;
            long limit;
        } cases[] = {
            {"missing/" + name, "No such file or directory", 0},
            {"plain/" + name, "Not a directory", 0},
            {name, "File too large", 4096},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.path);
            std::ofstream(dir + "/" + name) << "older picture";
            const program_result run = run_program(tool, {"--explain", "3,3,4,4,1", c.path}, dir, c.limit);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "tree-gallery-export: cannot write " + c.path + ": " + c.reason + "\n");
            EXPECT_EQ(files(), (std::vector<std::string>{name, "plain"}));
            EXPECT_EQ(read_text(dir + "/" + name), "older picture");
            fs::remove(dir + "/" + name);
        }
    }
}

// The text to standard output: a write that fails there is reported too.
TEST_F(ExplainTest, FailedTextWriteExitsOne)
{
    const program_result run = run_program(tool, {"--explain", "3,3,4,4", "-"}, dir, 100);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tree-gallery-export: cannot write standard output: File too large\n");
}

// Alone, an explanation is all that is written; --out, --scale or --dpi
// adds the pages, as with the other files.
TEST_F(ExplainTest, PagesOnlyWithAPageOption)
{
    const std::vector<written_files> cases = {
        {{"--explain", "1,2", "e.png"}, {"e.png"}},
        {{"--key", "k.svg", "--explain", "1,2", "e.png"}, {"e.png", "k.svg"}},
        {{"--key", "k.pdf", "--dpi", "300", "--page", "8"}, {"k.pdf", "page-8.png"}},
        {{"--explain-edges", "1-2", "e.svg", "--page", "2"}, {"e.svg"}},
        {{"--explain", "1", "e.pdf", "--catalogue", "t.csv"}, {"e.pdf", "t.csv"}},
        {{"--explain", "3,3,4,4", "e.png", "--page", "3", "--out", "."}, {"e.png", "page-3.png"}},
        {{"--scale", "2", "--page", "1", "--explain-edges", "1-2 2-3", "e.png"}, {"e.png", "page-1.png"}},
    };
    expect_written(tool, dir, cases);
}

// The guide shows the text of the steps beside their picture (whose check
// is committed_pictures_test's): it must be what the tool prints today.
TEST_F(ExplainTest, GuideShowsTodaysExplanation)
{
    const program_result text = run_program(tool, {"--explain", "3,3,4,4", "-"}, dir);
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string guide = read_text(GUIDE_FILE);
    EXPECT_NE(guide.find("```\n$ tree-gallery-export --explain 3,3,4,4 -\n" + text.out + "```\n"),
              std::string::npos)
        << "the guide's text of the steps is not what the tool prints";
}

} // namespace
