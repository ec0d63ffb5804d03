#include "files/output.h"

#include <cstring>
#include <unistd.h>

bool put_bytes(sink &out, const void *data, size_t length)
{
    if (out.error == 0)
        out.error = write_all(out.fd, data, length);
    return out.error == 0;
}

bool put_text(sink &out, const std::string &text)
{
    return put_bytes(out, text.data(), text.size());
}

// The writer's own reason comes first; a failed write it did not explain is
// told by its errno.
static bool written(bool wrote, const sink &out, const std::string &why, std::string &reason)
{
    if (wrote && out.error == 0)
        return true;
    reason = !wrote && !why.empty() ? why : strerror(out.error);
    return false;
}

bool write_output(const std::string &path, file_content content, const content_writer &write, std::string &reason)
{
    std::string why;
    if (path == "-") {
        // Standard output's own descriptor, so that a full disk or a closed
        // pipe is reported here, once, and nothing is closed.
        if (content == file_content::binary && isatty(STDOUT_FILENO)) {
            reason = "it is a terminal";
            return false;
        }
        sink out{STDOUT_FILENO, 0};
        return written(write(out, why), out, why, reason);
    }
    new_file file;
    if (!open_new_file(path, file, reason, content))
        return false;
    sink out{file.fd, 0};
    if (!written(write(out, why), out, why, reason)) {
        discard_new_file(file);
        return false;
    }
    return finish_new_file(file, reason);
}
