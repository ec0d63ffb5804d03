// How an argument or a file name is shown in a message, as GNU tools show
// them in a UTF-8 locale, so that no control character reaches the terminal
// raw and a name can be pasted back into a shell.
#pragma once

#include <string>

enum class quoting {
    // An argument, after "not" or "option": always in quotes, with C escapes
    // ('3\n3', 'it\'s'), as GNU's quote() shows one.
    always,
    // A file name: as typed when the shell would take it so (out/page-1.png,
    // café.png), otherwise quoted for the shell as GNU's ls and quotef do:
    // 'a b', "it's", 'it'\''s "x"', 'a'$'\n''b'.
    when_needed
};

// Printable ASCII and valid UTF-8 characters other than C1 controls (café)
// can be shown. What cannot is escaped: \a \b \t \n \v \f \r by their
// letters, any other byte as three octal digits (\177, \302\205, \303); an
// argument's escape (\e) by its letter too, a file name's as \033 inside
// $'...', which shells read back.
std::string quoted(const std::string &text, quoting how = quoting::always);
