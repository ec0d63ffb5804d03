#include "files/quote.h"

#include <string_view>

static bool printable(unsigned char c)
{
    return c >= ' ' && c <= '~';
}

static bool continuation(unsigned char c)
{
    return (c & 0xc0) == 0x80;
}

// The length of the valid UTF-8 character of two to four bytes at text[i]
// that is no C1 control (U+0080..U+009F); 0 for anything else. Overlong
// forms, surrogates and code points past U+10FFFF are not valid.
static size_t multibyte_length(const std::string &text, size_t i)
{
    const auto at = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0; };
    const unsigned char lead = at(0), second = at(1);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;   // the second byte's range
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        if (lead == 0xc2)
            low = 0xa0;   // C2 80..C2 9F are the C1 controls
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0;
        if (lead == 0xed)
            high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        if (lead == 0xf4)
            high = 0x8f;
    } else {
        return 0;
    }
    if (second < low || second > high)
        return 0;
    for (size_t k = 2; k < length; ++k)
        if (!continuation(at(k)))
            return 0;
    return length;
}

// Whether the byte at text[i] can be shown as it is, and how many bytes
// from there can: printable ASCII, or a whole valid multibyte character.
static size_t shown_length(const std::string &text, size_t i)
{
    if (printable(static_cast<unsigned char>(text[i])))
        return 1;
    return multibyte_length(text, i);
}

// \a \b \t \n \v \f \r by their letters; 0 for a byte escaped in octal.
static char escape_letter(char c)
{
    static const char letters[] = "\aa\bb\tt\nn\vv\ff\rr";
    for (const char *k = letters; *k != '\0'; k += 2)
        if (*k == c)
            return k[1];
    return 0;
}

// The escape of a byte that cannot be shown, after its backslash.
static std::string escape(char c)
{
    if (const char letter = escape_letter(c))
        return std::string(1, letter);
    const unsigned char byte = static_cast<unsigned char>(c);
    return {static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
            static_cast<char>('0' + (byte & 7))};
}

// An argument: in quotes, with a quote and a backslash escaped inside.
static std::string c_quoted(const std::string &text)
{
    std::string shown = "'";
    for (size_t i = 0; i < text.size();) {
        const size_t length = shown_length(text, i);
        if (text[i] == '\\' || text[i] == '\'') {
            shown += '\\';
            shown += text[i++];
        } else if (length != 0) {
            shown.append(text, i, length);
            i += length;
        } else {
            shown += '\\' + escape(text[i++]);
        }
    }
    return shown + "'";
}

// Whether a shell would read the ASCII character at text[i] as more than
// itself: its operators, quotes and patterns, a comment or ~ at the start,
// and a lone brace.
static bool special_to_shell(const std::string &text, size_t i)
{
    const char c = text[i];
    if (c == '#' || c == '~')
        return i == 0;
    if (c == '{' || c == '}')
        return text.size() == 1;
    return std::string_view(" !\"$&'()*;<=>?[\\^`|").find(c) != std::string_view::npos;
}

// Whether the shown character at text[i] stands for itself between double
// quotes, so that a name whose only special characters are these and
// apostrophes reads best as "it's". GNU takes only this narrow set.
static bool plain_in_double_quotes(const std::string &text, size_t i, size_t length)
{
    const char c = text[i];
    if (length > 1 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    if (c == '#' || c == '~' || c == '{' || c == '}')
        return special_to_shell(text, i);
    return std::string_view("%+,-./:]_@ '").find(c) != std::string_view::npos;
}

// A file name as the shell takes it: bare when nothing in it is special;
// "..." for apostrophes among plain characters; otherwise '...', each
// apostrophe as '\'' and each run of what cannot be shown as $'...'.
static std::string shell_quoted(const std::string &text)
{
    bool special = text.empty(), apostrophe = false, double_quotes = true;
    for (size_t i = 0; i < text.size();) {
        const size_t length = shown_length(text, i);
        if (length == 0) {
            special = true;
            double_quotes = false;
            ++i;
            continue;
        }
        if (length == 1 && special_to_shell(text, i))
            special = true;
        if (text[i] == '\'')
            apostrophe = true;
        if (!plain_in_double_quotes(text, i, length))
            double_quotes = false;
        i += length;
    }
    if (!special)
        return text;
    if (apostrophe && double_quotes)
        return '"' + text + '"';
    std::string shown = "'";
    bool escaping = false;   // inside $'...'
    for (size_t i = 0; i < text.size();) {
        const size_t length = shown_length(text, i);
        if (length == 0) {
            if (!escaping)
                shown += "'$'";
            escaping = true;
            shown += '\\' + escape(text[i++]);
        } else if (text[i] == '\'') {
            // Closes either kind of quotes, then an escaped apostrophe.
            shown += "'\\''";
            escaping = false;
            ++i;
        } else {
            if (escaping)
                shown += "''";
            escaping = false;
            shown.append(text, i, length);
            i += length;
        }
    }
    return shown + "'";
}

std::string quoted(const std::string &text, quoting how)
{
    return how == quoting::always ? c_quoted(text) : shell_quoted(text);
}
