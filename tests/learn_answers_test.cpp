// The explorer's learning answers: one tree beyond the gallery named by its
// index as text, and the board a tree is built on, its refusals and the
// tree it makes, against the export's own steps and a cycle found here.
#include "explorer/answers.h"
#include "explorer/board.h"
#include "explorer/practice.h"
#include "explorer/symmetry.h"
#include "shapes/shapes.h"
#include "shapes/symmetry.h"
#include "trees/exercises.h"
#include "trees/steps.h"
#include "trees/trees.h"

#include <gtest/gtest.h>

#include <string>

namespace {
bool holds(const std::string &text, const std::string &piece)
{
    return text.find(piece) != std::string::npos;
}

TEST(OneTreeAnswers, IndicesBeyondJavaScriptNumbersStayExact)
{
    // 16^14 - 1 is above 2^53: its card and address keep every digit.
    const std::string top = "72057594037927935";
    std::uint64_t index = 0;
    ASSERT_TRUE(read_tree_index(16, top, index));
    EXPECT_EQ(index, sequence_count(16) - 1);
    const std::string card = card_answer(16, index, false);
    EXPECT_TRUE(holds(card, "\"title\":\"Tree 72057594037927935 of 72057594037927936 on sixteen vertices: (16 16"))
        << card;
    EXPECT_TRUE(holds(card, "each digit + 1: 16 16 16")) << card;
    EXPECT_FALSE(holds(card, "\"page\"")) << "no page beyond eight vertices: " << card;
    EXPECT_TRUE(holds(address_answer("#n=6&page=4&tree=525&steps=hidden"), "\"address\":\"#n=6&page=4&tree=525&steps=hidden\""));
    EXPECT_TRUE(holds(address_answer("#n=16&tree=5&steps=hidden"), "\"hidden\":true"));
    const std::string address = address_answer("#n=16&tree=" + top + "&step=2");
    EXPECT_TRUE(holds(address, "\"tree\":\"" + top + "\"")) << address;
    EXPECT_TRUE(holds(address, "\"address\":\"#n=16&tree=" + top + "&step=2\"")) << address;

    struct refused {
        int n;
        const char *text;
    };
    for (const refused &r : {refused{16, "72057594037927936"}, refused{9, "-1"}, refused{9, "1e3"}, refused{9, ""},
                             refused{17, "0"}, refused{9, "99999999999999999999999"}}) {
        SCOPED_TRACE(r.text);
        EXPECT_FALSE(read_tree_index(r.n, r.text, index));
    }
}

TEST(OneTreeAnswers, TheCardSaysHowTheIndexGivesTheSequence)
{
    const std::string card = card_answer(7, 9999, false);
    EXPECT_TRUE(holds(card, "\"title\":\"Tree 9999 of 16807 on seven vertices: (5 2 2 1 4)\"")) << card;
    EXPECT_TRUE(holds(card, "\"digits\":\"9999 = 41103 in base 7; each digit + 1: 5 2 2 1 4\"")) << card;
    // A nine-vertex sequence, as a textbook gives it, found and shown alone.
    const std::string found = find_answer("4 4 1 3 3 2 1", 6);
    EXPECT_TRUE(holds(found, "\"n\":9,\"index\":\"1773099\"")) << found;
    EXPECT_TRUE(holds(find_answer("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", 6), "error"));
}

TEST(Board, BuildsJoinsPartsAndRefusesCycles)
{
    struct step {
        int from, to;
        bool done;
        const char *said;
    };
    board b;
    b.n = 6;
    const step steps[] = {
        {1, 2, true, "joined 1-2"},
        {2, 3, true, "joined 2-3"},
        {1, 3, false, "1-3 would close the cycle 1-2-3-1, so it is not joined"},
        {3, 1, false, "3-1 would close the cycle 3-2-1-3, so it is not joined"},
        {2, 1, true, "parted 2-1"},
        {1, 3, true, "joined 1-3"},
    };
    for (const step &s : steps) {
        std::string said;
        EXPECT_EQ(choose_pair(b, s.from, s.to, said), s.done);
        EXPECT_EQ(said, s.said);
    }
    EXPECT_EQ(build_text(b), "2-3,1-3");
    EXPECT_EQ(board_sentence(b), "2 edges in 4 parts: join the parts");
}

TEST(Board, ItsTreeIsTheEncodingOfItsEdges)
{
    // Built in this order, by hand or by its address.
    const std::string answer = board_answer(6, "1-3,2-3,3-4,5-4,4-6");
    EXPECT_TRUE(holds(answer, "\"index\":525,\"sequence\":\"3 3 4 4\"")) << answer;
    EXPECT_TRUE(holds(answer, "5 edges in one part: a tree")) << answer;
    const std::string address = address_answer("#n=6&build=1-3,2-3,3-4,5-4,4-6");
    EXPECT_TRUE(holds(address, "\"page\":4,\"tree\":525")) << address;
    EXPECT_TRUE(holds(address, "\"encoding\":true")) << address;
    EXPECT_TRUE(holds(address, "\"address\":\"#n=6&build=1-3,2-3,3-4,5-4,4-6\"")) << address;

    // Four edges, two parts; a cycle, a repeated vertex and a label above n dropped and said.
    const std::string partial = address_answer("#n=6&build=1-3,2-3,1-2,4-4,3-9,5-6");
    EXPECT_TRUE(holds(partial, "\"build\":\"1-3,2-3,5-6\"")) << partial;
    EXPECT_TRUE(holds(partial, "1-2 would close the cycle 1-3-2-1")) << partial;
    EXPECT_TRUE(holds(board_answer(6, "1-3,2-3,5-6,4-5"), "4 edges in 2 parts: join the parts"));
    EXPECT_TRUE(holds(board_answer(6, ""), "0 edges in 6 parts"));

    // Every n of the board: a path built by hand encodes as the export encodes it.
    for (int n = 2; n <= max_tree_vertices; ++n) {
        std::string build;
        edge edges[max_tree_vertices - 1];
        for (int v = 1; v < n; ++v) {
            build += (v > 1 ? "," : "") + std::to_string(v) + "-" + std::to_string(v + 1);
            edges[v - 1] = {v, v + 1};
        }
        const std::uint64_t index = index_of_sequence(n, encode_steps(n, edges).sequence);
        const std::string index_text = n <= max_vertices ? std::to_string(index) : "\"" + std::to_string(index) + "\"";
        EXPECT_TRUE(holds(board_answer(n, build), "\"index\":" + index_text)) << n;
    }
}
TEST(Practice, TheSeedDrawsTheExercisesAndEveryTryIsChecked)
{
    // The exercises are the seed's draw, the same on every load.
    practice_request r;
    r.n = 7;
    r.seed = 42;
    const std::vector<std::uint64_t> drawn = exercise_trees(7, practice_items, 42);
    for (r.item = 1; r.item <= practice_items; ++r.item)
        EXPECT_TRUE(holds(practice_answer(r), "\"tree\":" + std::to_string(drawn[r.item - 1]) + ","));
    r.seed = 43;
    r.item = 1;
    EXPECT_FALSE(holds(practice_answer(r), "\"tree\":" + std::to_string(drawn[0]) + ","));

    // A seed whose first six-vertex exercise is (3 3 4 4), tree 525.
    r.n = 6;
    r.seed = 0;
    while (exercise_trees(6, practice_items, r.seed)[0] != 525)
        ++r.seed;
    struct checked {
        bool encoding;
        int step;
        const char *attempt, *said;
    } cases[] = {
        {false, 2, "2-3", ""},
        {false, 2, "3-2", ""},
        {false, 2, "5-3", "the smallest leaf not in 3 4 4 is 2, not 5"},
        {false, 2, "2-4", "the smallest leaf not in 3 4 4 is joined to 3, the first of them: 2-3, not 2-4"},
        {false, 5, "4-5", "4 and 6 are the two vertices left, so the last edge is 4-6, not 4-5"},
        {true, 1, "3", ""},
        {true, 3, "3", "the smallest leaf is 3, and its neighbour is 4, not 3"},
    };
    for (const checked &c : cases) {
        r.encoding = c.encoding;
        EXPECT_EQ(practice_check(r, 525, c.step, c.attempt), c.said) << c.attempt;
    }

    // Right, wrong then right, a hint then right, right, right: three of
    // five steps at the first try.
    r.encoding = false;
    r.tried = "1-3,5-3,2-3,h,3-4,4-5,6-4,9-9,x";
    const std::string answer = practice_answer(r);
    EXPECT_TRUE(holds(answer, "\"score\":\"Right at the first try: 3 of 5 steps\"")) << answer;
    EXPECT_TRUE(holds(answer, "\"done\":true")) << answer;
    EXPECT_TRUE(holds(answer, "&tried=1-3,5-3,2-3,h,3-4,4-5,6-4\"")) << "tries that do not read are dropped: " << answer;
    r.tried = "1-3,5-3";
    EXPECT_TRUE(holds(practice_answer(r), "Not 5-3: the smallest leaf not in 3 4 4 is 2, not 5."));
    r.tried = "1-3,h";
    EXPECT_TRUE(holds(practice_answer(r), "Hint: step 2: 2 is the smallest leaf not in 3 4 4; join 2-3"));
}
TEST(Symmetry, TheRelabellingBetweenTwoTreesOfAShapeTakesEdgesToEdges)
{
    // Every shape of every n up to eight lists |Aut| relabellings; a
    // relabelling is found between two paths, edge for edge, and none
    // between a path and a star.
    for (int n = min_vertices; n <= max_vertices; ++n)
        for (int s = 0; s < shape_count(n); ++s) {
            SCOPED_TRACE(std::to_string(n) + " " + shape_name(n, s));
            const std::string answer = symmetry_answer(n, s);
            ASSERT_FALSE(answer.empty());
            EXPECT_TRUE(holds(answer, "\"aut\":" + std::to_string(shape_automorphisms(n, s)) + ","));
        }
    const tree path = decode_tree(6, first_tree_of_shape(6, shape_named(6, "path")));
    const tree star = decode_tree(6, first_tree_of_shape(6, shape_named(6, "star")));
    int image[max_tree_vertices + 1] = {};
    EXPECT_FALSE(relabelling_between(6, path.edges, star.edges, image));
    // The path 1-2-3-4-5-6 (sequence 2 3 4 5) onto the path 1-6-5-4-3-2 (sequence 6 5 4 3).
    const int seq[] = {0, 2, 3, 4, 5};
    const tree straight = decode_sequence(6, seq);
    const int turned[] = {0, 6, 5, 4, 3};
    const tree other = decode_sequence(6, turned);
    ASSERT_TRUE(relabelling_between(6, straight.edges, other.edges, image));
    for (int k = 0; k < 5; ++k) {
        bool found = false;
        for (int j = 0; j < 5; ++j)
            found = found || (image[straight.edges[k].from] == other.edges[j].from &&
                              image[straight.edges[k].to] == other.edges[j].to) ||
                    (image[straight.edges[k].from] == other.edges[j].to &&
                     image[straight.edges[k].to] == other.edges[j].from);
        EXPECT_TRUE(found) << k;
    }
    const std::string path_answer = symmetry_answer(6, shape_named(6, "path"));
    EXPECT_TRUE(holds(path_answer, "\"relabellings\":[\"the identity\",\"(1 4)(2 3)(5 6)\"]")) << path_answer;
    EXPECT_TRUE(holds(path_answer, "|Aut| = 2, so the path has 360 = 720/2 labelled trees")) << path_answer;
}
} // namespace
