// The window program: the page cycle, the display set-up (main.cpp), the
// message when there is no display, and the platform's wait for a key
// (wait.h: the desktop's here, the browser's in web/). Built on drawing/.
#pragma once

// Draws each page, then hands it to show_page, which shows it and waits for
// the user. Returns 0 after the last page, 1 on a failure (already reported
// on stderr).
int run_gallery();

// Supplied by the front end (the window, or a test): shows the drawn page
// and returns once the user moves on; false after reporting a failure. The
// one call back up: the drawing path takes no callbacks.
bool show_page(int page);
