// What the desktop shows of the program besides its windows: its name
// (which Qt also shows for a window without a title), the desktop entry
// that names it to window managers and task bars, and its icon, made from
// the program's own picture among its resources.
#pragma once

class ProgramIdentity {
public:
    static constexpr const char* NAME = "Vorlix";
    static constexpr const char* DESKTOP_ENTRY = "vorlix";

    // Names the program; needs the QApplication.
    static void applyName();
    // Gives the program's windows its icon, once the program's resources
    // hold a picture and no icon was given yet.
    static void applyIcon();
};
