#include "window/no_display.h"

#include <cstdio>
#include <cstdlib>

// SDL's own words ("No available video device") say neither what is missing
// nor what to do instead.
void report_no_display()
{
    const char *display = getenv("DISPLAY");
    if (!display || *display == '\0')
        fprintf(stderr, "tree-gallery: no display to open a window on (DISPLAY is not set); "
                        "tree-gallery-export writes the pages without one\n");
    else
        fprintf(stderr, "tree-gallery: no display to open a window on (DISPLAY '%s' cannot be opened); "
                        "tree-gallery-export writes the pages without one\n",
                display);
}
