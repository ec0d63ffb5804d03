// The export tool's temporary files: their names, the mark their writer
// puts on them, and the sweep that removes one only when it is provably a
// temporary of this program whose writer is gone.
//
// A name alone proves nothing (anyone may make ".tree-gallery-export.1.x"),
// so each temporary carries an extended attribute naming its writer: the
// boot, the process and its start time, and the random part of the name.
// The sweep removes a file only if it is a regular file with one link,
// owned by this user, carries a mark that matches its name, its writer is
// no longer running, and no one holds its lock. Anything else stays.
#pragma once

#include <string>

// ".tree-gallery-export.4211.Xa81Qz0b9Kp3": the program's name, the
// writer's process id and twelve random letters and digits; short enough
// beside any name a folder can hold.
std::string temporary_name();

// Marks the file open as `fd`, about to be (or just) named `name`, as this
// process's temporary. 0, or the errno that kept it from being marked; an
// unmarked temporary is never swept.
int mark_temporary(int fd, const std::string &name);

// Takes the mark off a file that has reached its own name.
void unmark_temporary(int fd);

// Says once per run, on stderr, that temporaries in `folder` cannot be
// marked, so one left by a killed run there would stay.
void tell_unmarked_once(const std::string &folder, int failure);

// Tries for a moment to take flock `how` on `fd` without waiting on a
// stopped process for ever.
bool lock_folder(int fd, int how);

// Removes what runs killed before they were done left in the folder open as
// `folder_fd`, once a run for each folder, before its first file there.
void remove_left_temporaries_once(int folder_fd);
