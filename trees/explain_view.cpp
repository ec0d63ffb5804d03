/*
 * Works out what a picture of one step in encoding or decoding a Prüfer sequence shows, and where
 * its parts go. view_of_step chooses the heading and the look of each edge, dot and number; the
 * functions after it only compute positions.
 */
#include "trees/explain_view.h"

#include "trees/text.h"

#include <cmath>

static std::string heading_of(const pruefer_steps &steps, int step, bool encoding)
{
    const edge &e = steps.edges[step - 1];
    const std::string joined = edge_text(e);
    std::string text = "Step " + std::to_string(step) + ": ";
    // The last of the n - 1 steps handles the edge between the two remaining vertices, which has
    // no number in the sequence.
    if (step == steps.n - 1)
        return text + (encoding ? joined + " is left" : "join " + joined);
    if (encoding)
        return text + "remove leaf " + std::to_string(e.from);
    return text + "join " + joined;
}

step_view view_of_step(const pruefer_steps &steps, int step, bool encoding)
{
    const int n = steps.n;
    const bool last = step == n - 1;
    step_view view;
    view.n = n;
    view.step = step;
    view.encoding = encoding;
    view.heading = heading_of(steps, step, encoding);
    // Taken from the whole tree, so it is the same at every step.
    view.leaf_count = decode_sequence(n, steps.sequence).leaf_count;
    const bool gallery_colours = n <= max_vertices;
    // Decoding builds the tree up to this step; encoding takes it down from
    // the whole tree, the edges of earlier steps already gone.
    for (int k = 1; k <= n - 1; ++k) {
        // Every edge is copied at every step; its look alone tells how it appears. With n = 6 at
        // step 3, edge 3 is current. Encoding has 1 and 2 faint and 4 and 5 found, while decoding
        // has 1 and 2 found and 4 and 5 none.
        view.edges[k - 1] = steps.edges[k - 1];
        edge_look &look = view.looks[k - 1];
        if (last && gallery_colours)
            look = edge_look::finished;
        else if (last)
            look = k == step ? edge_look::current : edge_look::found;
        else if (k == step)
            look = edge_look::current;
        else if (encoding ? k > step : k < step)
            look = edge_look::found;
        else if (k < step)
            look = edge_look::faint;
        else
            look = edge_look::none;
    }
    // Leaves of earlier steps are out of the rule: their dots fade.
    for (int k = 1; k < step && !last; ++k)
        view.faded[steps.edges[k - 1].from] = true;
    // Vertices count from 1, so 0 means no ring.
    view.ringed = last ? 0 : steps.edges[step - 1].from;

    view.caption = n == 2 ? "the sequence is empty" : "Pr\u00fcfer sequence";
    for (int k = 1; k <= n - 2; ++k) {
        // While encoding, numbers after this step are not known yet and show as a blank. At the
        // last step, k stays below step and all are plain.
        const bool to_write = encoding && !last && k > step;
        view.numbers[k] = to_write ? "_" : std::to_string(steps.sequence[k]);
        if (k == step)
            view.number_looks[k] = number_look::current;
        else if (!last && (encoding ? k > step : k < step))
            view.number_looks[k] = number_look::faint;
        else
            view.number_looks[k] = number_look::plain;
    }
    return view;
}

void sequence_place(int count, int k, double &dx, double &dy, double &font_size)
{
    // Offsets are centred on 0: four numbers lie at -39, -13, 13 and 39.
    if (count <= 8) {
        dx = 26 * (k - 1 - (count - 1) / 2.0);
        dy = 0;
        font_size = 20;
        return;
    }
    // An odd count puts the extra number in the first row: 9 splits into 5 and 4, and number 6
    // opens the second row at -36.
    const int first_row = (count + 1) / 2;
    const bool second = k > first_row;
    const int in_row = second ? count - first_row : first_row;
    const int place = second ? k - first_row : k;
    dx = 24 * (place - 1 - (in_row - 1) / 2.0);
    dy = second ? 10 : -8;
    font_size = 15;
}

void ring_dot(double angle, double &x, double &y)
{
    x = ring_x + ring_radius * std::cos(angle);
    // The minus makes growing angles run anticlockwise where y points down.
    y = ring_y - ring_radius * std::sin(angle);
}

void label_centre(double cx, double cy, double x, double y, double dot, double font_size, double &lx, double &ly)
{
    const double away = std::hypot(x - cx, y - cy);
    const double gap = dot + font_size * 0.9;
    // A dot right on the centre has no outward direction, so its label stays on it and nothing is
    // divided by zero.
    lx = away > 0 ? x + (x - cx) / away * gap : x;
    ly = away > 0 ? y + (y - cy) / away * gap : y;
}
