#include "export/values.h"

#include "export/options.h"
#include "pictures/explanation.h"
#include "trees/input.h"

int read_file_name(const char *value, const std::string &option, std::string &into)
{
    if (*value == '\0')
        return bad_argument("empty file name after", option);
    into = value;
    return 0;
}

int read_picture_name(const char *value, const std::string &option, const char *writer,
                      const picture_formats &offered, std::string &into, picture_format &format, const char *kind,
                      bool to_standard_output)
{
    if (const int status = read_file_name(value, option, into))
        return status;
    // "-" names no format; the picture's own goes there.
    if (to_standard_output && into == "-") {
        format = offered.front();
        return 0;
    }
    if (!picture_format_named(into, offered, format))
        return bad_argument(std::string(writer) + " writes a " + picture_endings(offered) + " " + kind + ", not",
                            value);
    return 0;
}

int read_explanation(const std::string &option, const char *tree_text, const char *file, bool encoding,
                     export_options &o)
{
    if (!o.explain_path.empty())
        return bad_argument("one tree is explained at a time, so not a second", option);
    input_fault fault;
    int n = 0;
    if (encoding) {
        edge edges[max_tree_vertices - 1];
        if (!read_edges(tree_text, n, edges, fault, max_tree_vertices))
            return bad_argument(fault.what, fault.piece);
        o.explain_steps = encode_steps(n, edges);
    } else {
        int seq[max_tree_vertices - 1];
        if (!read_sequence(tree_text, n, seq, fault, max_tree_vertices))
            return bad_argument(fault.what, fault.piece);
        o.explain_steps = decode_steps(n, seq);
    }
    o.explain_encoding = encoding;
    return read_picture_name(file, option, option.c_str(), explanation_formats, o.explain_path, o.explain_format,
                             "picture, or text to -", true);
}
