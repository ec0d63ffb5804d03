// How an argument or a file name is shown in a message: as GNU tools quote
// in a UTF-8 locale, so that no control character reaches the terminal raw.
#pragma once

#include <string>

enum class quoting {
    always,       // 'text', as an argument is shown after "not"
    when_needed   // text as it is unless a byte must be escaped, as a file name is shown
};

// Printable ASCII and valid UTF-8 characters (café) stay as they are; \ and
// ' are escaped inside the quotes; \a \b \t \n \v \f \r and \e (escape) by
// their letters, every other byte of a control character (C0, DEL, C1) or
// of invalid UTF-8 as three octal digits (\177, \302\205, \303).
std::string quoted(const std::string &text, quoting how = quoting::always);
