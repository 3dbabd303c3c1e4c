// The process: the desktop view in the main thread and the application's
// main thread beside it. Without the view the application runs headless.
#include "shell/VorlixApplication.h"

#ifdef VORLIX_WITH_VIEW
#include "platform/view/ViewProgram.h"
#else
#include <cstdio>

#include "platform/win/ApplicationRunner.h"
#endif

int main(int argc, char** argv)
{
#ifdef VORLIX_WITH_VIEW
    // Only Qt's own options (-platform, -display ...) are taken from the
    // command line; the program has none of its own.
    return ViewProgram::run(argc, argv, VorlixApplication::entry());
#else
    (void)argc;
    (void)argv;
    std::puts("vorlix: built without the display view; running headless");
    std::fflush(stdout);
    return ApplicationRunner::run(VorlixApplication::entry());
#endif
}
