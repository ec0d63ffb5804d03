/*
 * Replays an exercise from its request alone: nothing is kept between calls, so the same request
 * gives the same answer. practice_answer draws the tree from the seed, works out its steps, and
 * runs the tries in order through practice_check, moving on one step at each right one. The
 * outcome goes out as JSON, with an address that holds the readable tries for the next replay.
 */
#include "explorer/practice.h"

#include "catalogue/explanation.h"
#include "drawing/figure.h"
#include "explorer/choices.h"
#include "explorer/drawn.h"
#include "explorer/json.h"
#include "shapes/layout.h"
#include "trees/exercises.h"
#include "trees/explain_view.h"
#include "trees/steps.h"
#include "trees/text.h"

#include <cstdio>
#include <vector>

namespace {

// The item counts from 1 and is not checked here, so it must lie in 1..practice_items.
std::uint64_t tree_of(const practice_request &r)
{
    return exercise_trees(r.n, practice_items, r.seed)[static_cast<std::size_t>(r.item - 1)];
}

// On 7 vertices there are 6 edges to join when decoding, but 5 numbers to type when encoding.
int steps_to_do(const practice_request &r)
{
    return r.encoding ? r.n - 2 : r.n - 1;
}

// A try as the address keeps it: "a-b" decoding, a number encoding, "h" a
// hint; false for anything else.
bool reads_as_try(const practice_request &r, const std::string &piece)
{
    if (piece == "h")
        return true;
    // The size limits keep the numbers short before sscanf reads them. The trailing %c catches
    // leftovers, so "3x" reads two items and fails; writing the number back and comparing refuses
    // other spellings, such as "03".
    int a = 0, b = 0;
    char rest = 0;
    if (r.encoding)
        return piece.size() <= 2 && std::sscanf(piece.c_str(), "%d%c", &a, &rest) == 1 && a >= 1 && a <= r.n &&
               std::to_string(a) == piece;
    return piece.size() <= 5 && std::sscanf(piece.c_str(), "%d-%d%c", &a, &b, &rest) == 2 && a >= 1 && b >= 1 &&
           a <= r.n && b <= r.n && a != b && std::to_string(a) + "-" + std::to_string(b) == piece;
}

// Splits at the commas and drops what does not read as a try, empty pieces included, so "1-3,,2-3"
// gives two tries.
std::vector<std::string> tries_of(const practice_request &r)
{
    std::vector<std::string> tries;
    std::size_t at = 0;
    while (at < r.tried.size()) {
        std::size_t end = r.tried.find(',', at);
        if (end == std::string::npos)
            end = r.tried.size();
        const std::string piece = r.tried.substr(at, end - at);
        if (reads_as_try(r, piece))
            tries.push_back(piece);
        at = end + 1;
    }
    return tries;
}

} // namespace

// Edges are indexed from 0 and sequence numbers from 1, so step k uses edges[k - 1] and
// sequence[k]. In each edge `from` is the leaf removed and `to` its neighbour. The attempt must
// already have passed reads_as_try, and must not be a hint.
std::string practice_check(const practice_request &r, std::uint64_t tree, int step, const std::string &attempt)
{
    const pruefer_steps steps = steps_of(r.n, tree, r.encoding);
    const int n = r.n;
    const edge &e = steps.edges[step - 1];
    if (r.encoding) {
        const std::string right = std::to_string(e.to);
        if (attempt == right)
            return "";
        return "the smallest leaf is " + std::to_string(e.from) + ", and its neighbour is " + right + ", not " +
               attempt;
    }
    // An edge may be typed either way round: 3-1 is as right as 1-3.
    int a = 0, b = 0;
    std::sscanf(attempt.c_str(), "%d-%d", &a, &b);
    if ((a == e.from && b == e.to) || (a == e.to && b == e.from))
        return "";
    // The last edge has no sequence number of its own, so it is dealt with before sequence[step]
    // is read below.
    if (step == n - 1)
        return std::to_string(e.from) + " and " + std::to_string(e.to) + " are the two vertices left, so the last edge is " +
               edge_text(e) + ", not " + attempt;
    const std::string rest = spaced_numbers(steps.sequence, step, n - 2);
    const int next = steps.sequence[step];
    // One end is the right neighbour, so the other end is the mistake to name. For 3 3 4 4 at step
    // 1, the try 5-3 gives "is 1, not 5".
    if (a == next || b == next)
        return "the smallest leaf not in " + rest + " is " + std::to_string(e.from) + ", not " +
               std::to_string(a == next ? b : a);
    return "the smallest leaf not in " + rest + " is joined to " + std::to_string(next) + ", the first of them: " +
           edge_text(e) + ", not " + attempt;
}

