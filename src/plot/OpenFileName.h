// Asking the user for the name of a file to read.
#pragma once

// Runs the open dialog, modal to the main window, starting with `pattern`.
// Returns the buffer holding the chosen full name (at most CCHMAXPATH
// characters), or null.
char* askOpenFileName(char* buffer, const char* pattern);
