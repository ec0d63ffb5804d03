// The desktop's message when there is no display to open a window on.
#include "files/quote.h"
#include "window/wait.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// SDL's own words ("No available video device") say neither what is missing
// nor what to do instead. DISPLAY is shown quoted, as any argument is, so
// that nothing it holds reaches the terminal raw.
void report_no_display()
{
    const char *display = getenv("DISPLAY");
    const std::string missing = !display      ? "DISPLAY is not set"
                                : !*display   ? "DISPLAY is empty"
                                              : "DISPLAY " + quoted(display) + " cannot be opened";
    fprintf(stderr, "tree-gallery: no display to open a window on (%s); "
                    "tree-gallery-export writes the pages without one\n",
            missing.c_str());
}
