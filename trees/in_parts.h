// Work cut into stretches done side by side: part(k) for k = 0..parts-1, on
// threads where they can be had and on the calling thread otherwise.
#pragma once

#include <system_error>
#include <thread>
#include <vector>

template <typename Part>
void run_in_parts(int parts, const Part &part)
{
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads, where starting one aborts instead of
    // throwing (exceptions are off): every part here, in order.
    for (int k = 0; k < parts; ++k)
        part(k);
#else
    std::vector<std::thread> helpers;
    int started = 1;
    try {
        for (; started < parts; ++started)
            helpers.emplace_back(part, started);
    } catch (const std::system_error &) {
        // Fewer threads: the rest is done here.
    }
    part(0);
    for (int k = started; k < parts; ++k)
        part(k);
    for (std::thread &helper : helpers)
        helper.join();
#endif
}
