/*
 * Builds the CSV text of the trees on a given number of vertices. The index range is cut into
 * parts, each part fills its own string with the rows its choice keeps, and the strings are joined
 * behind the header in part order, so the rows stay in index order whichever part ends first.
 */
#include "catalogue/catalogue.h"

#include "catalogue/record.h"
#include "trees/in_parts.h"
#include "trees/trees.h"

#include <vector>

// Eight vertices' rows are made in stretches side by side and joined in
// index order.
std::string catalogue_text(int vertices)
{
    return catalogue_text(vertices, tree_choice());
}

std::string catalogue_text(int vertices, const tree_choice &choice)
{
    const int total = tree_count(vertices);
    const int parts = total < 20000 ? 1 : 16;
    std::vector<std::string> texts(parts);
    auto part = [&](int k) {
        // A part ends where the next begins, so no tree is missed or repeated: 262144 trees in 16
        // parts make part 1 cover 16384 to 32767.
        const int first = static_cast<int>(static_cast<long>(total) * k / parts);
        const int last = static_cast<int>(static_cast<long>(total) * (k + 1) / parts);
        texts[k].reserve(static_cast<size_t>(last - first) * 120);
        char row[record_row_room];
        for (int tree_index = first; tree_index < last; ++tree_index) {
            if (!chosen(vertices, tree_index, choice))
                continue;
            char *end = put_record_row(vertices, tree_index, row);
            *end++ = '\n';
            texts[k].append(row, end);
        }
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
