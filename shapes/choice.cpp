#include "shapes/choice.h"

#include "shapes/shapes.h"

bool any_tree(const tree_choice &choice)
{
    return choice.shape < 0 && choice.leaves == 0;
}

bool chosen(int n, int tree_index, const tree_choice &choice)
{
    if (choice.shape >= 0 && shape_of_tree(n, tree_index) != choice.shape)
        return false;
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
