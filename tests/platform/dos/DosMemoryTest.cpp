/*
 * Checks the two ways of getting memory, DosAllocMem and platformAlloc, for zeroed blocks,
 * refusals and injected faults. Both answer to the same fault name and the same memory ceiling, so
 * several tests put one condition in place and try both. Ceiling and faults are process-wide and
 * are reset after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <cstring>

#include "platform/dos/MachineMemory.h"
#include "platform/dos/DosApi.h"
#include "platform/testing/FaultInjector.h"

namespace {

class DosMemoryTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        FaultInjector::instance().clear();
        MachineMemory::setCeiling(MachineMemory::UNLIMITED);
    }
};

bool allZero(const void* p, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

class AllocSize : public DosMemoryTest, public ::testing::WithParamInterface<ULONG> {};

TEST_P(AllocSize, AllocMemGivesZeroedWritableBlock)
{
    PVOID p = nullptr;
    ASSERT_EQ(DosAllocMem(&p, GetParam(), PAG_READ | PAG_WRITE | PAG_COMMIT), NO_ERROR);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(allZero(p, GetParam()));
    // Writing every byte proves the block usable to its end. It also leaves the memory dirty, so
    // if the next allocation gets it back, it has to be zeroed again.
    std::memset(p, 0xA5, GetParam());
    EXPECT_EQ(DosFreeMem(p), NO_ERROR);

    void* q = platformAlloc(GetParam());
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(allZero(q, GetParam()));
    platformFree(q);
}

// The smallest size, 4096 bytes, and 1048579 bytes, which is no multiple of 4096.
INSTANTIATE_TEST_SUITE_P(Sizes, AllocSize, ::testing::Values(1u, 4096u, (1u << 20) + 3));

TEST_F(DosMemoryTest, FreeMemAcceptsOnlyLiveBlocksFromAllocMem)
{
    PVOID p = nullptr;
    ASSERT_EQ(DosAllocMem(&p, 64, PAG_READ | PAG_WRITE | PAG_COMMIT), NO_ERROR);
    EXPECT_EQ(DosFreeMem(p), NO_ERROR);
    EXPECT_EQ(DosFreeMem(p), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosFreeMem(nullptr), ERROR_INVALID_PARAMETER);

    void* other = std::malloc(16);
    // A block from malloc is refused and left alone, so freeing it remains the test's job.
    EXPECT_EQ(DosFreeMem(other), ERROR_INVALID_PARAMETER);
    std::free(other);
}

TEST_F(DosMemoryTest, AllocMemRejectsBadArguments)
{
    // Starts as a non-null value, so finding null afterwards proves that the failed call cleared
    // it.
    PVOID p = &p;
    EXPECT_EQ(DosAllocMem(&p, 0, PAG_READ | PAG_WRITE | PAG_COMMIT), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(DosAllocMem(nullptr, 16, PAG_READ | PAG_WRITE | PAG_COMMIT), ERROR_INVALID_PARAMETER);
}

TEST_F(DosMemoryTest, FaultedAllocationFailsOnceForBothEntryPoints)
{
    // Two failures are armed under one name: DosAllocMem uses up the first and platformAlloc the
    // second, which leaves none pending.
    FaultInjector::instance().failNext("alloc", 2);
    PVOID p = &p;
    EXPECT_EQ(DosAllocMem(&p, 64, PAG_READ | PAG_WRITE | PAG_COMMIT), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(platformAlloc(64), nullptr);
    EXPECT_EQ(FaultInjector::instance().pending("alloc"), 0);

    ASSERT_EQ(DosAllocMem(&p, 64, PAG_READ | PAG_WRITE | PAG_COMMIT), NO_ERROR);
    EXPECT_EQ(DosFreeMem(p), NO_ERROR);
}

// A request above what the machine can give fails at once through both
// entry points; small requests are not weighed, and lifting the ceiling
// gives the large block again.
TEST_F(DosMemoryTest, RequestsAboveTheAvailableMemoryAreRefused)
{
    constexpr ULONG large = 8u << 20;
    // Without this much memory on the machine, the refusal below would prove nothing about the
    // ceiling.
    ASSERT_GT(MachineMemory::availableBytes(), std::uint64_t{large}) << "the machine itself is short";
    // One byte short of the 8388608 requested, the narrowest possible refusal.
    MachineMemory::setCeiling(large - 1);
    PVOID p = &p;
    EXPECT_EQ(DosAllocMem(&p, large, PAG_READ | PAG_WRITE | PAG_COMMIT), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(platformAlloc(large), nullptr);
    // 4096 bytes exceed this ceiling, yet must be granted because of their small size.
    MachineMemory::setCeiling(1000);
    void* small = platformAlloc(4096);
    EXPECT_NE(small, nullptr) << "a small request is not weighed";
    platformFree(small);

    MachineMemory::setCeiling(MachineMemory::UNLIMITED);
    void* block = platformAlloc(large);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(allZero(block, large));
    platformFree(block);
}

// What the machine reports lies between nothing and its physical memory.
TEST_F(DosMemoryTest, AvailableMemoryIsBelowThePhysicalMemory)
{
    EXPECT_GT(MachineMemory::availableBytes(), 0u);
    EXPECT_LE(MachineMemory::availableBytes(), MachineMemory::physicalBytes());
}

} // namespace
