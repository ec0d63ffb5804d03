/*
 * Checks the text of command-line options and stores the results in the export's settings. Each
 * reader returns 0 or the status from bad_argument, and readers built on others pass a nonzero
 * status straight up. Some settings are stored before a later check refuses, so a nonzero status
 * can leave the options partly filled.
 */
#include "export/values.h"

#include "export/options.h"
#include "pictures/explanation.h"
#include "shapes/shapes.h"
#include "trees/input.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <random>

int read_file_name(const char *value, const std::string &option, std::string &into)
{
    if (*value == '\0')
        return bad_argument("empty file name after", option);
    into = value;
    return 0;
}

int read_picture_name(const char *value, const std::string &option, const char *writer,
                      const picture_formats &offered, std::string &into, picture_format &format, const char *kind,
                      bool to_standard_output)
{
    if (const int status = read_file_name(value, option, into))
        return status;
    // "-" names no format; the picture's own goes there.
    if (to_standard_output && into == "-") {
        // The first offered format is taken without a check, so the list must not be empty.
        format = offered.front();
        return 0;
    }
    if (!picture_format_named(into, offered, format))
        return bad_argument(std::string(writer) + " writes a " + picture_endings(offered) + " " + kind + ", not",
                            value);
    return 0;
}

int read_explanation(const std::string &option, const char *tree_text, const char *file, bool encoding,
                     export_options &o)
{
    // The path doubles as the mark that a tree was already given. That works because an empty file
    // name is refused, so a successful read never leaves it empty.
    if (!o.explain_path.empty())
        return bad_argument("one tree is explained at a time, so not a second", option);
    input_fault fault;
    int n = 0;
    if (encoding) {
        // A tree on n vertices has n - 1 edges, so this holds the largest tree allowed; the same
        // limit is passed to the reader.
        edge edges[max_tree_vertices - 1];
        if (!read_edges(tree_text, n, edges, fault, max_tree_vertices))
            return bad_argument(fault.what, fault.piece);
        o.explain_steps = encode_steps(n, edges);
    } else {
        int seq[max_tree_vertices - 1];
        if (!read_sequence(tree_text, n, seq, fault, max_tree_vertices))
            return bad_argument(fault.what, fault.piece);
        o.explain_steps = decode_steps(n, seq);
    }
    o.explain_encoding = encoding;
    return read_picture_name(file, option, option.c_str(), explanation_formats, o.explain_path, o.explain_format,
                             "picture, or text to -", true);
}

int read_choice(export_options &o)
{
    // The vertex count must be set before this runs, since shape names and leaf limits both depend
    // on it.
    const int n = o.vertices;
    const std::string on = " on " + std::to_string(n) + " vertices";
    if (o.shape_text) {
        o.choice.shape = shape_named(n, o.shape_text);
        if (o.choice.shape < 0)
            return bad_argument(("shape must be one of " + shape_names(n) + on + ", not").c_str(), o.shape_text);
    }
    if (o.leaves_text) {
        o.choice.leaves = read_number(o.leaves_text, fewest_leaves(n), most_leaves(n));
        // A negative result marks a refused number, and the message repeats the same limits the
        // number was read against.
        if (o.choice.leaves < 0) {
            const std::string what = "leaves must be " + std::to_string(fewest_leaves(n)) + ".." +
                                     std::to_string(most_leaves(n)) + on + ", not";
            return bad_argument(what.c_str(), o.leaves_text);
        }
    }
    if (!choosing(o))
        return 0;
    o.chosen = chosen_trees(n, o.choice);
    if (o.chosen.empty()) {
        const std::string what = std::string("no ") + shape_name(n, o.choice.shape) + on + " has " + o.leaves_text +
                                 " leaves, so nothing is chosen by";
        return bad_argument(what.c_str(),
                            (std::string("--shape ") + o.shape_text + " --leaves " + o.leaves_text).c_str());
    }
    return 0;
}

int read_seed(export_options &o)
{
    if (!o.seed_text) {
        // The remainder keeps the seed within 0..999999, at most six digits.
        o.worksheet.seed = std::random_device()() % 1000000;
        return 0;
    }
    // Digits only: strtoull would take a sign or spaces.
    errno = 0;
    char *end = nullptr;
    const unsigned long long seed = strtoull(o.seed_text, &end, 10);
    // Each test catches what the others miss. The first character must be a digit, which refuses
    // an empty value, " 5" and "-1"; the end must be reached, which refuses "12x"; and errno tells
    // of a number too large for the type, where strtoull would otherwise just return its maximum.
    if (!std::isdigit(static_cast<unsigned char>(o.seed_text[0])) || *end != '\0' || errno != 0)
        return bad_argument("seed must be a whole number 0.." + std::to_string(UINT64_MAX) + ", not", o.seed_text);
    o.worksheet.seed = seed;
    return 0;
}
