// What each platform supplies to the window program: its wait for the user,
// what its display needs before SDL opens it, and its words when there is no
// display. The desktop's are here (x11_wait.cpp, no_display.cpp), the
// browser's in web/wait_for_key.cpp.
#pragma once

// Called before SDL_Init. SDL checks the X display with a connection it
// closes at once and then opens its own; a server that resets when its last
// client leaves is gone in between. So the desktop holds a connection of its
// own over that gap, until prepare_wait_for_key.
void hold_display();

// Called once, after the video mode is set and before the first wait; lets
// go of the connection hold_display made.
void prepare_wait_for_key();

// Returns true once a key is pressed or the window is asked to close; every
// other event is read and dropped. False after reporting a failure.
bool wait_for_key();

// One line on stderr when SDL finds no display to open a window on: what is
// missing and what to use instead.
void report_no_display();
