/*
 * Counts the cores in the process's affinity mask, giving at least 1.
 */
#include "export/cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

int usable_cores()
{
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return std::max(1, CPU_COUNT(&cores));
    // hardware_concurrency may return 0 when the number is unknown.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}
