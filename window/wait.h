// The front end's wait for the user. Each platform has its own file: the
// desktop's sleeps on the X connection (x11_wait.cpp), the browser's on the
// page's events (web/wait_for_key.cpp).
#pragma once

// Called once, after the video mode is set and before the first wait.
void prepare_wait_for_key();

// Returns true once a key is pressed or the window is asked to close; every
// other event is read and dropped. False after reporting a failure.
bool wait_for_key();
