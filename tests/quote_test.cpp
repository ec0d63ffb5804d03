// How arguments and file names are shown in messages.
#include "files/quote.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct quote_case {
    std::string text;
    std::string argument, file_name;
};

// The file names' column is what GNU ls --quoting-style=shell-escape shows
// in a UTF-8 locale (which, for "it's\n", puts a needless '' in front).
const std::vector<quote_case> cases = {
    {"3,3,4,4", "'3,3,4,4'", "3,3,4,4"},
    {"out/page-1.png", "'out/page-1.png'", "out/page-1.png"},
    {"a%b+c:d@e]_", "'a%b+c:d@e]_'", "a%b+c:d@e]_"},
    {"", "''", "''"},
    // What the shell would read as more than itself puts a name in quotes.
    {"a b/c.png", "'a b/c.png'", "'a b/c.png'"},
    {"$HOME", "'$HOME'", "'$HOME'"},
    {"a\\b", "'a\\\\b'", "'a\\b'"},
    {"a*b?[c]", "'a*b?[c]'", "'a*b?[c]'"},
    {"a;b|c&d>e<f(g)", "'a;b|c&d>e<f(g)'", "'a;b|c&d>e<f(g)'"},
    {"!x`y`^=\"", "'!x`y`^=\"'", "'!x`y`^=\"'"},
    // A comment sign or a tilde only at the start, a brace only alone.
    {"#x~", "'#x~'", "'#x~'"},
    {"~x#", "'~x#'", "'~x#'"},
    {"x#~{y}", "'x#~{y}'", "x#~{y}"},
    {"{", "'{'", "'{'"},
    // Apostrophes among plain characters read best in double quotes.
    {"it's", "'it\\'s'", "\"it's\""},
    {"~it's a", "'~it\\'s a'", "\"~it's a\""},
    {"it's \"x\"", "'it\\'s \"x\"'", "'it'\\''s \"x\"'"},
    {"it's#", "'it\\'s#'", "'it'\\''s#'"},
    // What cannot be shown is escaped: by letter, else in octal.
    {"3\n3 4 4", "'3\\n3 4 4'", "'3'$'\\n''3 4 4'"},
    {"\t\r\a\b\f\v", "'\\t\\r\\a\\b\\f\\v'", "''$'\\t\\r\\a\\b\\f\\v'"},
    {"\033[31mX\033[0m:5", "'\\033[31mX\\033[0m:5'", "''$'\\033''[31mX'$'\\033''[0m:5'"},
    {"x\177y", "'x\\177y'", "'x'$'\\177''y'"},
    {std::string("a\0b", 3), "'a\\000b'", "'a'$'\\000''b'"},
    {"\001\037", "'\\001\\037'", "''$'\\001\\037'"},
    {"a\n'b", "'a\\n\\'b'", "'a'$'\\n'\\''b'"},
    {"it's\n", "'it\\'s\\n'", "'it'\\''s'$'\\n'"},
    // Valid UTF-8 of two, three and four bytes shows as it is.
    {"caf\xc3\xa9", "'caf\xc3\xa9'", "caf\xc3\xa9"},
    {"\xc2\xa0\xe2\x82\xac\xf0\x9f\x8c\xb3", "'\xc2\xa0\xe2\x82\xac\xf0\x9f\x8c\xb3'",
     "\xc2\xa0\xe2\x82\xac\xf0\x9f\x8c\xb3"},
    {"\xef\xbf\xbd\xf0\x90\x80\x80", "'\xef\xbf\xbd\xf0\x90\x80\x80'", "\xef\xbf\xbd\xf0\x90\x80\x80"},
    {"\xc3\xa9'", "'\xc3\xa9\\''", "\"\xc3\xa9'\""},
    // C1 controls (U+0085, U+009B) are valid UTF-8 but escaped, byte by byte.
    {"a\xc2\x85" "b\xc2\x9b", "'a\\302\\205b\\302\\233'", "'a'$'\\302\\205''b'$'\\302\\233'"},
    // Invalid UTF-8: a lone lead or continuation byte, a character cut
    // short (also by the end), overlong forms, a surrogate, past U+10FFFF,
    // bytes that never occur; each bad byte escaped, what follows kept.
    {"caf\xc3", "'caf\\303'", "'caf'$'\\303'"},
    {"\xa9x", "'\\251x'", "''$'\\251''x'"},
    {"\xe2\x82x", "'\\342\\202x'", "''$'\\342\\202''x'"},
    {"\xc0\xaf\xe0\x80\xaf", "'\\300\\257\\340\\200\\257'", "''$'\\300\\257\\340\\200\\257'"},
    {"\xed\xa0\x80", "'\\355\\240\\200'", "''$'\\355\\240\\200'"},
    {"\xf4\x90\x80\x80", "'\\364\\220\\200\\200'", "''$'\\364\\220\\200\\200'"},
    {"\xf5\xff\xfe", "'\\365\\377\\376'", "''$'\\365\\377\\376'"},
    {"\xc3\xa9\n\xc3", "'\xc3\xa9\\n\\303'", "'\xc3\xa9'$'\\n\\303'"},
};

TEST(QuoteTest, ArgumentsInQuotesWithEscapesAndFileNamesAsTheShellTakesThem)
{
    for (const quote_case &c : cases) {
        EXPECT_EQ(quoted(c.text), c.argument) << c.text;
        EXPECT_EQ(quoted(c.text, quoting::always), c.argument) << c.text;
        EXPECT_EQ(quoted(c.text, quoting::when_needed), c.file_name) << c.text;
    }
}

// A name shown in a message can be pasted back: bash reads each quoted form
// as the very bytes of the name (those without a NUL, which no argument
// holds).
TEST(QuoteTest, BashReadsAFileNameBackAsItWas)
{
    for (const quote_case &c : cases) {
        if (c.text.find('\0') != std::string::npos)
            continue;
        const program_result run =
            run_program("/bin/bash", {"-c", "printf %s " + quoted(c.text, quoting::when_needed)}, ".");
        EXPECT_EQ(run.status, 0) << c.text;
        EXPECT_EQ(run.out, c.text) << quoted(c.text, quoting::when_needed);
    }
}

}   // namespace
