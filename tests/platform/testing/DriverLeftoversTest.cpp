// What an ended application left behind is named by the driver, open files
// included, so that a test that leaks one fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/dos/DosApi.h"
#include "platform/testing/HeadlessDriver.h"
#include "shell/VorlixApplication.h"

namespace {

TEST(DriverLeftoversTest, AFileStillOpenIsNamed)
{
    // Named after the process, so suites run side by side do not share it.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vorlix-leftover-test-" + std::to_string(getpid()) + ".bin");
    std::filesystem::remove(path);
    HeadlessDriver driver(VorlixApplication::entry());
    driver.start();
    HFILE file = 0;
    ULONG action = 0;
    ASSERT_EQ(DosOpen(path.c_str(), &file, &action, 0, 0, OPEN_ACTION_CREATE_IF_NEW | OPEN_ACTION_FAIL_IF_EXISTS,
                      OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE, nullptr),
              NO_ERROR);
    driver.endApplication();
    EXPECT_EQ(driver.leftovers(), "1 files left open; ");
    EXPECT_EQ(DosClose(file), NO_ERROR);
    EXPECT_EQ(driver.leftovers(), "");
    std::filesystem::remove(path);
}

} // namespace
