// vorlix-render's progress bar: on a terminal as standard error a bar that
// ends at 100 % on a line of its own, with --quiet nothing at all.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "render/RenderRun.h"

// POSIX leaves this declaration to the program. The child here gets the environment unchanged.
extern char** environ;

namespace {

struct TerminalRun {
    // Stays -1 when the program could not be started or was ended by a signal, so the test's check
    // for 0 fails in both cases.
    int status = -1;
    std::string shown; // what the terminal received
};

// Runs vorlix-render in `folder` with standard error on a pseudo-terminal
// and reads the terminal until the program closed it.
TerminalRun runOnTerminal(std::vector<std::string> arguments, const std::string& folder)
{
    TerminalRun run;
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return run;
    // Inserted before the pointers are taken, since they point into these strings and a later
    // insertion would invalidate them.
    arguments.insert(arguments.begin(), VORLIX_RENDER_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Only standard error goes to the terminal; standard input and output are inherited from the
    // test.
    posix_spawn_file_actions_adddup2(&actions, slave, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, master);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copy of this end. If the parent kept its copy open, the read below
    // would never see the terminal close.
    close(slave);
    if (spawned == 0) {
        char buffer[4096];
        for (;;) {
            // The terminal is drained before waitpid, because a child blocked on a full terminal
            // buffer would never exit. On Linux the read fails with EIO once the last slave end is
            // closed, which ends the loop like a result of 0; only EINTR tries again.
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got > 0)
                run.shown.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR)
                break;
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    close(master);
    return run;
}

struct ProgressCase {
    const char* name;
    std::vector<std::string> arguments;
    bool barShown;
};

// The two runs differ only in "--quiet", so the missing bar can be put down to that option.
const ProgressCase cases[] = {
    {"Bar", {"bifurcation", "resolutionX=2000", "plotIterations=5000", "-o", "out.png"}, true},
    {"Quiet", {"bifurcation", "resolutionX=2000", "plotIterations=5000", "-o", "out.png", "--quiet"}, false},
};

class RenderProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(RenderProgressTest, OnATerminal)
{
    ScratchFolder folder;
    const TerminalRun run = runOnTerminal(GetParam().arguments, folder.path().string());
    ASSERT_EQ(run.status, 0) << run.shown;
    if (!GetParam().barShown) {
        EXPECT_EQ(run.shown, "");
        return;
    }
    // The terminal turns the line's end into "\r\n".
    EXPECT_EQ(run.shown.rfind("\r[", 0), 0u) << run.shown;
    // The last redraw: a return to the line's start, 40 marks and the line's end, 51 characters in
    // all. The size check that follows keeps the subtraction for substr from wrapping below zero.
    const std::string end = "\r[" + std::string(40, '#') + "] 100 %\r\n";
    ASSERT_GE(run.shown.size(), end.size()) << run.shown;
    EXPECT_EQ(run.shown.substr(run.shown.size() - end.size()), end) << run.shown;
}

INSTANTIATE_TEST_SUITE_P(Runs, RenderProgressTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

} // namespace
