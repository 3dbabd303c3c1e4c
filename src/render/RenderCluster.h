// The processes one render runs on: this process alone (LocalCluster), or
// the ranks of an MPI job (render/cluster, built with VORLIX_MPI). Rank 0
// writes every file; the others render frames or compute units for it.
// The renderer is the same code on both, the local cluster having one rank.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class UnitShare;

// A message and the rank it came from.
struct ClusterMessage {
    int from = 0;
    std::vector<std::byte> bytes;
};

class RenderCluster {
public:
    virtual ~RenderCluster() = default;

    virtual int rank() const = 0;
    virtual int ranks() const = 0;
    // The share of one picture's units among the ranks; null with one rank.
    virtual UnitShare* unitShare() = 0;
    // The largest of every rank's value, given to every rank.
    virtual int agree(int value) = 0;

    // Messages of a sequence's frames between rank 0 and the others: a
    // report to rank 0, an answer from it.
    virtual void sendMessage(int to, std::vector<std::byte> bytes) = 0;
    // On rank 0: a report that has arrived, if any; never waits.
    virtual std::optional<ClusterMessage> pollMessage() = 0;
    // On the other ranks: waits for rank 0's next answer.
    virtual std::vector<std::byte> awaitMessage() = 0;

    // Ends every rank of the job at once with the status.
    [[noreturn]] virtual void endJob(int status) = 0;
};

// The cluster the program runs on, chosen by the build: this process alone,
// or the ranks of the MPI job it was started in (which may take its own
// arguments out of argc and argv).
std::unique_ptr<RenderCluster> startRenderCluster(int& argc, char**& argv);
