// Rank 0's desk of a sequence's frames, over a cluster whose reports are
// queued by the test: each frame is handed out once, to the rank that
// reported or to rank 0, a rendered frame is written, and after the first
// failure every rank is told to stop and only that failure's line is kept.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "render/FrameDesk.h"
#include "render/FrameMessage.h"

namespace {

// Plays the cluster around a frame desk on one thread, so that each exchange has a fixed order.
// QueuedCluster stands in as rank 0: reports queued by a test come out through pollMessage, and
// what the desk sends is kept per rank in answers. Desk joins that cluster to a FrameDesk and a
// write callback that notes the bytes of each frame. A test queues its reports, calls serve() and
// only then looks at the answers, the written frames and the failure line.
class QueuedCluster : public RenderCluster {
public:
    explicit QueuedCluster(int ranks) : ranks_(ranks) {}

    int rank() const override { return 0; }
    int ranks() const override { return ranks_; }
    UnitShare* unitShare() override { return nullptr; }
    int agree(int value) override { return value; }
    void sendMessage(int to, std::vector<std::byte> bytes) override
    {
        // Bytes that are no frame message are noted as -1, which no expected list holds, so a
        // malformed answer fails the comparison.
        answers[to].push_back(decodeFrame(bytes).value_or(-1));
    }
    std::optional<ClusterMessage> pollMessage() override
    {
        // Must not wait: the test queues reports on the same thread that calls serve(), so nobody
        // could fill the queue meanwhile.
        if (reports.empty())
            return std::nullopt;
        ClusterMessage message = reports.front();
        reports.pop_front();
        return message;
    }
    std::vector<std::byte> awaitMessage() override { return {}; }
    [[noreturn]] void endJob(int) override { std::abort(); }

    void report(int from, const FrameReport& report) { reports.push_back({from, encodeReport(report)}); }

    std::deque<ClusterMessage> reports;
    std::map<int, std::vector<int>> answers; // the frames each rank was given, 0 to stop

private:
    int ranks_;
};

struct Desk {
    explicit Desk(int ranks, std::deque<int> frames, std::string writeRefusal = {})
        : cluster(ranks), desk(cluster, std::move(frames), [this, writeRefusal](int frame, const auto& bytes) {
              // The bytes are noted before the refusal is returned, so a refused frame stands in
              // written too.
              written[frame] = std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
              return writeRefusal;
          })
    {
    }
    // Members are built in this order: the cluster has to exist before the desk that is given it,
    // and written before the desk whose callback fills it. The callback holds this, so a Desk must
    // stay where it was built.
    QueuedCluster cluster;
    std::map<int, std::string> written;
    FrameDesk desk;
};

std::vector<std::byte> bytesOf(const std::string& text)
{
    std::vector<std::byte> bytes;
    for (char c : text)
        bytes.push_back(static_cast<std::byte>(c));
    return bytes;
}

TEST(FrameDeskTest, HandsOutEachFrameOnceAndWritesWhatComesBack)
{
    Desk d(3, {2, 3, 5, 7});
    // A default report brings no frame back and only asks for one: rank 1 gets 2 and rank 2 gets
    // 3, which leaves 5 for rank 0.
    d.cluster.report(1, {});
    d.cluster.report(2, {});
    d.desk.serve();
    EXPECT_EQ(d.desk.takeFrame(), 5);
    d.cluster.report(1, {FrameReportKind::Rendered, 2, bytesOf("two"), {}});
    d.desk.serve();
    EXPECT_EQ(d.desk.takeFrame(), std::nullopt);
    // Rank 1 is still at 7 and rank 2 at 3, and neither has had its 0 yet.
    EXPECT_FALSE(d.desk.allStopped());
    d.cluster.report(2, {FrameReportKind::Rendered, 3, bytesOf("three"), {}});
    d.cluster.report(1, {FrameReportKind::Rendered, 7, bytesOf("seven"), {}});
    d.desk.serve();
    EXPECT_TRUE(d.desk.allStopped());
    EXPECT_EQ(d.cluster.answers[1], (std::vector<int>{2, 7, 0}));
    EXPECT_EQ(d.cluster.answers[2], (std::vector<int>{3, 0}));
    EXPECT_EQ(d.written, (std::map<int, std::string>{{2, "two"}, {3, "three"}, {7, "seven"}}));
    EXPECT_EQ(d.desk.failure(), "");
}

TEST(FrameDeskTest, FirstFailureStopsTheHandingOut)
{
    struct Case {
        const char* name;
        FrameReport report;
        std::string writeRefusal;
        std::string line;
    };
    const Case cases[] = {
        {"FailedFrame",
         {FrameReportKind::Failed, 1, {}, "the calculation did not finish"},
         "",
         "the calculation did not finish"},
        {"WriteRefused",
         {FrameReportKind::Rendered, 1, bytesOf("one"), {}},
         "Fehler beim Schreiben !",
         "Fehler beim Schreiben !"},
        {"NotAReport", {}, "", "rank 1 sent a report that is not one"},
    };
    for (const Case& c : cases) {
        // Five frames for two ranks leave 3, 4 and 5 in hand when the failure arrives, so the
        // missing frame from takeFrame comes from the stop and not from an empty list.
        Desk d(3, {1, 2, 3, 4, 5}, c.writeRefusal);
        d.cluster.report(1, {});
        d.cluster.report(2, {});
        d.desk.serve();
        if (std::string(c.name) == "NotAReport")
            d.cluster.reports.push_back({1, bytesOf("x")});
        else
            d.cluster.report(1, c.report);
        // Queued behind the first failure: its line must not replace the earlier one, yet rank 2
        // still has to get its 0.
        d.cluster.report(2, {FrameReportKind::Failed, 2, {}, "a later failure"});
        d.desk.serve();
        EXPECT_EQ(d.desk.failure(), c.line) << c.name;
        EXPECT_EQ(d.desk.takeFrame(), std::nullopt) << c.name;
        EXPECT_TRUE(d.desk.allStopped()) << c.name;
        EXPECT_EQ(d.cluster.answers[1], (std::vector<int>{1, 0})) << c.name;
        EXPECT_EQ(d.cluster.answers[2], (std::vector<int>{2, 0})) << c.name;
    }
}

TEST(FrameDeskTest, ReportsRoundTrip)
{
    // The length 5 is given because the text begins with a zero byte, at which a plain C string
    // would end.
    const FrameReport report{FrameReportKind::Rendered, 12345, bytesOf(std::string("\0png\xff", 5)), "line"};
    const std::optional<FrameReport> back = decodeReport(encodeReport(report));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, report.kind);
    EXPECT_EQ(back->frame, report.frame);
    EXPECT_EQ(back->file, report.file);
    EXPECT_EQ(back->line, report.line);
    // One byte short must be refused, not read as a report with a shorter line.
    std::vector<std::byte> cut = encodeReport(report);
    cut.pop_back();
    EXPECT_FALSE(decodeReport(cut));
    EXPECT_EQ(decodeFrame(encodeFrame(9)), 9);
    EXPECT_FALSE(decodeFrame(bytesOf("abc")));
}

} // namespace
