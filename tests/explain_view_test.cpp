// What each step of an explanation shows, over every tree on 2 to 7
// vertices both ways: the story the panels tell must hold whichever of the
// cairo picture or the browser draws them.
#include "trees/explain_view.h"
#include "trees/steps.h"
#include "trees/trees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

pruefer_steps steps_of(int n, int index, bool encoding)
{
    int seq[max_vertices - 1];
    pruefer_sequence(n, index, seq);
    const pruefer_steps decoded = decode_steps(n, seq);
    return encoding ? encode_steps(n, decoded.edges) : decoded;
}

TEST(ExplainViewTest, EveryStepOfEveryTreeTellsTheSameStory)
{
    for (int n = min_vertices; n <= 7; ++n)
        for (int index = 0; index < tree_count(n); ++index)
            for (const bool encoding : {false, true}) {
                const pruefer_steps steps = steps_of(n, index, encoding);
                SCOPED_TRACE("n " + std::to_string(n) + ", tree " + std::to_string(index) +
                             (encoding ? ", encoding" : ", decoding"));
                for (int step = 1; step <= n - 1; ++step) {
                    const step_view view = view_of_step(steps, step, encoding);
                    const bool last = step == n - 1;
                    int current = 0, faded = 0;
                    for (int k = 0; k < n - 1; ++k) {
                        const edge_look look = view.looks[k];
                        // The whole tree at the end; before it, this step's edge stands out,
                        // decoding shows what was found and encoding what is left.
                        const edge_look want = last            ? edge_look::finished
                                               : k + 1 == step ? edge_look::current
                                               : encoding      ? (k + 1 > step ? edge_look::found : edge_look::faint)
                                                               : (k + 1 < step ? edge_look::found : edge_look::none);
                        ASSERT_EQ(static_cast<int>(look), static_cast<int>(want)) << "edge " << k << " step " << step;
                        current += look == edge_look::current;
                    }
                    EXPECT_EQ(current, last ? 0 : 1);
                    // The leaves taken so far fade; this step's is ringed, never faded.
                    for (int v = 1; v <= n; ++v)
                        faded += view.faded[v];
                    EXPECT_EQ(faded, last ? 0 : step - 1);
                    EXPECT_EQ(view.ringed, last ? 0 : steps.edges[step - 1].from);
                    if (!last) {
                        EXPECT_FALSE(view.faded[view.ringed]);
                    }
                    // Decoding uses the sequence up; encoding writes it down.
                    for (int k = 1; k <= n - 2; ++k) {
                        const bool unwritten = encoding && !last && k > step;
                        EXPECT_EQ(view.numbers[k], unwritten ? "_" : std::to_string(steps.sequence[k]));
                        const number_look want = k == step ? number_look::current
                                                 : !last && (encoding ? k > step : k < step) ? number_look::faint
                                                                                             : number_look::plain;
                        EXPECT_EQ(static_cast<int>(view.number_looks[k]), static_cast<int>(want));
                    }
                }
            }
}

TEST(ExplainViewTest, HeadingsAndCaptions)
{
    const int seq[] = {0, 3, 3, 4, 4};
    const pruefer_steps decoding = decode_steps(6, seq);
    const pruefer_steps encoding = encode_steps(6, decoding.edges);
    EXPECT_EQ(view_of_step(decoding, 1, false).heading, "Step 1: join 1-3");
    EXPECT_EQ(view_of_step(decoding, 5, false).heading, "Step 5: join 4-6");
    EXPECT_EQ(view_of_step(encoding, 1, true).heading, "Step 1: remove leaf 1");
    EXPECT_EQ(view_of_step(encoding, 5, true).heading, "Step 5: 4-6 is left");
    EXPECT_EQ(view_of_step(decoding, 2, false).caption, "Pr\u00fcfer sequence");
    EXPECT_EQ(view_of_step(decode_steps(2, seq), 1, false).caption, "the sequence is empty");
    EXPECT_EQ(view_of_step(decoding, 1, false).leaf_count, 4);
}

// The ring's dots lie on its circle at their angles, and every label sits
// further out than its dot, on the line from the centre through it.
TEST(ExplainViewTest, LabelsSitOutsideTheirDots)
{
    for (const double angle : {0.0, 1.0, 2.5, 3.14159, 4.7, 6.2}) {
        double x, y, lx, ly;
        ring_dot(angle, x, y);
        EXPECT_NEAR(std::hypot(x - ring_x, y - ring_y), ring_radius, 1e-9);
        EXPECT_NEAR(x - ring_x, ring_radius * std::cos(angle), 1e-9);
        EXPECT_NEAR(ring_y - y, ring_radius * std::sin(angle), 1e-9);   // y runs down
        label_centre(ring_x, ring_y, x, y, dot_radius, label_size, lx, ly);
        EXPECT_NEAR(std::hypot(lx - ring_x, ly - ring_y), ring_radius + dot_radius + label_size * 0.9, 1e-9);
        EXPECT_NEAR((lx - ring_x) * (y - ring_y) - (ly - ring_y) * (x - ring_x), 0, 1e-9);
    }
}

} // namespace
