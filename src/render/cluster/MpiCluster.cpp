#include "render/cluster/MpiCluster.h"

#include <mpi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>
#include <thread>

#include "plot/UnitShare.h"
#include "render/FrameMessage.h"
#include "render/LocalCluster.h"
#include "render/OutputFile.h"

namespace {

// Reports to rank 0, rank 0's answers, and the chunks of shared runs from
// kFirstRunTag on, numbered by run.
constexpr int kReportTag = 1;
constexpr int kAnswerTag = 2;
constexpr int kFirstRunTag = 16;

// How long a wait sleeps between polls.
constexpr std::chrono::microseconds kPollPause{200};

} // namespace

// Point-to-point messages of bytes on MPI_COMM_WORLD, every send
// nonblocking and kept until it has gone.
class MpiCluster::Transport {
public:
    Transport(int& argc, char**& argv)
    {
        int provided = 0;
        if (MPI_Init_thread(&argc, &argv, MPI_THREAD_SERIALIZED, &provided) != MPI_SUCCESS) {
            std::fprintf(stderr, "vorlix-render: MPI did not start\n");
            std::exit(1);
        }
        MPI_Comm_set_errhandler(MPI_COMM_WORLD, MPI_ERRORS_RETURN);
        MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
        MPI_Comm_size(MPI_COMM_WORLD, &ranks_);
        int* upper = nullptr;
        int found = 0;
        MPI_Comm_get_attr(MPI_COMM_WORLD, MPI_TAG_UB, &upper, &found);
        tagUpper_ = found && upper ? *upper : 32767;
        if (provided < MPI_THREAD_SERIALIZED)
            end("this MPI cannot be called from the calculation's thread (MPI_THREAD_SERIALIZED)");
        shareTheNode();
    }

    ~Transport()
    {
        for (Sent& sent : sent_)
            MPI_Wait(&sent.request, MPI_STATUS_IGNORE);
        MPI_Finalize();
    }

    int rank() const { return rank_; }
    int ranks() const { return ranks_; }

    int runTag(std::uint32_t run) const
    {
        return kFirstRunTag + static_cast<int>(run % static_cast<std::uint32_t>(tagUpper_ - kFirstRunTag));
    }

    // Frees the sends that have gone; a large message moves on only while
    // its sender calls into MPI.
    void release()
    {
        for (auto sent = sent_.begin(); sent != sent_.end();) {
            int done = 0;
            MPI_Test(&sent->request, &done, MPI_STATUS_IGNORE);
            sent = done ? sent_.erase(sent) : std::next(sent);
        }
    }

    void send(int to, int tag, std::vector<std::byte> bytes)
    {
        release();
        if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
            end("a message of " + std::to_string(bytes.size()) + " bytes is too large to send");
        Sent& sent = sent_.emplace_back(Sent{std::move(bytes), MPI_REQUEST_NULL});
        if (MPI_Isend(sent.bytes.data(), static_cast<int>(sent.bytes.size()), MPI_BYTE, to, tag, MPI_COMM_WORLD,
                      &sent.request) != MPI_SUCCESS)
            end("rank " + std::to_string(rank_) + " could not send to rank " + std::to_string(to));
    }

    // A message of `tag` from `from` (MPI_ANY_SOURCE for any) if one has
    // arrived.
    std::optional<ClusterMessage> poll(int from, int tag)
    {
        int arrived = 0;
        MPI_Status status;
        if (MPI_Iprobe(from, tag, MPI_COMM_WORLD, &arrived, &status) != MPI_SUCCESS)
            end("rank " + std::to_string(rank_) + " lost its connection to the other ranks");
        if (!arrived)
            return std::nullopt;
        int size = 0;
        MPI_Get_count(&status, MPI_BYTE, &size);
        ClusterMessage message{status.MPI_SOURCE, std::vector<std::byte>(static_cast<std::size_t>(size))};
        if (MPI_Recv(message.bytes.data(), size, MPI_BYTE, status.MPI_SOURCE, tag, MPI_COMM_WORLD, MPI_STATUS_IGNORE) !=
            MPI_SUCCESS)
            end("a message from rank " + std::to_string(status.MPI_SOURCE) + " was lost");
        return message;
    }

    // Says the line on rank 0, removes the temporary files in hand and ends
    // every rank.
    [[noreturn]] void end(const std::string& line)
    {
        if (rank_ == 0 && !line.empty())
            std::fprintf(stderr, "vorlix-render: %s\n", line.c_str());
        abort(1);
    }

