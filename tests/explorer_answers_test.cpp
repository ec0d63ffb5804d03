// The explorer's answers to its page, held to the rules the export tool
// follows: what Find accepts and refuses, the address made valid, the counts
// a page and its marks say, the cell under a pixel, the JSON any text makes.
#include "counts/formulas.h"
#include "explorer/answers.h"
#include "explorer/json.h"
#include "shapes/choice.h"
#include "trees/grid.h"
#include "trees/trees.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The raw JSON value of member `name` (its first occurrence), up to the next
// comma or closing bracket outside a string.
std::string member(const std::string &json, const std::string &name)
{
    // The key carries both quotes and the colon, so "n" cannot match inside a longer name such as
    // "encoding". The search also expects no space between the name's closing quote and the colon.
    const std::string key = "\"" + name + "\":";
    const std::size_t at = json.find(key);
    // This mark is not valid JSON, so a missing member cannot pass for an empty string or a
    // number.
    if (at == std::string::npos)
        return "<none>";
    std::size_t end = at + key.size();
    bool in_string = false;
    // Commas and brackets end the value only at depth 0. In {"a":[1,2],"b":3}, the value of "a"
    // opens at depth 1, so its inner comma is passed over; the ] brings the depth back to 0 and
    // the next comma ends the value, giving [1,2].
    int depth = 0;
    for (; end < json.size(); ++end) {
        const char c = json[end];
        if (in_string) {
            // The character after a backslash is skipped, so an escaped quote does not close the
            // string and expose later commas to the depth rule.
            if (c == '\\')
                ++end;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}' || c == ',') {
            if (depth == 0)
                break;
            if (c != ',')
                --depth;
        }
    }
    return json.substr(at + key.size(), end - at - key.size());
}

std::string text_member(const std::string &json, const std::string &name)
{
    const std::string raw = member(json, name);
    return raw.size() >= 2 && raw.front() == '"' ? raw.substr(1, raw.size() - 2) : raw;
}
} // namespace

