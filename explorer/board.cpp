/*
 * Replays a text list of vertex pairs into a forest, applies one more choice to it, and writes the
 * result as JSON. No board is kept between calls: choose_pair takes the pairs in turn, and
 * build_text writes the remaining edges back as text for the next call. Because choose_pair
 * refuses a pair whose ends are already connected, the board stays a forest, and both the tree
 * test and the count of parts rest on that.
 */
#include "explorer/board.h"

#include "drawing/figure.h"
#include "explorer/choices.h"
#include "explorer/drawn.h"
#include "explorer/json.h"
#include "shapes/shapes.h"
#include "trees/explain_view.h"
#include "trees/steps.h"
#include "trees/text.h"

#include <cstdio>

namespace {

// Edges have no direction here, so 1-3 and 3-1 are the same pair.
bool same_pair(const edge &e, int a, int b)
{
    return (e.from == a && e.to == b) || (e.from == b && e.to == a);
}

// The path from `from` to `to` along the board's edges, both ends in it;
// empty when they are in different parts.
std::vector<int> path_between(const board &b, int from, int to)
{
    // Indexed by vertex, so both ends must lie in 1..max_tree_vertices. 0 means not reached yet,
    // which works because vertices count from 1.
    int came_from[max_tree_vertices + 1] = {};
    std::vector<int> queue = {from};
    // The start is its own predecessor, so the search never enters it again.
    came_from[from] = from;
    for (std::size_t at = 0; at < queue.size(); ++at) {
        const int v = queue[at];
        for (const edge &e : b.edges) {
            // The other end of an edge that touches v, or 0 for an edge that does not.
            const int w = e.from == v ? e.to : e.to == v ? e.from : 0;
            if (w && !came_from[w]) {
                came_from[w] = v;
                queue.push_back(w);
            }
        }
    }
    std::vector<int> path;
    if (!came_from[to])
        return path;
    for (int v = to; v != from; v = came_from[v])
        path.insert(path.begin(), v);
    path.insert(path.begin(), from);
    return path;
}

std::string plural(int count, const char *one, const char *many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

bool choose_pair(board &b, int from, int to, std::string &said)
{
    const std::string pair = std::to_string(from) + "-" + std::to_string(to);
    // Parting is tried first: a joined pair is connected, so the path search below would refuse it
    // as a cycle.
    for (std::size_t k = 0; k < b.edges.size(); ++k)
        if (same_pair(b.edges[k], from, to)) {
            b.edges.erase(b.edges.begin() + static_cast<long>(k));
            said = "parted " + pair;
            return true;
        }
    const std::vector<int> path = path_between(b, from, to);
    if (!path.empty()) {
        std::string cycle;
        // With edges 1-2 and 2-3, choosing 1 and 3 finds the path 1, 2, 3; the loop writes
        // "1-2-3-" and the final 1 closes it.
        for (const int v : path)
            cycle += std::to_string(v) + "-";
        said = pair + " would close the cycle " + cycle + std::to_string(from) + ", so it is not joined";
        return false;
    }
    b.edges.push_back({from, to});
    said = "joined " + pair;
    return true;
}

board board_of(int n, const std::string &build, std::string &dropped)
{
    board b;
    b.n = n;
    std::size_t at = 0;
    while (at < build.size()) {
        std::size_t end = build.find(',', at);
        if (end == std::string::npos)
            end = build.size();
        const std::string piece = build.substr(at, end - at);
        // For the last piece this lands past the end and stops the loop. A trailing comma adds no
        // piece, but two commas in a row give an empty one, which is reported.
        at = end + 1;
        int from = 0, to = 0;
        char rest = 0;
        std::string said;
        // The %c would catch text after the second number, so a result of 2 means nothing follows
        // it. The range test must precede choose_pair, whose search indexes an array by vertex.
        if (std::sscanf(piece.c_str(), "%d-%d%c", &from, &to, &rest) != 2 || from < 1 || to < 1 || from > n ||
            to > n || from == to || piece.size() > 5) {
            dropped += (dropped.empty() ? "" : "; ") + ("'" + piece.substr(0, 12) + "' is no pair of vertices 1.." +
                                                         std::to_string(n));
            continue;
        }
        // A pair listed twice is joined and then parted, so "1-2,1-2" leaves no edge and reports
        // nothing.
        if (!choose_pair(b, from, to, said))
            dropped += (dropped.empty() ? "" : "; ") + said;
    }
    return b;
}

std::string build_text(const board &b)
{
    std::string text;
    for (const edge &e : b.edges)
        text += (text.empty() ? "" : ",") + edge_text(e);
    return text;
}

bool board_is_tree(const board &b)
{
    // A forest, as the board always is, with n - 1 edges is one tree.
    return static_cast<int>(b.edges.size()) == b.n - 1;
}

std::string board_sentence(const board &b)
{
    // In a forest each edge lowers the number of parts by one: 6 vertices with 4 edges make 2
    // parts.
    const int edges = static_cast<int>(b.edges.size()), parts = b.n - edges;
    if (parts == 1)
        return plural(edges, "edge", "edges") + " in one part: a tree";
    return plural(edges, "edge", "edges") + " in " + std::to_string(parts) + " parts: " +
           (edges == 0 ? "choose two vertices to join them" : "join the parts");
}

std::string board_answer(int n, const std::string &build)
{
    if (n < min_vertices || n > max_tree_vertices)
        return "";
    std::string dropped;
    const board b = board_of(n, build, dropped);
    std::string edges, dots;
    for (const edge &e : b.edges) {
        const int ends[2] = {e.from, e.to};
        edges += (edges.empty() ? "" : ",") + json_numbers(ends, 2);
    }
    dots = ring_dots_json(n);
    std::string tree = "null";
    if (board_is_tree(b)) {
        const pruefer_steps steps = encode_steps(n, b.edges.data());
        const std::uint64_t index = index_of_sequence(n, steps.sequence);
        // On 2 vertices the range 1..0 holds no numbers, so the sentence below says "empty".
        const std::string sequence = spaced_numbers(steps.sequence, 1, n - 2);
        const std::string shape = tree_shape_name(n, b.edges.data());
        const std::string said = "A tree: its sequence is " + (sequence.empty() ? "empty" : "(" + sequence + ")") +
                                 ", its index " + std::to_string(index) + ", its shape " + shape;
        tree = "{" + json_member("index", tree_json(n, index)) + "," + json_text_member("sequence", sequence) + "," +
               json_text_member("shape", shape) + "," + json_text_member("said", said + ".") + "}";
    }
    return "{" + json_member("n", n) + "," + json_text_member("build", build_text(b)) + "," +
           json_member("edges", "[" + edges + "]") + "," + json_member("dots", "[" + dots + "]") + "," +
           json_member("width", panel_width) + "," + json_member("height", panel_height) + "," +
           json_member("dot_radius", std::to_string(dot_radius)) + "," +
           json_member("label_size", std::to_string(label_size)) + "," +
           json_text_member("said", board_sentence(b)) + "," + json_text_member("dropped", dropped) + "," +
           json_member("tree", tree) + "}";
}

std::string board_choice_answer(int n, const std::string &build, int from, int to)
{
    // Equal ends are turned away here; choose_pair would find a path of one vertex and call it a
    // cycle.
    if (n < min_vertices || n > max_tree_vertices || from < 1 || to < 1 || from > n || to > n || from == to)
        return "";
    std::string dropped, said;
    board b = board_of(n, build, dropped);
    const bool done = choose_pair(b, from, to, said);
    return "{" + json_text_member("build", build_text(b)) + "," + json_text_member("said", said) + "," +
           json_flag("refused", !done) + "}";
}
