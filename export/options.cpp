#include "export/options.h"

#include "files/quote.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <getopt.h>

int bad_argument(const std::string &what, const std::string &argument)
{
    fprintf(stderr, "%s: %s %s\nTry '%s --help' for more information.\n", tool_name, what.c_str(),
            quoted(argument).c_str(), tool_name);
    return 2;
}

int read_number(const char *text, int low, int high)
{
    errno = 0;
    char *end = nullptr;
    const long value = strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high)
        return -1;
    return static_cast<int>(value);
}

std::string range_text(int low, int high)
{
    return std::to_string(low) + ".." + std::to_string(high);
}

std::string folded(const std::string &text, size_t width)
{
    std::string out, line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}

// The words of a row's values: "SIZE FILE" is two.
static std::vector<std::string> value_names(const option_row &row)
{
    std::vector<std::string> names;
    std::string word;
    for (const char *c = row.values;; ++c) {
        if (*c == ' ' || *c == '\0') {
            if (!word.empty())
                names.push_back(word);
            word.clear();
            if (*c == '\0')
                return names;
        } else {
            word += *c;
        }
    }
}

static std::string lower_case(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

static bool takes_values(const option_row &row)
{
    return *row.values != '\0';
}

// What getopt_long returns for a row: its letter, or a code past every char.
static int option_code(const option_table &table, int index)
{
    return table.rows[index].letter != 0 ? table.rows[index].letter : 256 + index;
}

// The row getopt_long's answer names; -1 for '?' and ':'.
static int row_of(const option_table &table, int code)
{
    for (int index = 0; index < table.count; ++index)
        if (option_code(table, index) == code)
            return index;
    return -1;
}

// A row's --help lines: the option and its values, then its text from the
// 24th column, on the option's own line when the option leaves room.
static std::string help_lines(const option_row &row)
{
    std::string head = row.letter != 0 ? std::string("  -") + row.letter + ", " : std::string("      ");
    head += std::string("--") + row.name;
    if (takes_values(row))
        head += std::string(" ") + row.values;
    std::string help = row.help;
    const size_t range = help.find("{range}");
    if (range != std::string::npos)
        help.replace(range, 7, range_text(row.number.low, row.number.high));
    const size_t column = 23;
    std::string text = head.size() < column ? head + std::string(column - head.size(), ' ')
                                            : head + "\n" + std::string(column, ' ');
    for (const char c : help)
        text += c == '\n' ? "\n" + std::string(column, ' ') : std::string(1, c);
    return text + "\n";
}

// The synopsis: every option that takes a value, in brackets, as many to a
// line as fit in 80 columns.
static std::string synopsis(const option_table &table)
{
    const std::string start = std::string("usage: ") + tool_name;
    std::string text = start, line = start;
    for (int index = 0; index < table.count; ++index) {
        const option_row &row = table.rows[index];
        if (!takes_values(row))
            continue;
        const std::string item = std::string("[") +
                                 (row.letter != 0 ? std::string("-") + row.letter : std::string("--") + row.name) +
                                 " " + row.values + "]";
        if (line.size() + 1 + item.size() > 80) {
            text += "\n";
            line = std::string(start.size(), ' ');
            text += line;
        }
        text += " " + item;
        line += " " + item;
    }
    return text + "\n";
}

std::string usage_text(const option_table &table, const std::string &opening, const std::string &closing)
{
    std::string text = synopsis(table) + opening;
    for (int index = 0; index < table.count; ++index)
        text += help_lines(table.rows[index]);
    return text + closing;
}

std::string number_ranges(const option_table &table)
{
    std::string text;
    for (int index = 0; index < table.count; ++index) {
        const option_row &row = table.rows[index];
        if (row.number.name)
            text += std::string("--") + row.name + " " + range_text(row.number.low, row.number.high) + "\n";
    }
    return text;
}

static std::string listed_name(const option_row &row)
{
    return row.output.listed_as ? row.output.listed_as : std::string("--") + row.name;
}

// Names joined by ", ", the last by `last_join`; each name once.
static std::string joined(const std::vector<std::string> &names, const char *last_join)
{
    std::string text;
    for (size_t k = 0; k < names.size(); ++k)
        text += (k == 0 ? "" : k + 1 == names.size() ? std::string(" ") + last_join + " " : std::string(", ")) +
                names[k];
    return text;
}

std::string rows_with(const option_table &table, unsigned traits, const char *last_join)
{
    std::vector<std::string> names;
    for (int index = 0; index < table.count; ++index)
        if ((table.rows[index].output.traits & traits) == traits)
            names.push_back(std::string("--") + table.rows[index].name);
    return joined(names, last_join);
}

std::vector<named_file> files_named(const option_table &table, const std::vector<option_given> &given)
{
    std::vector<named_file> files;
    for (int index = 0; index < table.count; ++index) {
        const std::vector<std::string> names = value_names(table.rows[index]);
        if (!given[index].option.empty() && !names.empty() && names.back() == "FILE")
            files.push_back({index, given[index].values.back()});
    }
    return files;
}

int check_one_to_stdout(const option_table &table, const std::vector<option_given> &given)
{
    int to_standard_output = 0;
    for (const named_file &file : files_named(table, given))
        to_standard_output += (table.rows[file.row].output.traits & to_stdout) && file.path == "-";
    if (to_standard_output < 2)
        return 0;
    // The options by their names first, then those named in words, each once.
    std::vector<std::string> names;
    for (const bool in_words : {false, true})
        for (int index = 0; index < table.count; ++index) {
            const option_row &row = table.rows[index];
            const std::string name = listed_name(row);
            if ((row.output.traits & to_stdout) && (row.output.listed_as != nullptr) == in_words &&
                (names.empty() || names.back() != name))
                names.push_back(name);
        }
    return bad_argument("only one of " + joined(names, "and") + " can write to", "-");
}

// getopt_long's tables, made from the rows: the long options, ending in a
// row of zeros, and the short ones. '+': no reordering, so that a second
// value stays where it was typed; ':': missing values come back as ':' for
// our own message.
static std::vector<option> long_options(const option_table &table)
{
    std::vector<option> longs;
    for (int index = 0; index < table.count; ++index)
        longs.push_back({table.rows[index].name, takes_values(table.rows[index]) ? required_argument : no_argument,
                         nullptr, option_code(table, index)});
    longs.push_back({nullptr, 0, nullptr, 0});
    return longs;
}

static std::string short_options(const option_table &table)
{
    std::string letters = "+:";
    for (int index = 0; index < table.count; ++index)
        if (table.rows[index].letter != 0)
            letters += std::string(1, table.rows[index].letter) + (takes_values(table.rows[index]) ? ":" : "");
    return letters;
}

// The option as the user typed it, for messages: "--scale" of "--scale=4" or
// of an abbreviation, "-s" of "-s4".
static std::string typed_option(const char *word, int short_option)
{
    const std::string typed = word;
    if (typed.rfind("--", 0) == 0)
        return typed.substr(0, typed.find('='));
    return std::string("-") + static_cast<char>(short_option);
}

// An unknown long option, or the start of more than one.
static const char *unknown_kind(const option_table &table, const std::string &typed)
{
    int matches = 0;
    for (int index = 0; index < table.count; ++index)
        matches += typed.size() > 2 && std::string(table.rows[index].name).rfind(typed.substr(2), 0) == 0;
    return matches > 1 ? "ambiguous option" : "unknown option";
}

// "missing value after", or for an option of more words "missing size and
// file after".
static std::string missing_values(const option_row &row)
{
    const std::vector<std::string> names = value_names(row);
    if (names.size() < 2)
        return "missing value after";
    std::string text = "missing";
    for (size_t k = 0; k < names.size(); ++k)
        text += (k == 0 ? " " : " and ") + lower_case(names[k]);
    return text + " after";
}

int read_command_line(int argc, char **argv, const option_table &table, export_options &o,
                      std::vector<option_given> &given)
{
    const std::vector<option> longs = long_options(table);
    const std::string shorts = short_options(table);
    given.assign(table.count, option_given());
    opterr = 0;
    for (;;) {
        const int before = optind;
        const int c = getopt_long(argc, argv, shorts.c_str(), longs.data(), nullptr);
        if (c == -1)
            break;
        // The word the option came from: the one before optind, or before the
        // value that getopt also took as the next word.
        int word = optind - 1;
        if (optarg && word > before && argv[word] == optarg)
            --word;
        option_given use;
        use.option = typed_option(argv[word], c == '?' || c == ':' ? optopt : c);
        if (c == '?') {
            // A known long option that got a value: "--help=yes".
            if (optopt != 0 && use.option.rfind("--", 0) == 0)
                return bad_argument("no value is taken by", use.option);
            return bad_argument(unknown_kind(table, use.option), use.option);
        }
        if (c == ':')
            return bad_argument(missing_values(table.rows[row_of(table, optopt)]), use.option);
        const int index = row_of(table, c);
        const option_row &row = table.rows[index];
        if (optarg)
            use.values.push_back(optarg);
        if (row.number.name) {
            use.number = read_number(use.values[0], row.number.low, row.number.high);
            if (use.number < 0)
                return bad_argument(std::string(row.number.name) + " must be " +
                                        range_text(row.number.low, row.number.high) + ", not",
                                    use.values[0]);
        }
        // The values after the first are the next words, whatever they look like.
        const std::vector<std::string> names = value_names(row);
        while (use.values.size() < names.size()) {
            if (optind >= argc) {
                std::string typed = use.option;
                for (const char *value : use.values)
                    typed += std::string(" ") + value;
                return bad_argument("missing the " + lower_case(names[use.values.size()]) + " after", typed);
            }
            use.values.push_back(argv[optind++]);
        }
        if (row.read)
            if (const int status = row.read(use, o))
                return status;
        given[index] = use;
    }
    if (optind < argc)
        return bad_argument("unexpected argument", argv[optind]);
    return 0;
}
