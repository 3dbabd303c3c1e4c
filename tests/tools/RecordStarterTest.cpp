// Starting a window thread from an open line: the record's defaults and
// settings, refused settings, and who releases the record.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "platform/dos/DosApi.h"
#include "scenario/RecordStarter.h"

namespace {

// One field for each way of setting: an integer, a real, one left alone and one with its own
// setter. The defaults differ from the values the tests set, so a setting that was not applied
// shows.
struct ProbeRecord {
    std::int32_t count = 5;
    long double scale = 1.5L;
    std::int32_t untouched = 7;
    std::string label = "none";

    // Counts every instance that dies, temporaries too, so the tests compare with a count taken
    // just before.
    ~ProbeRecord() { ++destroyed; }
    static std::atomic<int> destroyed;
};

std::atomic<int> ProbeRecord::destroyed{0};

// What the thread routine found in its record.
std::mutex seenLock;
// After deleteRoutine() this points to a deleted record and may only be compared with null; after
// keepRoutine() the starter still owns the record and it can be read.
ProbeRecord* seenAt = nullptr;
ProbeRecord seen;

void keepRoutine(void* record)
{
    std::lock_guard<std::mutex> guard(seenLock);
    seenAt = static_cast<ProbeRecord*>(record);
    // Copied field by field, because the record may be deleted straight after, and without making
    // another ProbeRecord whose end would be counted.
    seen.count = seenAt->count;
    seen.scale = seenAt->scale;
    seen.untouched = seenAt->untouched;
    seen.label = seenAt->label;
}

void deleteRoutine(void* record)
{
    // The values are saved first; the delete then happens outside the lock, which keepRoutine()
    // has given back.
    keepRoutine(record);
    delete static_cast<ProbeRecord*>(record);
}

RecordStarter<ProbeRecord> starter(void (*routine)(void*), RecordLifetime lifetime)
{
    RecordStarter<ProbeRecord> result(routine, 65536, lifetime);
    result.field("count", &ProbeRecord::count)
        .field("scale", &ProbeRecord::scale)
        .field("untouched", &ProbeRecord::untouched)
        .field("label", [](ProbeRecord& record, const std::string& value) {
            record.label = value;
            // False refuses the setting. The label has been stored by then, but a refused record
            // reaches no thread.
            return !value.empty();
        });
    return result;
}

class RecordStarterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::lock_guard<std::mutex> guard(seenLock);
        seenAt = nullptr;
        seen = ProbeRecord();
        // Zeroed last, since the temporary in the line above raises the count when it dies.
        ProbeRecord::destroyed = 0;
    }

    static void join(TID thread)
    {
        // A failed assertion leaves only this helper, not the test. Thread id 0 means that nothing
        // was started.
        ASSERT_NE(thread, 0u);
        ASSERT_EQ(DosWaitThread(&thread, DCWW_WAIT), NO_ERROR);
    }
};

TEST_F(RecordStarterTest, TheThreadGetsTheDefaultsWithTheSettingsApplied)
{
    OpenResult result = starter(deleteRoutine, RecordLifetime::DeletedByThread)(
        {{"count", "-12"}, {"scale", "2.25e-3"}, {"label", "two words"}});
    EXPECT_EQ(result.error, "");
    join(result.thread);
    std::lock_guard<std::mutex> guard(seenLock);
    EXPECT_EQ(seen.count, -12);
    // Compared exactly with a long double: where that type is wider than double, a text parsed as
    // a double would differ in the last digits.
    EXPECT_EQ(seen.scale, 2.25e-3L);
    EXPECT_EQ(seen.untouched, 7);
    EXPECT_EQ(seen.label, "two words");
}

TEST_F(RecordStarterTest, ARecordTheThreadDeletesIsReleasedOnce)
{
    const int before = ProbeRecord::destroyed;
    // The temporary starter dies at the end of this statement, so a release by the starter would
    // be counted too: 0 would be a leak, 2 a second release.
    join(starter(deleteRoutine, RecordLifetime::DeletedByThread)({}).thread);
    EXPECT_EQ(ProbeRecord::destroyed - before, 1);
}

TEST_F(RecordStarterTest, AKeptRecordLivesAsLongAsItsStarter)
{
    int before = 0;
    {
        ScenarioWindowClasses classes;
        classes.add("Probe", starter(keepRoutine, RecordLifetime::KeptByStarter));
        // Taken after add(), so that any records destroyed while the starter is built and handed
        // over do not count.
        before = ProbeRecord::destroyed;
        join(classes.open("Probe", {{"count", "3"}}).thread);
        EXPECT_EQ(ProbeRecord::destroyed - before, 0);
        std::lock_guard<std::mutex> guard(seenLock);
        // Reads the record itself and not the copy in seen, which is valid only while classes is
        // alive.
        EXPECT_EQ(seenAt->count, 3) << "the record is still there after its thread ended";
    }
    EXPECT_EQ(ProbeRecord::destroyed - before, 1);
}

struct RefusedCase {
    const char* name;
    FieldSetting setting;
    const char* error;
};

class RecordStarterRefusalTest : public RecordStarterTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RecordStarterRefusalTest, StartsNoThread)
{
    const RefusedCase& c = GetParam();
    // A good setting comes first, so the case also shows that one accepted setting does not start
    // the thread when the next is refused.
    OpenResult result = starter(deleteRoutine, RecordLifetime::DeletedByThread)({{"count", "1"}, c.setting});
    EXPECT_EQ(result.thread, 0u);
    EXPECT_EQ(result.error, c.error);
    std::lock_guard<std::mutex> guard(seenLock);
    // There is no thread to join; the null from SetUp() shows that the routine has not run.
    EXPECT_EQ(seenAt, nullptr);
}

// The bounds and forms that must fail: 2147483648 is one more than a 32-bit integer holds, and
// 1.5x begins as a number but has a rest. The empty label is refused by the setter in starter(),
// not by a parser.
INSTANTIATE_TEST_SUITE_P(
    RefusalTable, RecordStarterRefusalTest,
    ::testing::Values(RefusedCase{"UnknownField", {"colour", "1"}, "the record has no field colour"},
                      RefusedCase{"RealForInteger", {"count", "1.5"}, "count=1.5 is not a value of that field"},
                      RefusedCase{"IntegerTooLarge", {"count", "2147483648"},
                                  "count=2147483648 is not a value of that field"},
                      RefusedCase{"EmptyInteger", {"count", ""}, "count= is not a value of that field"},
                      RefusedCase{"NotAReal", {"scale", "1.5x"}, "scale=1.5x is not a value of that field"},
                      RefusedCase{"SetterRefuses", {"label", ""}, "label= is not a value of that field"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioWindowClassesTest, AnUnknownClassNamesTheKnownOnes)
{
    ScenarioWindowClasses classes;
    EXPECT_EQ(classes.open("Liapunov", {}).error, "no window class Liapunov (known: none)");
    // Beta is added before Alpha, yet the message below names Alpha first: the known classes are
    // listed by name, not in the order added.
    classes.add("Beta", starter(deleteRoutine, RecordLifetime::DeletedByThread));
    classes.add("Alpha", starter(deleteRoutine, RecordLifetime::DeletedByThread));
    OpenResult result = classes.open("Liapunov", {});
    EXPECT_EQ(result.thread, 0u);
    EXPECT_EQ(result.error, "no window class Liapunov (known: Alpha, Beta)");
}

}  // namespace
