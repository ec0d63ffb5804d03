#include "catalogue.h"

#include "atomic_file.h"
#include "gallery/gallery.h"
#include "gallery/in_parts.h"
#include "tree_record.h"

#include <cstdio>
#include <unistd.h>
#include <vector>

// Rows are built by hand rather than by snprintf, which took most of the
// time of a catalogue of 262,144 rows.
static char *put_number(char *at, int value)
{
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0)
        *at++ = digits[--count];
    return at;
}

static char *put_text(char *at, const char *text)
{
    while (*text)
        *at++ = *text++;
    return at;
}

// Numbers joined by spaces: "3 3 4 4", or nothing for an empty list.
static char *put_numbers(char *at, const int *values, int count)
{
    for (int k = 0; k < count; ++k) {
        if (k)
            *at++ = ' ';
        at = put_number(at, values[k]);
    }
    return at;
}

// No field holds a comma, a quote or a line break, so none needs quoting.
static void add_row(int vertices, int tree_index, std::string &out)
{
    const tree_facts facts = facts_of(vertices, tree_index);
    const cell c = tree_cell(tree_index);
    char text[256];   // the longest row, on eight vertices, is under 120 characters
    char *at = put_number(text, tree_index);
    *at++ = ',';
    at = put_numbers(at, facts.pruefer + 1, vertices - 2);
    *at++ = ',';
    for (int k = 0; k < facts.decoded.edge_count; ++k) {
        const edge &e = facts.decoded.edges[k];
        if (k)
            *at++ = ' ';
        at = put_number(at, e.from);
        *at++ = '-';
        at = put_number(at, e.to);
    }
    *at++ = ',';
    at = put_number(at, facts.decoded.leaf_count);
    *at++ = ',';
    at = put_text(at, edge_colour_name(facts.decoded.leaf_count));
    *at++ = ',';
    at = put_numbers(at, facts.degree + 1, vertices);
    *at++ = ',';
    at = put_text(at, shape_name(vertices, facts.shape));
    const int place[] = {c.page, c.row, c.column, c.x, c.y};
    for (const int value : place) {
        *at++ = ',';
        at = put_number(at, value);
    }
    *at++ = '\n';
    out.append(text, at - text);
}

// Eight vertices' rows are made in stretches side by side and joined in
// index order.
std::string catalogue_text(int vertices)
{
    const int total = tree_count(vertices);
    const int parts = total < 20000 ? 1 : 16;
    std::vector<std::string> texts(parts);
    auto part = [&](int k) {
        const int first = static_cast<int>(static_cast<long>(total) * k / parts);
        const int last = static_cast<int>(static_cast<long>(total) * (k + 1) / parts);
        texts[k].reserve(static_cast<size_t>(last - first) * 120);
        for (int tree_index = first; tree_index < last; ++tree_index)
            add_row(vertices, tree_index, texts[k]);
    };
    run_in_parts(parts, part);
    // The explanation's text names its fields the same way.
    std::string out;
    for (int k = 0; k < record_field_count; ++k)
        out += std::string(k ? "," : "") + record_field_names[k];
    out += '\n';
    size_t size = out.size();
    for (const std::string &text : texts)
        size += text.size();
    out.reserve(size);
    for (const std::string &text : texts)
        out += text;
    return out;
}

bool write_catalogue(int vertices, const std::string &path, std::string &reason)
{
    const std::string text = catalogue_text(vertices);
    // Straight to the descriptor, past stdio, so that a full disk or a
    // closed pipe is reported here, once.
    if (path == "-")
        return write_text(STDOUT_FILENO, text, reason);
    new_file file;
    if (!open_new_file(path, file, reason, file_content::text))
        return false;
    if (!write_text(file.fd, text, reason)) {
        discard_new_file(file);
        return false;
    }
    return finish_new_file(file, reason);
}
