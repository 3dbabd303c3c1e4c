// Loads the program's resources (string and message tables, menus) into the
// window system's resource table.
#pragma once

class ProgramResources {
public:
    static void load();
};
