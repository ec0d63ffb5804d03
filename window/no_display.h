// The window program's message when there is no display to open a window on.
#pragma once

// One line on stderr: what is missing (DISPLAY unset, or the display it names
// cannot be opened) and that the export tool needs no display.
void report_no_display();
