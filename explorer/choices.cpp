/*
 * Checks the numbers and text a caller passes in, and turns a choice of trees into a size, places
 * and pages. choice_of validates a choice first; the size, place and page functions then work from
 * it, sharing one cached list unless the choice is all trees.
 */
#include "explorer/choices.h"

#include "drawing/page.h"
#include "explorer/json.h"
#include "shapes/shapes.h"
#include "trees/grid.h"
#include "trees/trees.h"

#include <cerrno>
#include <cstdlib>

bool known_n(int n)
{
    return n >= min_vertices && n <= max_vertices;
}

bool known_tree(int n, std::uint64_t tree)
{
    return n >= min_vertices && n <= max_tree_vertices && tree < sequence_count(n);
}

bool read_tree_index(int n, const std::string &text, std::uint64_t &tree)
{
    // Digits only, since strtoull would also take a sign or leading spaces. Twenty digits are
    // enough for the largest 64-bit value.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // strtoull leaves errno alone on success, so an old error would look like an overflow here.
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || !known_tree(n, value))
        return false;
    tree = value;
    return true;
}

pruefer_steps steps_of(int n, std::uint64_t tree, bool encoding)
{
    if (encoding)
        return encode_steps(n, decode_tree(n, tree).edges);
    int seq[max_tree_vertices - 1];
    pruefer_sequence(n, tree, seq);
    return decode_steps(n, seq);
}

std::string tree_json(int n, std::uint64_t tree)
{
    return known_n(n) ? std::to_string(tree) : json_string(std::to_string(tree));
}

bool choice_of(int n, int kind, int value, tree_choice &choice)
{
    choice = tree_choice{};
    if (!known_n(n))
        return false;
    if (kind == all_trees)
        return true;
    if (kind == one_shape && value >= 0 && value < shape_count(n))
        choice.shape = value;
    else if (kind == one_leaf_count && value >= fewest_leaves(n) && value <= most_leaves(n))
        choice.leaves = value;
    else
        return false;
    // Counting a shape or leaf choice also fills the cached list, so later calls for it find it
    // ready.
    return choice_size(n, choice) > 0;
}

const std::vector<int> &chosen_list(int n, const tree_choice &choice)
{
    // The returned reference is to this one list: a call with another n or choice replaces its
    // contents.
    static std::vector<int> trees;
    static int kept_n = 0;
    static tree_choice kept;
    if (kept_n != n || kept.shape != choice.shape || kept.leaves != choice.leaves) {
        trees = chosen_trees(n, choice);
        kept_n = n;
        kept = choice;
    }
    return trees;
}

// All trees are their own places: no list of 262,144 indices for them.
int choice_size(int n, const tree_choice &choice)
{
    return any_tree(choice) ? tree_count(n) : static_cast<int>(chosen_list(n, choice).size());
}

int tree_at_place(int n, const tree_choice &choice, int place)
{
    // `place` is not checked, so it must lie in 0..choice_size - 1.
    return any_tree(choice) ? place : chosen_list(n, choice)[place];
}

int pages_of(int n, const tree_choice &choice)
{
    return chosen_page_count(choice_size(n, choice));
}
