// How arguments and file names are shown in messages.
#include "files/quote.h"

#include <gtest/gtest.h>

struct quote_case {
    std::string text;
    std::string always, when_needed;
};

TEST(QuoteTest, ControlCharactersAreEscapedAndPlainTextStaysAsTyped)
{
    const std::vector<quote_case> cases = {
        {"3,3,4,4", "'3,3,4,4'", "3,3,4,4"},
        {"", "''", ""},
        {"a b/c.png", "'a b/c.png'", "a b/c.png"},
        {"3\n3 4 4", "'3\\n3 4 4'", "'3\\n3 4 4'"},
        {"\t\r\a\b\f\v", "'\\t\\r\\a\\b\\f\\v'", "'\\t\\r\\a\\b\\f\\v'"},
        {"\033[31mred", "'\\e[31mred'", "'\\e[31mred'"},
        {"x\177y", "'x\\177y'", "'x\\177y'"},
        {std::string("a\0b", 3), "'a\\000b'", "'a\\000b'"},
        {"\001\037", "'\\001\\037'", "'\\001\\037'"},
        // Bytes past ASCII are not printable in the C locale.
        {"caf\xc3\xa9", "'caf\\303\\251'", "'caf\\303\\251'"},
        // Inside quotes, a quote and a backslash are escaped too; a name that
        // needs no quotes shows them as they are.
        {"it's", "'it\\'s'", "it's"},
        {"a\\b", "'a\\\\b'", "a\\b"},
        {"it's\n", "'it\\'s\\n'", "'it\\'s\\n'"},
        {"~ ", "'~ '", "~ "},
    };
    for (const quote_case &c : cases) {
        EXPECT_EQ(quoted(c.text), c.always) << c.text;
        EXPECT_EQ(quoted(c.text, quoting::always), c.always) << c.text;
        EXPECT_EQ(quoted(c.text, quoting::when_needed), c.when_needed) << c.text;
    }
}
