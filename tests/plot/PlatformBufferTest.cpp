// The calculations' working storage from the platform's allocator.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/testing/FaultInjector.h"
#include "plot/PlatformBuffer.h"

namespace {

class PlatformBufferTest : public ::testing::Test {
protected:
    void TearDown() override { FaultInjector::instance().clear(); }
};

TEST_F(PlatformBufferTest, StorageStartsZeroed)
{
    PlatformBuffer<long double> buffer;
    ASSERT_EQ(buffer.allocate(1000), BufferAllocation::Allocated);
    ASSERT_EQ(buffer.span().size(), 1000u);
    for (long double value : buffer.span())
        EXPECT_EQ(value, 0.0L);
}

TEST_F(PlatformBufferTest, ShortageLeavesTheBufferEmpty)
{
    PlatformBuffer<std::int32_t> buffer;
    ASSERT_EQ(buffer.allocate(10), BufferAllocation::Allocated);
    FaultInjector::instance().failNext("alloc");
    EXPECT_EQ(buffer.allocate(20), BufferAllocation::OutOfMemory);
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_EQ(buffer.span().data(), nullptr);
}

// A byte count beyond size_t is refused before the allocator, which would
// otherwise get the wrapped-around small count.
TEST_F(PlatformBufferTest, CountBeyondTheAddressSpaceIsRefused)
{
    PlatformBuffer<long double> buffer;
    const std::size_t tooMany = std::numeric_limits<std::size_t>::max() / sizeof(long double) + 1;
    EXPECT_EQ(buffer.allocate(tooMany), BufferAllocation::OutOfMemory);
    EXPECT_EQ(buffer.size(), 0u);
}

} // namespace
