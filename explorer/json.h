// The one JSON writer of the explorer's answers: strings escaped for any
// text a user can type, and the few shapes the answers are built of.
#pragma once

#include <string>

// `text` as a JSON string: the quote, the backslash and every control
// character (U+0000 to U+001F and U+007F) escaped, the rest as it is.
std::string json_string(const std::string &text);

// [1,2,3] from values[0..count-1].
std::string json_numbers(const int *values, int count);

// "name":value, for an object's members; value is already JSON.
std::string json_member(const char *name, const std::string &value);
std::string json_member(const char *name, int value);
std::string json_flag(const char *name, bool value);
std::string json_text_member(const char *name, const std::string &text);

// The same members appended to `out`, for answers made of many small objects
// (a page's 165 cells), where a string for each would cost more than the rest.
void append_member(std::string &out, const char *name, int value);
void append_flag(std::string &out, const char *name, bool value);
