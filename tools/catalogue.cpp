#include "catalogue.h"

#include "atomic_file.h"
#include "gallery/gallery.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// No field holds a comma, a quote or a line break, so none needs quoting.
static void add_row(int tree_index, std::string &out)
{
    const tree_facts facts = facts_of(tree_index);
    const cell c = tree_cell(tree_index);
    char text[160];
    int n = snprintf(text, sizeof text, "%d,%d %d %d %d,", tree_index, facts.pruefer[1], facts.pruefer[2],
                     facts.pruefer[3], facts.pruefer[4]);
    for (int k = 0; k < 5; ++k) {
        const edge &e = facts.decoded.edges[k];
        n += snprintf(text + n, sizeof text - n, "%s%d-%d", k ? " " : "", e.from, e.to);
    }
    n += snprintf(text + n, sizeof text - n, ",%d,%s,%d %d %d %d %d %d,%s,%d,%d,%d,%d,%d\n",
                  facts.decoded.leaf_count, edge_colour_name(facts.decoded.leaf_count), facts.degree[1],
                  facts.degree[2], facts.degree[3], facts.degree[4], facts.degree[5], facts.degree[6],
                  shape_name(facts.shape), c.page, c.row, c.column, c.x, c.y);
    out.append(text, n);
}

std::string catalogue_text()
{
    std::string out = "index,pruefer,edges,leaves,colour,degrees,shape,page,row,column,x,y\n";
    for (int tree_index = 0; tree_index < tree_total; ++tree_index)
        add_row(tree_index, out);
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

bool write_catalogue(const std::string &path, std::string &reason)
{
    const std::string text = catalogue_text();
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
