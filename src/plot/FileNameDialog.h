// The file dialog that asks for one file's name, modal to the main window.
#pragma once

#include "platform/win/WinTypes.h"

// Runs the file dialog with STYLE (FDS_ flags) and TITLE as its caption and
// OK button, starting with START. Returns the buffer holding the chosen full
// name (at most CCHMAXPATH characters), or null when none was chosen.
char* askFileName(char* buffer, const char* start, char* title, ULONG style);
