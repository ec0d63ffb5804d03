/*
 * Writes drawing coordinates as JSON text, for a tree laid out by layout_of and for the dots of a
 * ring.
 */
#include "explorer/drawn.h"

#include "drawing/figure.h"
#include "explorer/json.h"
#include "shapes/layout.h"
#include "trees/explain_view.h"

std::string layout_json(int n, const edge *edges)
{
    const shape_layout l = layout_of(n, edges);
    std::string x, y, labels, lines;
    for (int v = 1; v <= n; ++v) {
        x += (v > 1 ? "," : "") + std::to_string(l.x[v]);
        y += (v > 1 ? "," : "") + std::to_string(l.y[v]);
        labels += (v > 1 ? "," : "") + std::to_string(l.label[v]);
    }
    for (int k = 0; k < n - 1; ++k) {
        const int ends[2] = {l.edges[k].from, l.edges[k].to};
        lines += (k ? "," : "") + json_numbers(ends, 2);
    }
    return "{\"x\":[" + x + "],\"y\":[" + y + "],\"labels\":[" + labels + "],\"edges\":[" + lines + "]}";
}

std::string ring_dots_json(int n)
{
    // The objects come without enclosing brackets, which board_answer adds.
    std::string dots;
    for (int v = 1; v <= n; ++v) {
        double x, y, lx, ly;
        // The dot's centre must be set first, as label_centre takes it to place the label.
        ring_dot(vertex_angle(n, v), x, y);
        label_centre(ring_x, ring_y, x, y, dot_radius, label_size, lx, ly);
        // The coordinates go in as text because json_member's numeric form takes an int and would
        // cut off their fractions.
        dots += std::string(v > 1 ? "," : "") + "{" + json_member("label", v) + "," +
                json_member("x", std::to_string(x)) + "," + json_member("y", std::to_string(y)) + "," +
                json_member("label_x", std::to_string(lx)) + "," + json_member("label_y", std::to_string(ly)) + "}";
    }
    return dots;
}
