/*
 * Writes numbers, edges and lists of them as text. The put_ functions write into the caller's
 * buffer and return the position after the last character, so calls chain; they add no terminating
 * zero and check no room. The string functions wrap them with local buffers sized for the longest
 * text.
 */
#include "trees/text.h"

// Rows are built by hand rather than by snprintf or std::to_string, which
// took most of the time of a catalogue of 262,144 rows.
char *put_number(char *at, int value)
{
    // Digits come out lowest first and are copied back reversed: 105 is stored as 5, 0, 1. The do
    // loop makes 0 print as "0". The value must not be negative.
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

const char *number_word(int n)
{
    static const char *const words[] = {"no",   "one",    "two",      "three",    "four",    "five",
                                        "six",  "seven",  "eight",    "nine",     "ten",     "eleven",
                                        "twelve", "thirteen", "fourteen", "fifteen", "sixteen"};
    static_assert(sizeof words / sizeof words[0] == max_tree_vertices + 1,
                  "every count up to max_tree_vertices needs its word");
    // n is not checked; it must lie in 0..max_tree_vertices.
    return words[n];
}

char *put_numbers(char *at, const int values[], int count)
{
    for (int k = 0; k < count; ++k) {
        if (k)
            *at++ = ' ';
        at = put_number(at, values[k]);
    }
    return at;
}

char *put_edge(char *at, const edge &e)
{
    at = put_number(at, e.from);
    *at++ = '-';
    return put_number(at, e.to);
}

std::string edge_text(const edge &e)
{
    // Two ten-digit numbers and a dash take 21 characters.
    char text[24];
    return std::string(text, put_edge(text, e));
}

std::string spaced_numbers(const int values[], int from, int to)
{
    if (from > to)
        return "";
    // Room for max_tree_vertices numbers with their spaces, so a longer range must not be asked
    // for.
    char text[12 * max_tree_vertices];
    return std::string(text, put_numbers(text, values + from, to - from + 1));
}

char *put_edges(char *at, const edge edges[], int count)
{
    for (int k = 0; k < count; ++k) {
        if (k)
            *at++ = ' ';
        at = put_number(at, edges[k].from);
        *at++ = '-';
        at = put_number(at, edges[k].to);
    }
    return at;
}

std::string index_digits_text(int n, const int seq[])
{
    const std::string index = std::to_string(index_of_sequence(n, seq));
    if (n == 2)
        return index + " has no digits in base 2; the sequence is empty";
    std::string digits;
    // Leading zeros stay, one digit per entry: 1 1 1 3 on six vertices gives "2 = 0002 in base 6".
    for (int k = 1; k <= n - 2; ++k)
        digits += "0123456789abcdef"[seq[k] - 1];
    return index + " = " + digits + " in base " + std::to_string(n) + "; each digit + 1: " +
           spaced_numbers(seq, 1, n - 2);
}
