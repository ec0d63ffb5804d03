/*
 * Filters the trees on n vertices by shape and leaf count, and puts such a choice into words. A
 * tree must pass both tests; a negative shape or zero leaves switches that test off. Listing the
 * kept trees tries every index in turn.
 */
#include "shapes/choice.h"

#include "shapes/shapes.h"
#include "trees/text.h"

#include <algorithm>
#include <cctype>

bool any_tree(const tree_choice &choice)
{
    return choice.shape < 0 && choice.leaves == 0;
}

bool chosen(int n, int tree_index, const tree_choice &choice)
{
    if (choice.shape >= 0 && shape_of_tree(n, tree_index) != choice.shape)
        return false;
    // With no leaf count asked for, the tree is not decoded here.
    return choice.leaves == 0 || decode_tree(n, tree_index).leaf_count == choice.leaves;
}

std::vector<int> chosen_trees(int n, const tree_choice &choice)
{
    std::vector<int> out;
    for (int tree_index = 0; tree_index < tree_count(n); ++tree_index)
        if (chosen(n, tree_index, choice))
            out.push_back(tree_index);
    return out;
}

int shape_named(int n, const std::string &name)
{
    for (int shape = 0; shape < shape_count(n); ++shape)
        if (name == shape_name(n, shape))
            return shape;
    // In a tree_choice this same value means any shape, so callers must check it before storing
    // it.
    return -1;
}

std::string shape_names(int n)
{
    std::string out;
    for (int shape = 0; shape < shape_count(n); ++shape)
        out += std::string(shape ? ", " : "") + shape_name(n, shape);
    return out;
}

// Two leaves, a path, up to n - 1, a star; the one tree on two vertices has two.
int fewest_leaves(int)
{
    return 2;
}

int most_leaves(int n)
{
    return n == 2 ? 2 : n - 1;
}

std::string choice_words(int n, const tree_choice &choice)
{
    std::string out = "trees";
    if (choice.shape >= 0) {
        // The plural on the name's last word of letters: "double stars 3-5".
        out = shape_name(n, choice.shape);
        size_t end = out.size();
        for (size_t start = 0; start < out.size();) {
            // After the last word find gives npos; the clamp to the size lets the loop end.
            const size_t stop = std::min(out.find(' ', start), out.size());
            // Later lettered words overwrite end: "double star 3-5" gives 6, then 11, and "3-5"
            // leaves it at 11.
            if (std::isalpha(static_cast<unsigned char>(out[start])))
                end = stop;
            start = stop + 1;
        }
        out.insert(end, "s");
    }
    if (choice.leaves > 0)
        out += std::string(" with ") + number_word(choice.leaves) + " leaves";
    return out;
}
