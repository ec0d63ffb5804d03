/*
 * Turns typed text into a Pruefer sequence or an edge list in two stages: tokens_of cuts it into
 * tokens that remember their positions, then read_sequence or read_edges checks their order and
 * their values. The vertex count is not given but derived from how many items were typed, so
 * labels can be range-checked only after the whole text is read. The positions let a fault quote
 * the text as it was typed.
 */
#include "trees/input.h"

#include <algorithm>
#include <cctype>
#include <vector>

// A piece of the typed text: a run of digits, a run of other characters
// that are not separators (letters, signs), or one comma or dash. Spaces
// only separate and make no token.
struct token {
    enum kind_t { number, word, comma, dash } kind;
    size_t start, end;   // where it stands in the text
    int value;           // of a number, capped so that a long one stays out of range
};

// A line break is not a space here, so it would join a word token and be refused by both readers.
static bool is_space(char c)
{
    return c == ' ' || c == '\t';
}

static std::vector<token> tokens_of(const std::string &text)
{
    std::vector<token> tokens;
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (is_space(c)) {
            ++at;
            continue;
        }
        if (c == ',' || c == '-') {
            tokens.push_back({c == ',' ? token::comma : token::dash, at, at + 1, 0});
            ++at;
            continue;
        }
        // A run starts as a number and turns into a word at its first non-digit, so "3a" is one
        // word, not a number followed by a letter.
        token t{token::number, at, at, 0};
        // Digits stop being added once the value reaches 1000, so it cannot overflow: "12345" ends
        // as 1234, still above any label a tree may have. Leading zeros are harmless: "03" is 3.
        for (; at < text.size() && !is_space(text[at]) && text[at] != ',' && text[at] != '-'; ++at) {
            if (!std::isdigit(static_cast<unsigned char>(text[at])))
                t.kind = token::word;
            else if (t.value < 1000)
                t.value = t.value * 10 + (text[at] - '0');
        }
        t.end = at;
        tokens.push_back(t);
    }
    return tokens;
}

// Runs from the start of one token to the end of another, so the spaces typed between them are
// kept in the message.
static std::string piece_of(const std::string &text, const token &first, const token &last)
{
    return text.substr(first.start, last.end - first.start);
}

// A comma separates two items: one at either end or next to another is stray.
static bool stray_comma(const std::vector<token> &tokens, size_t at)
{
    return at == 0 || at + 1 == tokens.size() || tokens[at - 1].kind == token::comma ||
           tokens[at + 1].kind == token::comma;
}

// Commas are only checked for their place and then dropped; the numbers alone make the sequence.
// Text without tokens passes both checks and gives n = 2 with nothing written to seq.
bool read_sequence(const std::string &text, int &n, int seq[], input_fault &fault, int most)
{
    const std::vector<token> tokens = tokens_of(text);
    std::vector<token> numbers;
    for (size_t at = 0; at < tokens.size(); ++at) {
        const token &t = tokens[at];
        if (t.kind == token::comma && stray_comma(tokens, at)) {
            fault = {"stray comma in the sequence", text};
            return false;
        }
        if (t.kind == token::word || t.kind == token::dash) {
            fault = {"the sequence takes whole numbers separated by commas or spaces, not", piece_of(text, t, t)};
            return false;
        }
        if (t.kind == token::number)
            numbers.push_back(t);
    }
    // Checked before anything is stored, because seq has room for a limited number of entries.
    if (numbers.size() > static_cast<size_t>(most - 2)) {
        fault = {"a sequence has at most " + std::to_string(most - 2) + " numbers (a tree on at most " +
                     std::to_string(most) + " vertices), not " +
                     std::to_string(numbers.size()) + " in",
                 text};
        return false;
    }
    // Four numbers as in "3,3,4,4" give n = 6, so each may be 1..6. n is already set when a number
    // is then refused, so callers can use n and seq only after true.
    n = static_cast<int>(numbers.size()) + 2;
    for (size_t k = 0; k < numbers.size(); ++k) {
        if (numbers[k].value < 1 || numbers[k].value > n) {
            fault = {"a sequence of " + std::to_string(n - 2) + (n == 3 ? " number (" : " numbers (") +
                         std::to_string(n) + " vertices) takes numbers 1.." + std::to_string(n) + ", not",
                     piece_of(text, numbers[k], numbers[k])};
            return false;
        }
        // Entries start at seq[1]; seq[0] is left as it was.
        seq[k + 1] = numbers[k].value;
    }
    return true;
}

// Edges are gathered in local vectors and copied out only once their count and labels are in
// range. As spaces make no token, "1 - 3" reads the same as "1-3".
bool read_edges(const std::string &text, int &n, edge edges[], input_fault &fault, int most)
{
    const std::vector<token> tokens = tokens_of(text);
    std::vector<edge> found;
    std::vector<std::pair<token, token>> labels;   // each edge's two numbers, for messages
    for (size_t at = 0; at < tokens.size();) {
        if (tokens[at].kind == token::comma) {
            if (stray_comma(tokens, at)) {
                fault = {"stray comma in the edges", text};
                return false;
            }
            ++at;
            continue;
        }
        // An edge: a number, a dash, a number.
        const token::kind_t form[3] = {token::number, token::dash, token::number};
        // The first token that breaks the form ends the quoted piece. For "1 3" that is the 3; for
        // "1-" the text runs out, and min falls back to the last token there is, the dash.
        for (int k = 0; k < 3; ++k)
            if (at + k >= tokens.size() || tokens[at + k].kind != form[k]) {
                const token &last = tokens[std::min(at + k, tokens.size() - 1)];
                fault = {"an edge is two labels joined by '-' (1-3), not", piece_of(text, tokens[at], last)};
                return false;
            }
        found.push_back({tokens[at].value, tokens[at + 2].value});
        labels.push_back({tokens[at], tokens[at + 2]});
        at += 3;
    }
    if (found.empty()) {
        fault = {"no edges in", text};
        return false;
    }
    if (found.size() > static_cast<size_t>(most - 1)) {
        fault = {"a tree on at most " + std::to_string(most) + " vertices has at most " +
                     std::to_string(most - 1) + " edges, not " + std::to_string(found.size()) + " in",
                 text};
        return false;
    }
    // A tree has one edge fewer than vertices, so five edges must use the labels 1..6.
    n = static_cast<int>(found.size()) + 1;
    for (size_t k = 0; k < found.size(); ++k)
        for (const token &label : {labels[k].first, labels[k].second})
            if (label.value < 1 || label.value > n) {
                // The label is quoted from the text, not from its value, which is cut short for
                // long numbers.
                fault = {std::to_string(found.size()) + (found.size() == 1 ? " edge makes" : " edges make") +
                             " a tree on 1.." + std::to_string(n) + ", so label " +
                             text.substr(label.start, label.end - label.start) + " is out of range in",
                         piece_of(text, labels[k].first, labels[k].second)};
                return false;
            }
    for (size_t k = 0; k < found.size(); ++k)
        edges[k] = found[k];
    // Must follow the range check: tree_fault uses the labels as array indices.
    const std::string why = tree_fault(n, edges);
    if (!why.empty()) {
        fault = {"not a tree: " + why + ", in", text};
        return false;
    }
    return true;
}
