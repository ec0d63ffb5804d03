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
        // Valid UTF-8 of two, three and four bytes shows as it is.
        {"caf\xc3\xa9", "'caf\xc3\xa9'", "caf\xc3\xa9"},
        {"\xc2\xa0\xe2\x82\xac\xf0\x9f\x8c\xb3", "'\xc2\xa0\xe2\x82\xac\xf0\x9f\x8c\xb3'",
         "\xc2\xa0\xe2\x82\xac\xf0\x9f\x8c\xb3"},
        {"\xef\xbf\xbf\xf4\x8f\xbf\xbf", "'\xef\xbf\xbf\xf4\x8f\xbf\xbf'", "\xef\xbf\xbf\xf4\x8f\xbf\xbf"},
        // C1 controls (U+0085, U+009B) are valid UTF-8 but escaped, byte by byte.
        {"a\xc2\x85" "b\xc2\x9b", "'a\\302\\205b\\302\\233'", "'a\\302\\205b\\302\\233'"},
        // Invalid UTF-8: a lone lead or continuation byte, a character cut
        // short (also by the end), overlong forms, a surrogate, past U+10FFFF,
        // bytes that never occur; each bad byte escaped, what follows kept.
        {"caf\xc3", "'caf\\303'", "'caf\\303'"},
        {"\xa9x", "'\\251x'", "'\\251x'"},
        {"\xe2\x82x", "'\\342\\202x'", "'\\342\\202x'"},
        {"\xc0\xaf\xe0\x80\xaf", "'\\300\\257\\340\\200\\257'", "'\\300\\257\\340\\200\\257'"},
        {"\xed\xa0\x80", "'\\355\\240\\200'", "'\\355\\240\\200'"},
        {"\xf4\x90\x80\x80", "'\\364\\220\\200\\200'", "'\\364\\220\\200\\200'"},
        {"\xf5\xff\xfe", "'\\365\\377\\376'", "'\\365\\377\\376'"},
        {"\xc3\xa9\n\xc3", "'\xc3\xa9\\n\\303'", "'\xc3\xa9\\n\\303'"},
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
