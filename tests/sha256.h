// A small SHA-256 over a byte buffer, for pinning whole pages by their hash.
#pragma once

#include <cstddef>
#include <string>

// Lower-case hex digest of `size` bytes at `data`.
std::string sha256_hex(const void *data, size_t size);
