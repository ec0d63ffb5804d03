// How many workers the page exports may start.
#pragma once

// The cores this process may run on: all of them, or those taskset left it.
int usable_cores();