std::string practice_address(const practice_request &r)
{
    std::string tried;
    for (const std::string &piece : tries_of(r))
        tried += (tried.empty() ? "" : ",") + piece;
    std::string address = std::string("#practice=") + (r.encoding ? "encode" : "decode") + "&n=" +
                          std::to_string(r.n) + "&seed=" + std::to_string(r.seed);
    // Item 1, an empty list of tries and a hidden answer are the defaults, and are left out.
    if (r.item > 1)
        address += "&item=" + std::to_string(r.item);
    if (!tried.empty())
        address += "&tried=" + tried;
    if (r.shown)
        address += "&answer=shown";
    return address;
}

std::string practice_answer(const practice_request &r)
{
    const int n = r.n;
    const std::uint64_t tree = tree_of(r);
    const pruefer_steps steps = steps_of(n, tree, r.encoding);
    const int total = steps_to_do(r);
    // `step` is the step now being tried, from 1; it passes `total` once the last one is right.
    // `missed` and `hinted` concern this step only.
    int step = 1, right_first = 0;
    bool missed = false, hinted = false;
    std::string said, hint;
    std::vector<std::string> made;
    for (const std::string &attempt : tries_of(r)) {
        // Tries beyond the last step are not checked, though the address still keeps them.
        if (step > total)
            break;
        if (attempt == "h") {
            hinted = true;
            // The hint stays through wrong tries and is cleared when the step is done.
            hint = "Hint: " + step_sentence(steps, step, r.encoding);
            continue;
        }
        const std::string wrong = practice_check(r, tree, step, attempt);
        if (!wrong.empty()) {
            missed = true;
            said = "Not " + attempt + ": " + wrong + ".";
            continue;
        }
        // Adds 1 only if the step had neither a wrong try nor a hint. On 3 3 4 4 the tries
        // 1-3,h,2-3 finish two steps and score 1.
        right_first += !missed && !hinted;
        made.push_back(r.encoding ? std::to_string(steps.sequence[step]) : edge_text(steps.edges[step - 1]));
        said = (r.encoding ? "Right: " : "Right: join ") + attempt + ".";
        missed = hinted = false;
        hint.clear();
        ++step;
    }
    const bool done = step > total;
    const std::string sequence = spaced_numbers(steps.sequence, 1, n - 2);
    // `said` is still empty here only if there was no step to do, as in encoding on 2 vertices;
    // then no space goes in front.
    if (done)
        said += std::string(said.empty() ? "" : " ") + "Done: the tree of (" + sequence + ") is " +
                (r.encoding ? "encoded." : "decoded.");
    const int finished = step - 1;
    const std::string score = "Right at the first try: " + std::to_string(right_first) + " of " +
                              std::to_string(finished) + (finished == 1 ? " step" : " steps") +
                              (done ? "" : " so far");

    const std::string dots = ring_dots_json(n);
    std::string made_json;
    for (const std::string &m : made)
        made_json += (made_json.empty() ? "" : ",") + json_string(m);
    // The JSON null stands for the layout when decoding.
    std::string layout = "null";
    if (r.encoding) {
        layout = layout_json(n, steps.edges);
    }
    std::string answer;
    // Lists all n - 1 steps, even when encoding asks for only n - 2 numbers.
    if (r.shown)
        for (int k = 1; k <= n - 1; ++k)
            answer += (k > 1 ? "," : "") + json_string(step_sentence(steps, k, r.encoding));
    const std::string task = r.encoding ? "Encode this tree: type its sequence, number by number"
                                        : "Decode (" + sequence + "): join its edges in the smallest-leaf order";
    // The seed goes as text because a JavaScript number cannot hold every 64-bit value exactly.
    // While an encoding is unfinished, "sequence" is blank, since it is what the learner must
    // find. Once done, `step` is total + 1, so the total is sent instead.
    return "{" + json_text_member("mode", r.encoding ? "encode" : "decode") + "," + json_member("n", n) + "," +
           json_text_member("seed", std::to_string(r.seed)) + "," + json_member("item", r.item) + "," +
           json_member("items", practice_items) + "," + json_text_member("task", task) + "," +
           json_text_member("heading", "Exercise " + std::to_string(r.item) + " of " + std::to_string(practice_items)) +
           "," + json_member("tree", tree_json(n, tree)) + "," +
           json_text_member("sequence", r.encoding && !done ? "" : sequence) + "," + json_member("layout", layout) +
           "," + json_member("dots", "[" + dots + "]") + "," + json_member("width", panel_width) + "," +
           json_member("height", panel_height) + "," + json_member("dot_radius", std::to_string(dot_radius)) + "," +
           json_member("made", "[" + made_json + "]") + "," + json_member("step", done ? total : step) + "," +
           json_member("steps", total) + "," + json_flag("done", done) + "," + json_text_member("said", said) + "," +
           json_text_member("hint", hint) + "," + json_text_member("score", score) + "," +
           json_member("answer", "[" + answer + "]") + "," + json_text_member("address", practice_address(r)) + "}";
}

// Makes a draw of one tree and gives its number as text.
std::string random_tree(int n, std::uint64_t seed)
{
    return std::to_string(exercise_trees(n, 1, seed)[0]);
}
