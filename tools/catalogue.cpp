#include "catalogue.h"

#include "atomic_file.h"
#include "gallery/gallery.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Numbers joined by spaces: "3 3 4 4", or nothing for an empty list.
static int add_numbers(char *text, size_t room, const int *values, int count)
{
    int n = 0;
    for (int k = 0; k < count; ++k)
        n += snprintf(text + n, room - n, "%s%d", k ? " " : "", values[k]);
    return n;
}

// No field holds a comma, a quote or a line break, so none needs quoting.
static void add_row(int vertices, int tree_index, std::string &out)
{
    const tree_facts facts = facts_of(vertices, tree_index);
    const cell c = tree_cell(tree_index);
    char text[256];
    int n = snprintf(text, sizeof text, "%d,", tree_index);
    n += add_numbers(text + n, sizeof text - n, facts.pruefer + 1, vertices - 2);
    text[n++] = ',';
    for (int k = 0; k < facts.decoded.edge_count; ++k) {
        const edge &e = facts.decoded.edges[k];
        n += snprintf(text + n, sizeof text - n, "%s%d-%d", k ? " " : "", e.from, e.to);
    }
    n += snprintf(text + n, sizeof text - n, ",%d,%s,", facts.decoded.leaf_count,
                  edge_colour_name(facts.decoded.leaf_count));
    n += add_numbers(text + n, sizeof text - n, facts.degree + 1, vertices);
    n += snprintf(text + n, sizeof text - n, ",%s,%d,%d,%d,%d,%d\n", shape_name(vertices, facts.shape), c.page,
                  c.row, c.column, c.x, c.y);
    out.append(text, n);
}

std::string catalogue_text(int vertices)
{
    std::string out = "index,pruefer,edges,leaves,colour,degrees,shape,page,row,column,x,y\n";
    for (int tree_index = 0; tree_index < tree_count(vertices); ++tree_index)
        add_row(vertices, tree_index, out);
    return out;
}

static bool write_text(int fd, const std::string &text, std::string &reason)
{
    if (const int error = write_all(fd, text.data(), text.size())) {
        reason = strerror(error);
        return false;
    }
    return true;
}

bool write_catalogue(int vertices, const std::string &path, std::string &reason)
{
    const std::string text = catalogue_text(vertices);
    // Straight to the descriptor, past stdio, so that a full disk or a
    // closed pipe is reported here, once.
    if (path == "-")
        return write_text(STDOUT_FILENO, text, reason);
    new_file file;
    if (!open_new_file(path, file, reason))
        return false;
    if (!write_text(file.fd, text, reason)) {
        discard_new_file(file);
        return false;
    }
    return finish_new_file(file, reason);
}
