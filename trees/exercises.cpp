#include "trees/exercises.h"

#include "trees/trees.h"

std::uint64_t next_random(std::uint64_t &state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::vector<std::uint64_t> exercise_trees(int n, int count, std::uint64_t seed)
{
    // Numbers at or above the largest multiple of the count are drawn again,
    // so that every tree is as likely as every other.
    const std::uint64_t trees = sequence_count(n);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % trees;
    std::vector<std::uint64_t> drawn;
    std::uint64_t state = seed;
    while (static_cast<int>(drawn.size()) < count) {
        const std::uint64_t r = next_random(state);
        if (r < limit)
            drawn.push_back(r % trees);
    }
    return drawn;
}