    [[noreturn]] void abort(int status)
    {
        std::fflush(stderr);
        OutputFile::sayOnSignals("");
        OutputFile::removePending();
        MPI_Abort(MPI_COMM_WORLD, status);
        std::_Exit(status);
    }

private:
    struct Sent {
        std::vector<std::byte> bytes;
        MPI_Request request;
    };

    // Without VORLIX_THREADS, the ranks on one node share its hardware
    // threads (--threads still overrides it).
    void shareTheNode()
    {
        MPI_Comm node = MPI_COMM_NULL;
        int onNode = 1;
        if (MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, rank_, MPI_INFO_NULL, &node) == MPI_SUCCESS) {
            MPI_Comm_size(node, &onNode);
            MPI_Comm_free(&node);
        }
        if (std::getenv("VORLIX_THREADS") || onNode < 2)
            return;
        const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
        const unsigned each = std::max(1u, hardware / static_cast<unsigned>(onNode));
        setenv("VORLIX_THREADS", std::to_string(each).c_str(), 1);
    }

    int rank_ = 0;
    int ranks_ = 1;
    int tagUpper_ = 32767;
    std::list<Sent> sent_;
};

// The units of one picture among the ranks. Rank 0, waiting for a chunk,
// also listens for a report of a rank that failed and then ends the job.
class MpiCluster::Share : public UnitShare {
public:
    explicit Share(Transport& transport) : transport_(transport) {}

    int rank() const override { return transport_.rank(); }
    int ranks() const override { return transport_.ranks(); }

    void send(std::uint32_t run, std::vector<std::byte> bytes) override
    {
        transport_.send(0, transport_.runTag(run), std::move(bytes));
    }

    std::vector<std::byte> receive(int from, std::uint32_t run) override
    {
        const int tag = transport_.runTag(run);
        for (;;) {
            if (std::optional<ClusterMessage> chunk = transport_.poll(from, tag))
                return std::move(chunk->bytes);
            if (std::optional<ClusterMessage> report = transport_.poll(MPI_ANY_SOURCE, kReportTag)) {
                const std::optional<FrameReport> failure = decodeReport(report->bytes);
                transport_.end(failure && !failure->line.empty() ? failure->line
                                                                 : "rank " + std::to_string(report->from) + " failed");
            }
            std::this_thread::sleep_for(kPollPause);
        }
    }

    void progress() override { transport_.release(); }

    void abandon(const std::string& line) override { transport_.end(line); }

private:
    Transport& transport_;
};

MpiCluster::MpiCluster(int& argc, char**& argv)
    : transport_(std::make_unique<Transport>(argc, argv)), share_(std::make_unique<Share>(*transport_))
{
}

MpiCluster::~MpiCluster() = default;

int MpiCluster::rank() const
{
    return transport_->rank();
}

int MpiCluster::ranks() const
{
    return transport_->ranks();
}

UnitShare* MpiCluster::unitShare()
{
    return ranks() > 1 ? share_.get() : nullptr;
}

int MpiCluster::agree(int value)
{
    int largest = value;
    if (MPI_Allreduce(&value, &largest, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD) != MPI_SUCCESS)
        transport_->end("the ranks could not agree");
    return largest;
}

void MpiCluster::sendMessage(int to, std::vector<std::byte> bytes)
{
    transport_->send(to, to == 0 ? kReportTag : kAnswerTag, std::move(bytes));
}

std::optional<ClusterMessage> MpiCluster::pollMessage()
{
    return transport_->poll(MPI_ANY_SOURCE, kReportTag);
}

std::vector<std::byte> MpiCluster::awaitMessage()
{
    for (;;) {
        if (std::optional<ClusterMessage> answer = transport_->poll(0, kAnswerTag))
            return std::move(answer->bytes);
        std::this_thread::sleep_for(kPollPause);
    }
}

void MpiCluster::endJob(int status)
{
    transport_->abort(status);
}

namespace {

// Whether a launcher started this process as a rank of a job (mpirun,
// mpiexec, or srun through PMI or PMIx).
bool startedAsRank()
{
    for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMIX_RANK", "PMI_RANK", "PMI_SIZE"}) {
        if (std::getenv(name))
            return true;
    }
    return false;
}

} // namespace

// Started without a launcher the program is the one-process renderer, with
// nothing of MPI set up.
std::unique_ptr<RenderCluster> startRenderCluster(int& argc, char**& argv)
{
    if (!startedAsRank())
        return std::make_unique<LocalCluster>();
    return std::make_unique<MpiCluster>(argc, argv);
}
