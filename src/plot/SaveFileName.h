// Asking the user for the name of a file to save.
#pragma once

// Runs the save dialog, modal to the main window, starting with `pattern`
// (or the buffer's content when pattern is null). Returns the buffer
// holding the chosen full name (at most CCHMAXPATH characters), or null.
char* askSaveFileName(char* buffer, const char* pattern);
