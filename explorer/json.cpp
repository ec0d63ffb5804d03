/*
 * Builds JSON text in two ways: functions that return a new string, and append functions that
 * write onto one the caller holds. Both send names and strings through append_string, so escaping
 * is decided in one place. Braces and the commas between members are left to the caller.
 */
#include "explorer/json.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {
void append_string(std::string &out, const char *text, std::size_t size)
{
    out += '"';
    for (std::size_t k = 0; k < size; ++k) {
        const char c = text[k];
        // Where char is signed, bytes of UTF-8 text are negative and would pass the test for
        // control characters; as unsigned they are copied unchanged.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void append_name(std::string &out, const char *name)
{
    append_string(out, name, std::strlen(name));
    out += ':';
}
} // namespace

std::string json_string(const std::string &text)
{
    std::string out;
    // The size is passed along, so a NUL inside the text is escaped and does not end it.
    append_string(out, text.data(), text.size());
    return out;
}

std::string json_numbers(const int *values, int count)
{
    std::string out = "[";
    for (int k = 0; k < count; ++k)
        out += (k ? "," : "") + std::to_string(values[k]);
    return out + "]";
}

std::string json_member(const char *name, const std::string &value)
{
    return json_string(name) + ":" + value;
}

std::string json_member(const char *name, int value)
{
    return json_member(name, std::to_string(value));
}

std::string json_flag(const char *name, bool value)
{
    return json_member(name, std::string(value ? "true" : "false"));
}

std::string json_text_member(const char *name, const std::string &text)
{
    return json_member(name, json_string(text));
}

void append_member(std::string &out, const char *name, int value)
{
    append_name(out, name);
    char digits[16];
    // to_chars writes no terminator, so the end it returns bounds the append. The longest int,
    // -2147483648, takes 11 of the 16 characters.
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void append_flag(std::string &out, const char *name, bool value)
{
    append_name(out, name);
    out += value ? "true" : "false";
}
