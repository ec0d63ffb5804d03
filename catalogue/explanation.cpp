/*
 * Turns the recorded steps of decoding or encoding a tree into sentences, then adds the digits of
 * its index and its catalogue fields. Both directions share the same steps and differ only in
 * wording.
 */
#include "catalogue/explanation.h"

#include "catalogue/record.h"
#include "trees/text.h"

std::string step_sentence(const pruefer_steps &steps, int k, bool encoding)
{
    const int n = steps.n;
    const edge &e = steps.edges[k - 1];
    std::string line = "step " + std::to_string(k) + ": ";
    // The last step has no leaf to choose, as two vertices remain. With n = 2 it is the only step
    // and the sequence is empty.
    if (k == n - 1) {
        line += std::to_string(e.from) + " and " + std::to_string(e.to) + " are left; ";
        if (!encoding)
            return line + "join " + edge_text(e);
        return line + (n == 2 ? "the sequence is empty" : "the sequence is " + spaced_numbers(steps.sequence, 1, n - 2));
    }
    if (encoding)
        return line + "remove " + std::to_string(e.from) + ", the smallest leaf; write down its neighbour " +
               std::to_string(e.to);
    // Only places k to n - 2 are still unused: with 3 3 4 4, step 3 names 4 4.
    return line + std::to_string(e.from) + " is the smallest leaf not in " + spaced_numbers(steps.sequence, k, n - 2) +
           "; join " + edge_text(e);
}

std::string explanation_text(const pruefer_steps &steps, bool encoding)
{
    std::string text;
    for (int k = 1; k <= steps.n - 1; ++k)
        text += step_sentence(steps, k, encoding) + "\n";
    text += "digits: " + index_digits_text(steps.n, steps.sequence) + "\n";
    const tree_record record = record_of(steps.n, index_of_sequence(steps.n, steps.sequence));
    // A tree beyond the gallery leaves out the fields it does not have.
    for (int k = 0; k < record_field_count; ++k)
        if (steps.n <= max_vertices || !record.fields[k].empty())
            text += std::string(record_field_names[k]) + ": " + record.fields[k] + "\n";
    return text;
}