TEST(ExplorerJson, EscapesEveryControlCharacterAndKeepsTheRest)
{
    // The text with a zero byte gives its length, since a std::string built from a plain literal
    // would stop at that byte. DEL is expected as an escape although JSON does not demand one,
    // while UTF-8 letters and dashes pass through unchanged.
    const struct {
        std::string text, json;
    } cases[] = {
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\a\x1b", "\"\\u0007\\u001b\""},
        {std::string("a\0b", 3), "\"a\\u0000b\""},
        {"line\nnext\ttab\x7f", "\"line\\nnext\\ttab\\u007f\""},
        {"Pr\u00fcfer 1\u20133", "\"Pr\u00fcfer 1\u20133\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(json_string(c.text), c.json);
}

TEST(ExplorerFind, AcceptsWhatTheProjectWrites)
{
    // Cayley's formula gives 7^5 = 16807 trees on seven vertices, the largest n in the table, so
    // this bounds the indices written there.
    const int cayley_7 = tree_count(7);
    // An index is the sequence read in base n with each number less one: 3 3 4 4 on six vertices
    // gives digits 2 2 3 3, so 2*216 + 2*36 + 3*6 + 3 = 525. The typed text sets n, two more than
    // the length of a sequence, whatever n is passed in. A list of edges opens the encoding, a
    // sequence the decoding.
    const struct {
        std::string typed;
        int n, index;
        bool encoding;
    } cases[] = {
        {"3 3 4 4", 6, 525, false},
        {"(3, 3, 4, 4)", 6, 525, false},
        {"[3,3,4,4]", 6, 525, false},
        {"1\u20133 2\u20133 3\u20134 5\u20134 4\u20136", 6, 525, true},
        {"(1-3, 2-3, 3-4, 5-4, 4-6)", 6, 525, true},
        {"()", 2, 0, false},
        // (5, 2, 2, 1, 4) as base-7 digits less one: 4 1 1 0 3.
        {"(5, 2, 2, 1, 4)", 7, (((4 * 7 + 1) * 7 + 1) * 7 + 0) * 7 + 3, false},
    };
    for (const auto &c : cases) {
        const std::string found = find_answer(c.typed, 6);
        EXPECT_EQ(member(found, "n"), std::to_string(c.n)) << c.typed << ": " << found;
        EXPECT_EQ(member(found, "index"), std::to_string(c.index)) << c.typed;
        EXPECT_EQ(member(found, "encoding"), c.encoding ? "true" : "false") << c.typed;
        EXPECT_LT(c.index, cayley_7);
    }
}

TEST(ExplorerFind, RefusesWithAMessageThatNamesTheFault)
{
    const std::string long_input(10000, '7');
    const struct {
        std::string typed, says;
    } cases[] = {
        {"3 3\a4 4", "control character (U+0007)"},
        {"3 3\x1b", "control character (U+001B)"},
        {std::string("3 3\0 4 4", 8), "control character (U+0000)"},
        {"", "type a Pr\u00fcfer sequence"},
        {"   ", "type a Pr\u00fcfer sequence"},
        {"2 9 4", "'9'"},
        {long_input, "(10000 bytes)"},
    };
    for (const auto &c : cases) {
        const std::string found = find_answer(c.typed, 6);
        const std::string error = text_member(found, "error");
        // Only the length of the typed text is printed on failure, since the cases include control
        // characters and 10000 digits.
        EXPECT_NE(error.find(c.says), std::string::npos) << "typed " << c.typed.size() << " bytes: " << found;
        EXPECT_LT(error.size(), 200u) << "a message quotes at most a short piece";
    }
}

TEST(ExplorerFind, SaysWhenItMovesToAnotherN)
{
    // Six numbers belong to a tree on eight vertices, so the answer leaves the six it was asked
    // from and has to say so.
    EXPECT_NE(text_member(find_answer("2 3 4 5 6 7", 6), "said").find("on eight vertices rather than six"),
              std::string::npos);
    // Trees count from 0 and a full page holds 165, so 525 / 165 = 3 puts the tree on page 4; 1296
    // trees need 8 pages.
    EXPECT_EQ(text_member(find_answer("3 3 4 4", 6), "said"), "Tree 525, on page 4 of 8.");
}

TEST(ExplorerAddress, MadeValidAndSaysWhatChanged)
{
    // A tree decides its page, so a missing page is filled in silently but a contradicting one is
    // corrected with a notice. Pages are limited by the choice: on six vertices 210 trees have
    // four leaves, which makes 2 pages, and 720 have three, which makes 5.
    const struct {
        std::string asked, valid;
        bool noticed;
    } cases[] = {
        {"#n=6&tree=100", "#n=6&page=1&tree=100", false},
        {"#n=6&page=1&tree=525", "#n=6&page=4&tree=525", true},
        {"#n=9&page=3", "#n=8&page=3", true},
        {"#n=6&page=99", "#n=6&page=8", true},
        {"#n=x&page=2", "#n=6&page=2", true},
        {"#n=6&shape=spider%203-1-1&page=1", "#n=6&shape=spider%203-1-1&page=1", false},
        {"#n=6&shape=pentagon", "#n=6&page=1", true},
        {"#n=6&leaves=4&page=2", "#n=6&leaves=4&page=2", false},
        {"#n=6&leaves=3&page=5", "#n=6&leaves=3&page=5", false},
        {"#n=6&leaves=4&page=5", "#n=6&leaves=4&page=2", true},
        {"#n=6&page=4&tree=525&step=3&view=projector", "#n=6&page=4&tree=525&step=3&view=projector", false},
        {"#n=6&view=wall", "#n=6&page=1", true},
        // The trees marked on the page, kept among all trees and only there.
        {"#n=6&page=2&mark-shape=star", "#n=6&page=2&mark-shape=star", false},
        {"#n=6&page=4&tree=525&mark-leaves=3&view=projector", "#n=6&page=4&tree=525&mark-leaves=3&view=projector",
         false},
        {"#n=6&page=2&mark-leaves=6", "#n=6&page=2", true},
        {"#n=6&page=2&mark-shape=pentagon", "#n=6&page=2", true},
        {"#n=6&shape=path&page=2&mark-leaves=3", "#n=6&shape=path&page=2", true},
    };
    for (const auto &c : cases) {
        const std::string answer = address_answer(c.asked);
        EXPECT_EQ(text_member(answer, "address"), c.valid) << c.asked;
        EXPECT_EQ(text_member(answer, "notice").empty(), !c.noticed) << c.asked << ": " << answer;
    }
}

TEST(ExplorerAddress, TheLastPageTreeAndStepOfEveryNOpenWithoutANotice)
{
    for (int n = min_vertices; n <= max_vertices; ++n) {
        const int last = tree_count(n) - 1;
        // The parts are in the order the answer writes them, because the address is compared as a
        // whole string. A tree on n vertices has n - 1 edges, one for each step, so n - 1 is the
        // last step.
        const std::string asked = "#n=" + std::to_string(n) + "&page=" + std::to_string(page_count(n)) +
                                  "&tree=" + std::to_string(last) + (n > 2 ? "&step=" + std::to_string(n - 1) : "");
        const std::string answer = address_answer(asked);
        EXPECT_EQ(text_member(answer, "notice"), "") << asked;
        EXPECT_EQ(text_member(answer, "address"), asked);
    }
}

TEST(ExplorerPage, OnePageOfAChoiceCountsItsOwnTrees)
{
    // Paths on six vertices: 360 of them, so 165, 165 and 30 on their pages.
    const int path6 = shape_named(6, "path"), path7 = shape_named(7, "path");
    // The numbers of paths are n!/2: 360 for six vertices and 2520 for seven. The 210 trees with
    // four leaves leave 210 - 165 = 45 for page 2.
    const struct {
        int n, kind, value, page, on_page, all;
    } cases[] = {
        {6, one_shape, path6, 3, 30, 360},
        {7, one_shape, path7, 2, 165, 2520},
        {6, one_leaf_count, 4, 2, 45, 210},
        {6, all_trees, 0, 8, 1296 - 7 * 165, 1296},
    };
    for (const auto &c : cases) {
        // The first kind and value choose which trees are listed, the last pair which are marked;
        // all_trees with 0 there asks for no marking.
        const std::string page = page_answer(c.n, c.kind, c.value, c.page, all_trees, 0);
        EXPECT_EQ(member(page, "trees"), std::to_string(c.all));
        std::size_t cells = 0;
        // The closing quote in the pattern keeps the total, "trees", from being counted as a cell.
        for (std::size_t at = page.find("\"tree\":"); at != std::string::npos; at = page.find("\"tree\":", at + 1))
            ++cells;
        EXPECT_EQ(cells, static_cast<std::size_t>(c.on_page)) << page.substr(0, 200);
        if (c.kind != all_trees) {
            EXPECT_NE(text_member(page, "marked").find(": " + std::to_string(c.on_page) + " on this page, " +
                                                       std::to_string(c.all) + " of all"),
                      std::string::npos)
                << text_member(page, "marked");
        }
    }
    // 360 paths fill only three pages, and a page past the end gives an empty answer rather than
    // the nearest page.
    EXPECT_EQ(page_answer(6, one_shape, path6, 4, all_trees, 0), "");
    EXPECT_EQ(page_answer(6, one_leaf_count, 6, 1, all_trees, 0), "") << "no tree on six vertices has six leaves";
}

TEST(ExplorerPage, MarkingSaysHowManyTreesItMarksForEveryN)
{
    for (int n = min_vertices; n <= max_vertices; ++n)
        for (int leaves = fewest_leaves(n); leaves <= most_leaves(n); ++leaves) {
            // Marking leaves the listing whole, so the marks counted below are those on page 1
            // alone, while the total said comes from the formula for all trees on n vertices.
            const std::string page = page_answer(n, all_trees, 0, 1, one_leaf_count, leaves);
            int marked = 0;
            for (std::size_t at = page.find("\"marked\":true"); at != std::string::npos;
                 at = page.find("\"marked\":true", at + 1))
                ++marked;
            const std::string said = text_member(page, "marked");
            const std::string wanted = ": " + std::to_string(marked) + " of the ";
            EXPECT_NE(said.find(wanted), std::string::npos) << n << " " << said;
            EXPECT_NE(said.find(", " + std::to_string(trees_with_leaves(n, leaves)) + " of all"), std::string::npos)
                << said;
        }
}

TEST(ExplorerPage, TheCellUnderAPixelFromItsFirstColumnAndRow)
{
    // Cells are 50 pixels square, 15 across and 11 down, and each includes its left and top edge.
    // Pixel (749, 549) is column 14, row 10, so tree 10*15 + 14 = 164; x = 750 or y = 550 is
    // already outside and gives -1.
    const struct {
        int x, y, tree;
    } cases[] = {{0, 0, 0}, {49, 49, 0}, {50, 25, 1}, {25, 50, 15}, {749, 549, 164}, {750, 25, -1}, {25, 550, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(tree_at(6, all_trees, 0, 1, c.x, c.y), c.tree) << c.x << "," << c.y;
    // Page 8 starts at tree 7*165 = 1155; column 1 of row 5 adds 76, giving 1231, which is still
    // below 1296.
    EXPECT_EQ(tree_at(6, all_trees, 0, 8, 25 + 50 * 1, 25 + 50 * 5), 7 * 165 + 5 * 15 + 1);
}

TEST(ExplorerPage, DownloadNamesHoldNoSpaceOrPercent)
{
    // This shape's name contains a space, which an address writes as %20; the file name has a
    // hyphen in its place.
    const int spider = shape_named(6, "spider 3-1-1");
    EXPECT_EQ(text_member(page_answer(6, one_shape, spider, 1, all_trees, 0), "file"),
              "trees-6-shape-spider-3-1-1-page-1.png");
    EXPECT_EQ(text_member(page_answer(6, one_leaf_count, 4, 2, all_trees, 0), "file"), "trees-6-leaves-4-page-2.png");
    EXPECT_EQ(text_member(page_answer(6, all_trees, 0, 4, all_trees, 0), "file"), "trees-6-page-4.png");
}
