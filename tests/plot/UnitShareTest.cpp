// computeInOrder with its units shared among processes, the processes
// played in turn by one: each other process's run sends its chunks into a
// queue, and the gathering process's run takes them from there. The
// gathering process must consume exactly the units, results and order of
// the run alone; results that do not fit their units end the job.
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "plot/OrderedParallel.h"
#include "plot/UnitShare.h"

namespace {

// What a unit computes: a vector of its own length and a plain field.
struct Unit {
    std::vector<long double> values;
    int square = 0;

    auto unitFields() { return std::tie(values, square); }
};

void computeUnit(std::size_t unit, Unit& out)
{
    out.values.assign(unit % 5, static_cast<long double>(unit) / 3.0L);
    out.square = static_cast<int>(unit * unit);
}

// The chunks sent, by process, as the queues the gathering one takes.
using Mailboxes = std::map<int, std::deque<std::vector<std::byte>>>;

class QueueShare : public UnitShare {
public:
    QueueShare(int rank, int ranks, Mailboxes& mail) : rank_(rank), ranks_(ranks), mail_(mail) {}

    int rank() const override { return rank_; }
    int ranks() const override { return ranks_; }
    void send(std::uint32_t, std::vector<std::byte> bytes) override { mail_[rank_].push_back(std::move(bytes)); }
    std::vector<std::byte> receive(int from, std::uint32_t) override
    {
        std::deque<std::vector<std::byte>>& box = mail_[from];
        if (box.empty())
            throw std::runtime_error("nothing sent by " + std::to_string(from));
        std::vector<std::byte> bytes = std::move(box.front());
        box.pop_front();
        return bytes;
    }
    [[noreturn]] void abandon(const std::string& line) override { throw std::runtime_error(line); }

private:
    int rank_;
    int ranks_;
    Mailboxes& mail_;
};

// The units one process consumes, with their results, as one line each.
std::vector<std::string> consumed(std::size_t count)
{
    std::vector<std::string> lines;
    computeInOrder<Unit>(count, true, computeUnit, [&](std::size_t unit, const Unit& in) {
        std::string line = std::to_string(unit) + ":" + std::to_string(in.square);
        for (long double value : in.values)
            line += " " + std::to_string(static_cast<double>(value));
        lines.push_back(line);
        return true;
    });
    return lines;
}

// The other processes' runs first, then the gathering one's.
std::vector<std::string> consumedShared(std::size_t count, int ranks, Mailboxes& mail)
{
    for (int rank = 1; rank < ranks; ++rank) {
        QueueShare share(rank, ranks, mail);
        UnitShare::install(&share);
        EXPECT_TRUE(consumed(count).empty()) << "process " << rank << " consumed units";
        UnitShare::install(nullptr);
    }
    QueueShare gathering(0, ranks, mail);
    UnitShare::install(&gathering);
    std::vector<std::string> lines;
    try {
        lines = consumed(count);
    } catch (...) {
        UnitShare::install(nullptr);
        throw;
    }
    UnitShare::install(nullptr);
    return lines;
}

TEST(UnitShareTest, GatheringConsumesWhatOneProcessDoes)
{
    for (const auto& [count, ranks] : {std::pair<std::size_t, int>{1, 2}, {7, 2}, {100, 3}, {5, 8}, {1001, 4}}) {
        const std::vector<std::string> alone = consumed(count);
        Mailboxes mail;
        EXPECT_EQ(consumedShared(count, ranks, mail), alone) << count << " units on " << ranks;
        for (const auto& [rank, box] : mail)
            EXPECT_TRUE(box.empty()) << "process " << rank << " sent chunks nobody took";
    }
}

TEST(UnitShareTest, ChunksCoverEveryUnitOnce)
{
    for (const auto& [count, ranks] : {std::pair<std::size_t, std::size_t>{1, 3}, {9, 2}, {64, 8}, {1000, 7}}) {
        const UnitChunks plan(count, ranks);
        std::vector<int> seen(count, 0);
        for (std::size_t rank = 0; rank < ranks; ++rank) {
            std::size_t previous = 0;
            bool first = true;
            for (std::size_t unit : plan.unitsOf(rank)) {
                ++seen[unit];
                EXPECT_EQ(plan.owner(plan.chunkOf(unit)), rank);
                EXPECT_TRUE(first || unit > previous) << "out of order";
                previous = unit;
                first = false;
            }
        }
        for (std::size_t unit = 0; unit < count; ++unit) {
            EXPECT_EQ(seen[unit], 1) << unit;
            const std::size_t chunk = plan.chunkOf(unit);
            EXPECT_LE(plan.first(chunk), unit);
            EXPECT_LT(unit, plan.first(chunk + 1));
        }
    }
}

TEST(UnitShareTest, ResultsThatDoNotFitEndTheJob)
{
    Mailboxes mail;
    mail[1].push_back({std::byte{1}, std::byte{2}});
    mail[1].push_back({std::byte{1}, std::byte{2}});
    QueueShare gathering(0, 2, mail);
    UnitShare::install(&gathering);
    EXPECT_THROW(consumed(4), std::runtime_error);
    UnitShare::install(nullptr);
}

} // namespace
