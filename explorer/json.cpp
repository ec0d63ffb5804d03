#include "explorer/json.h"

#include <cstdio>

std::string json_string(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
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
    return out + "\"";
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
