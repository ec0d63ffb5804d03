// One tree on 9 to 16 vertices, which no page holds: the tool's steps both
// ways against a decoder of the test's own, the index in 64 bits, and the
// picture's words and labels set apart from each other on a panel.
#include "pictures/explanation.h"
#include "pictures/vertex_ring.h"
#include "drawing/figure.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <set>
#include <sstream>

namespace {

const std::string tool = EXPORT_TOOL;

std::vector<std::string> lines_of_text(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string value_of(const std::vector<std::string> &lines, const std::string &name)
{
    for (const std::string &line : lines)
        if (line.rfind(name + ": ", 0) == 0)
            return line.substr(name.size() + 2);
    return "(none)";
}

// The smallest-leaf rule by a set of the current leaves, not the program's
// scan of degrees: the edges (leaf, neighbour) in the order taken.
std::vector<std::pair<int, int>> own_decoding(int n, const std::vector<int> &seq)
{
    std::vector<int> degree(n + 1, 1);
    for (const int v : seq)
        ++degree[v];
    std::set<int> leaves;
    for (int v = 1; v <= n; ++v)
        if (degree[v] == 1)
            leaves.insert(v);
    std::vector<std::pair<int, int>> edges;
    for (const int v : seq) {
        const int leaf = *leaves.begin();
        leaves.erase(leaves.begin());
        edges.push_back({leaf, v});
        if (--degree[v] == 1)
            leaves.insert(v);
    }
    edges.push_back({*leaves.begin(), *leaves.rbegin()});
    return edges;
}

std::string joined(const std::vector<int> &values)
{
    std::string text;
    for (const int v : values)
        text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}

// Random sequences on every n from 9 to 16, and the two ends of sixteen:
// decoded by the tool as the test's own decoder does, then the tool's edges
// typed back in (shuffled, some turned round) give the same sequence; the
// index and its digits are the sequence's base-n number, worked out here.
TEST(BeyondEightTest, SequencesDecodeAndTheirEdgesEncodeBack)
{
    std::vector<std::vector<int>> sequences = {std::vector<int>(14, 16), std::vector<int>(14, 1)};
    std::uint64_t state = 12345;
    auto next = [&](int below) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(below));
    };
    for (int n = 9; n <= 16; ++n)
        for (int k = 0; k < 3; ++k) {
            std::vector<int> seq;
            for (int j = 0; j < n - 2; ++j)
                seq.push_back(1 + next(n));
            sequences.push_back(seq);
        }
    for (const std::vector<int> &seq : sequences) {
        const int n = static_cast<int>(seq.size()) + 2;
        const std::string typed = joined(seq);
        SCOPED_TRACE("sequence " + typed);
        const program_result decoding = run_program(tool, {"--explain", typed, "-"}, "/");
        ASSERT_EQ(decoding.status, 0) << decoding.err;
        const std::vector<std::string> lines = lines_of_text(decoding.out);

        const std::vector<std::pair<int, int>> expected = own_decoding(n, seq);
        std::string edges;
        for (size_t k = 0; k < expected.size(); ++k) {
            const std::string e = std::to_string(expected[k].first) + "-" + std::to_string(expected[k].second);
            edges += (k ? " " : "") + e;
            ASSERT_GT(lines.size(), k);
            EXPECT_EQ(lines[k].rfind("step " + std::to_string(k + 1) + ": ", 0), 0u) << lines[k];
            EXPECT_NE(lines[k].find("join " + e), std::string::npos) << lines[k];
        }
        EXPECT_EQ(value_of(lines, "edges"), edges);

        std::uint64_t index = 0;
        std::string digits;
        for (const int v : seq) {
            index = index * static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(v - 1);
            digits += "0123456789abcdef"[v - 1];
        }
        EXPECT_EQ(value_of(lines, "index"), std::to_string(index));
        EXPECT_EQ(value_of(lines, "digits"), std::to_string(index) + " = " + digits + " in base " +
                                                 std::to_string(n) + "; each digit + 1: " + typed);
        // No page holds the tree, and the gallery's colours stop at seven leaves.
        for (const char *absent : {"colour", "page", "row", "column", "x", "y"})
            EXPECT_EQ(value_of(lines, absent), "(none)") << absent;
        EXPECT_NE(value_of(lines, "shape"), "(none)");

        // Back the other way, from the edges as a person might type them.
        std::string typed_edges;
        for (size_t k = expected.size(); k-- > 0;) {
            const auto &e = expected[k];
            typed_edges += (typed_edges.empty() ? "" : ", ") +
                           (k % 2 ? std::to_string(e.second) + "-" + std::to_string(e.first)
                                  : std::to_string(e.first) + "-" + std::to_string(e.second));
        }
        const program_result encoding = run_program(tool, {"--explain-edges", typed_edges, "-"}, "/");
        ASSERT_EQ(encoding.status, 0) << encoding.err;
        const std::vector<std::string> back = lines_of_text(encoding.out);
        ASSERT_GT(back.size(), static_cast<size_t>(n - 2));
        EXPECT_NE(back[n - 2].find("the sequence is " + typed), std::string::npos) << back[n - 2];
        EXPECT_EQ(value_of(back, "index"), std::to_string(index));
    }
    EXPECT_EQ(std::to_string(index_of_sequence(16, std::vector<int>(15, 16).data())), "72057594037927935");
}

