/*
 * Runs DosOpen, DosWrite, DosClose and DosDelete against real files and checks the return codes,
 * the reported action and what is left on disk. The fixture gives each test a fresh temporary
 * directory and afterwards drops pending faults and removes the directory. Files are prepared and
 * inspected mostly through standard streams and std::filesystem, so the calls under test do not
 * vouch for themselves. A parameterised suite goes through combinations of open flags; the single
 * tests cover races, handles, permissions, injected faults and bad arguments.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/DosApi.h"
#include "platform/testing/FaultInjector.h"

namespace fs = std::filesystem;

namespace {

// Open mode of the tests that need a writable handle; the read-only cases spell out their own
// mode.
constexpr ULONG kWrite = OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYWRITE;

class DosFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter separates tests within one process and the process id separates test
        // programs running side by side: the third test of process 4711 works in
        // vorlix-dos-4711-2.
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path()
              / ("vorlix-dos-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir);
    }

    void TearDown() override
    {
        // The injector is shared by the whole process, so a fault armed but not used up would
        // otherwise hit a call in the next test.
        FaultInjector::instance().clear();
        // With an error code, remove_all reports a failed removal here instead of throwing out of
        // the teardown; a leftover directory does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    std::string path(const char* name) const { return (dir / name).string(); }

    // The stream is a temporary that closes at the end of the statement, so the content is on disk
    // before the next Dos call looks at the file.
    static void writeFile(const std::string& file, const std::string& content)
    {
        std::ofstream(file, std::ios::binary) << content;
    }

    // A file that cannot be opened reads as an empty string, so tests that expect a file to be
    // absent ask fs::exists instead.
    static std::string readFile(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path dir;
};

// One row of the open table: the flags, whether the file exists beforehand, and the expected
// outcome.
struct OpenCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    ULONG flags;
    bool exists;
    APIRET rc;
    // Compared only when the open succeeds; rows that expect an error carry 0 as a filler.
    ULONG action;
    // Content afterwards; nullptr when the file must not exist.
    const char* content;
};

class DosOpenFlags : public DosFilesTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(DosOpenFlags, ActsOnExistingAndMissingFilesAsFlagsSay)
{
    const OpenCase& c = GetParam();
    const std::string file = path("data.txt");
    if (c.exists)
        writeFile(file, "old");

    HFILE handle = 0;
    ULONG action = 0;
    const APIRET rc = DosOpen(file.c_str(), &handle, &action, 0, FILE_NORMAL, c.flags, kWrite, nullptr);
    // A wrong return code ends the test here, since the action and the content mean nothing after
    // it.
    ASSERT_EQ(rc, c.rc);
    if (rc == NO_ERROR) {
        EXPECT_EQ(action, c.action);
        // Closing comes before the content check, so the file is examined in its final state.
        EXPECT_EQ(DosClose(handle), NO_ERROR);
    }
    // A null content and an empty one differ: null demands that no file was created, while ""
    // stands for a file created or truncated to nothing.
    if (c.content == nullptr)
        EXPECT_FALSE(fs::exists(file));
    else
        EXPECT_EQ(readFile(file), c.content);
}

// Crosses the choices for an existing file (fail, open, replace) with those for a missing one
// (create, fail). Failing in both cases leaves nothing an open could do, so that pair is expected
// to be a parameter error, not a failed open, and the old content must survive it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DosOpenFlags,
    ::testing::Values(
        OpenCase{"CreateOnlyKeepsExisting", OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, true,
                 ERROR_OPEN_FAILED, 0, "old"},
        OpenCase{"CreateOnlyCreates", OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, false, NO_ERROR,
                 FILE_CREATED, ""},
        OpenCase{"OpenOrCreateKeepsContent", OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, true,
                 NO_ERROR, FILE_EXISTED, "old"},
        OpenCase{"OpenOrCreateCreates", OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, false, NO_ERROR,
                 FILE_CREATED, ""},
        OpenCase{"ReplaceOrCreateTruncates", OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, true,
                 NO_ERROR, FILE_TRUNCATED, ""},
        OpenCase{"ReplaceOrCreateCreates", OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, false,
                 NO_ERROR, FILE_CREATED, ""},
        OpenCase{"OpenOnlyOpens", OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW, true, NO_ERROR,
                 FILE_EXISTED, "old"},
        OpenCase{"OpenOnlyFailsOnMissing", OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW, false,
                 ERROR_OPEN_FAILED, 0, nullptr},
        OpenCase{"ReplaceOnlyTruncates", OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW, true, NO_ERROR,
                 FILE_TRUNCATED, ""},
        OpenCase{"ReplaceOnlyFailsOnMissing", OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW, false,
                 ERROR_OPEN_FAILED, 0, nullptr},
        OpenCase{"FailAlwaysIsInvalid", OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW, true,
                 ERROR_INVALID_PARAMETER, 0, "old"}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// Create-only must be decided in one step: if the check for the file and its creation were
// separate, two threads could both find it missing and both report FILE_CREATED.
TEST_F(DosFilesTest, ConcurrentCreateOnlyOpensCreateTheFileExactlyOnce)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        // A new name each round, so every round starts with the file missing.
        const std::string file = path(("race" + std::to_string(round)).c_str());
        std::atomic<int> ready{0};
        std::atomic<int> created{0};
        std::atomic<int> refused{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                // Each thread counts itself in and spins until all eight have arrived, so that the
                // opens start as close together as possible.
                ++ready;
                while (ready.load() < kThreads)
                    std::this_thread::yield();
                HFILE handle = 0;
                ULONG action = 0;
                const APIRET rc = DosOpen(file.c_str(), &handle, &action, 0, FILE_NORMAL,
                                          OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, kWrite, nullptr);
                // Any other result raises neither counter, so an unexpected error code shows up as
                // a wrong total below.
                if (rc == NO_ERROR && action == FILE_CREATED) {
                    ++created;
                    DosClose(handle);
                } else if (rc == ERROR_OPEN_FAILED) {
                    ++refused;
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        // The two totals must be 1 and 7, which together account for all eight threads.
        EXPECT_EQ(created.load(), 1) << "round " << round;
        EXPECT_EQ(refused.load(), kThreads - 1) << "round " << round;
    }
}

TEST_F(DosFilesTest, WrittenDataReadsBackAfterClose)
{
    const std::string file = path("out.bin");
    // 3,145,745 bytes, an odd size above 3 MiB, so a write carried out in blocks would have to
    // handle an incomplete last one.
    std::string data(3 * 1024 * 1024 + 17, '\0');
    // The bytes run 7, 38, 69 and so on, and repeat only after 256, so pieces that are lost or
    // swapped are likely to show in the comparison.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 31 + 7);

    HFILE handle = 0;
    ULONG action = 0;
    ASSERT_EQ(DosOpen(file.c_str(), &handle, &action, 0, FILE_NORMAL,
                      OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, kWrite, nullptr),
              NO_ERROR);
    ULONG written = 0;
    // A short write first: the large one must continue at offset 5 rather than start over.
    EXPECT_EQ(DosWrite(handle, "head:", 5, &written), NO_ERROR);
    EXPECT_EQ(written, 5u);
    EXPECT_EQ(DosWrite(handle, data.data(), static_cast<ULONG>(data.size()), &written), NO_ERROR);
    EXPECT_EQ(written, data.size());
    // A null buffer is accepted when the length is zero, and the count must drop from the previous
    // 3,145,745 to 0.
    EXPECT_EQ(DosWrite(handle, nullptr, 0, &written), NO_ERROR);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(DosClose(handle), NO_ERROR);

    EXPECT_EQ(readFile(file), "head:" + data);
}

TEST_F(DosFilesTest, ClosedOrUnknownHandlesAreRejected)
{
    const std::string file = path("h.txt");
    HFILE handle = 0;
    ULONG action = 0;
    ASSERT_EQ(DosOpen(file.c_str(), &handle, &action, 0, FILE_NORMAL,
                      OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, kWrite, nullptr),
              NO_ERROR);
    ASSERT_EQ(DosClose(handle), NO_ERROR);

    // Starts at 1 so that the 0 expected below proves that the failing call reset it.
    ULONG written = 1;
    EXPECT_EQ(DosWrite(handle, "x", 1, &written), ERROR_INVALID_HANDLE);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(DosClose(handle), ERROR_INVALID_HANDLE);
    // A number that no open in this test returned, as opposed to the handle above that was valid
    // once.
    EXPECT_EQ(DosClose(0x7FFF0000), ERROR_INVALID_HANDLE);
    EXPECT_EQ(readFile(file), "");
}

TEST_F(DosFilesTest, WritingToReadOnlyHandleIsDenied)
{
    const std::string file = path("ro.txt");
    writeFile(file, "keep");
    HFILE handle = 0;
    ULONG action = 0;
    ASSERT_EQ(DosOpen(file.c_str(), &handle, &action, 0, FILE_NORMAL,
                      OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                      OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr),
              NO_ERROR);
    ULONG written = 0;
    // The open itself succeeds; the access mode is enforced at the write, and the handle must
    // still close normally.
    EXPECT_EQ(DosWrite(handle, "x", 1, &written), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosClose(handle), NO_ERROR);
    EXPECT_EQ(readFile(file), "keep");
}

TEST_F(DosFilesTest, DirectoriesAndMissingPathsAreRefused)
{
    HFILE handle = 0;
    ULONG action = 0;
    const ULONG openOrCreate = OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW;
    // An existing directory is reported as access denied, both for writing and for reading only,
    // and not as a failed open.
    EXPECT_EQ(DosOpen(dir.string().c_str(), &handle, &action, 0, FILE_NORMAL, openOrCreate, kWrite, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosOpen(dir.string().c_str(), &handle, &action, 0, FILE_NORMAL, OPEN_ACTION_OPEN_IF_EXISTS,
                      OPEN_ACCESS_READONLY, nullptr),
              ERROR_ACCESS_DENIED);
    // Creating a file does not create its missing parent directory, even with the create flag set.
    EXPECT_EQ(DosOpen(path("missing/sub.txt").c_str(), &handle, &action, 0, FILE_NORMAL, openOrCreate, kWrite,
                      nullptr),
              ERROR_OPEN_FAILED);
}

TEST_F(DosFilesTest, OpeningProtectedFileForWritingIsDenied)
{
    HFILE handle = 0;
    ULONG action = 0;
    const std::string locked = path("locked.txt");
    writeFile(locked, "locked");
    chmod(locked.c_str(), 0444);
    // A user such as root passes the permission bits, and the open would then succeed, so the test
    // is skipped when the file is still writable.
    if (access(locked.c_str(), W_OK) == 0)
        GTEST_SKIP() << "file permissions are not enforced for this user";
    EXPECT_EQ(DosOpen(locked.c_str(), &handle, &action, 0, FILE_NORMAL,
                      OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, kWrite, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(readFile(locked), "locked");
}

TEST_F(DosFilesTest, NewFileHonoursUmaskAndInitialSize)
{
    const std::string file = path("sized.bin");
    // The umask belongs to the whole process. It is put back right after the open and before any
    // assertion, so an early return cannot leave it changed for later tests.
    const mode_t previous = umask(022);
    HFILE handle = 0;
    ULONG action = 0;
    const APIRET rc = DosOpen(file.c_str(), &handle, &action, 100, FILE_NORMAL,
                              OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, kWrite, nullptr);
    umask(previous);
    ASSERT_EQ(rc, NO_ERROR);
    EXPECT_EQ(DosClose(handle), NO_ERROR);

    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask 0777 drops the file type bits; 0644 is what remains of 0666 once umask 022 has
    // removed write access for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    // Nothing was written, so the length comes from the initial size passed to DosOpen.
    EXPECT_EQ(info.st_size, 100);
}

TEST_F(DosFilesTest, FaultedCallsTouchNothing)
{
    const std::string file = path("fault.txt");
    const ULONG createOnly = OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW;
    HFILE handle = 0;
    ULONG action = 0;
    FaultInjector::instance().failNext("DosOpen");
    EXPECT_EQ(DosOpen(file.c_str(), &handle, &action, 0, FILE_NORMAL, createOnly, kWrite, nullptr),
              ERROR_OPEN_FAILED);
    EXPECT_FALSE(fs::exists(file));
    // The same create-only open now succeeds, which shows that the fault applied to one call and
    // that the refused call left no file behind.
    ASSERT_EQ(DosOpen(file.c_str(), &handle, &action, 0, FILE_NORMAL, createOnly, kWrite, nullptr), NO_ERROR);

    ULONG written = 1;
    FaultInjector::instance().failNext("DosWrite");
    EXPECT_EQ(DosWrite(handle, "lost", 4, &written), ERROR_WRITE_FAULT);
    EXPECT_EQ(written, 0u);
    // Only this write may reach the file; the final content "kept" shows that none of "lost" did.
    EXPECT_EQ(DosWrite(handle, "kept", 4, &written), NO_ERROR);

    FaultInjector::instance().failNext("DosClose");
    EXPECT_EQ(DosClose(handle), ERROR_INVALID_HANDLE);
    // A faulted close leaves the handle open, so it still counts and can be closed again. The
    // count covers all open files, so a handle leaked by an earlier test in the same process would
    // also show here.
    EXPECT_EQ(dosOpenFileCount(), 1u);
    EXPECT_EQ(DosClose(handle), NO_ERROR);
    EXPECT_EQ(readFile(file), "kept");

    FaultInjector::instance().failNext("DosDelete");
    EXPECT_NE(DosDelete(file.c_str()), NO_ERROR);
    EXPECT_EQ(readFile(file), "kept");
}

TEST_F(DosFilesTest, DeleteRemovesFilesOnly)
{
    const std::string file = path("gone.txt");
    writeFile(file, "x");
    EXPECT_EQ(DosDelete(file.c_str()), NO_ERROR);
    EXPECT_FALSE(fs::exists(file));
    // The second delete finds nothing and must say so, rather than report success again.
    EXPECT_EQ(DosDelete(file.c_str()), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosDelete(dir.string().c_str()), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(DosDelete(nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(DosFilesTest, RejectsInvalidArguments)
{
    const std::string file = path("args.txt");
    const char* name = file.c_str();
    HFILE handle = 0;
    ULONG action = 0;
    const ULONG openOrCreate = OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW;
    EXPECT_EQ(DosOpen(nullptr, &handle, &action, 0, FILE_NORMAL, openOrCreate, kWrite, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosOpen(name, nullptr, &action, 0, FILE_NORMAL, openOrCreate, kWrite, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosOpen(name, &handle, &action, 0, FILE_NORMAL, 0x0003 | OPEN_ACTION_CREATE_IF_NEW, kWrite, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosOpen(name, &handle, &action, 0, FILE_NORMAL, openOrCreate, 0x0007, nullptr),
              ERROR_INVALID_PARAMETER);
    // Replacing truncates the file, so it is refused with read-only access.
    EXPECT_EQ(DosOpen(name, &handle, &action, 0, FILE_NORMAL,
                      OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, OPEN_ACCESS_READONLY, nullptr),
              ERROR_INVALID_PARAMETER);
    // Every open above asked for creation, so a file here would mean that the arguments were
    // checked too late.
    EXPECT_FALSE(fs::exists(file));

    // Standard output serves as a handle number without opening a file; the missing count pointer
    // is to be reported as a parameter error.
    EXPECT_EQ(DosWrite(STDOUT_FILENO, "x", 1, nullptr), ERROR_INVALID_PARAMETER);
    ULONG written = 0;
    // A null buffer is refused as soon as the length is not zero.
    EXPECT_EQ(DosWrite(STDOUT_FILENO, nullptr, 1, &written), ERROR_INVALID_PARAMETER);
}

} // namespace