// The textbook's exercise on nine vertices, in its eight steps.
TEST(BeyondEightTest, NineVertexExerciseHasEightSteps)
{
    const program_result run = run_program(tool, {"--explain", "4,4,1,3,3,2,1", "-"}, "/");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = lines_of_text(run.out);
    int steps = 0;
    for (const std::string &line : lines)
        steps += line.rfind("step ", 0) == 0;
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(lines.at(7), "step 8: 1 and 9 are left; join 1-9");
    EXPECT_EQ(value_of(lines, "shape"), "caterpillar 3-3-2-3");
}

struct box {
    double left, top, right, bottom;
    std::string what;
};

bool overlap(const box &a, const box &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

box ink_box(cairo_t *cr, const std::string &text, double cx, double cy, double size, bool bold, const std::string &what)
{
    set_font(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return {cx - e.width / 2, cy - e.height / 2, cx + e.width / 2, cy + e.height / 2, what};
}

// A sixteen-vertex panel read as boxes: each label's ink where the ring puts
// it, each dot, and each number of the sequence's rows (two digits, bold,
// the widest they are drawn). None overlaps another and all lie inside the
// panel.
TEST(BeyondEightTest, SixteenVertexPanelKeepsItsLabelsApart)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    cairo_t *cr = cairo_create(surface);
    const int n = 16;
    std::vector<box> boxes;
    for (int v = 1; v <= n; ++v) {
        double x, y, lx, ly;
        ring_dot(vertex_angle(n, v), x, y);
        label_centre(ring_x, ring_y, x, y, dot_radius, label_size, lx, ly);
        boxes.push_back(ink_box(cr, std::to_string(v), lx, ly, label_size, true, "label " + std::to_string(v)));
        boxes.push_back({x - dot_radius, y - dot_radius, x + dot_radius, y + dot_radius, "dot " + std::to_string(v)});
    }
    for (int k = 1; k <= n - 2; ++k) {
        double dx, dy, size;
        sequence_place(n - 2, k, dx, dy, size);
        // The digits' ink sits on the baseline, its height above it.
        box b = ink_box(cr, "16", ring_x + dx, 0, size, true, "number " + std::to_string(k));
        const double height = b.bottom - b.top;
        b.top = sequence_y + dy - height;
        b.bottom = sequence_y + dy;
        boxes.push_back(b);
    }
    for (size_t a = 0; a < boxes.size(); ++a) {
        EXPECT_TRUE(boxes[a].left >= 0 && boxes[a].right <= panel_width && boxes[a].top >= 0 &&
                    boxes[a].bottom <= panel_height)
            << boxes[a].what << " leaves the panel";
        for (size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(overlap(boxes[a], boxes[b])) << boxes[a].what << " overlaps " << boxes[b].what;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace
