// The ranks of an MPI job as the renderer's cluster, and the share of one
// picture's units among them. MPI is initialised by the constructor and
// finalised by the destructor, once every message sent has gone; errors
// come back to the caller (MPI_ERRORS_RETURN), and waits poll, so rank 0
// notices a failed rank and ends the job with one line.
#pragma once

#include <memory>

#include "render/RenderCluster.h"

class MpiCluster : public RenderCluster {
public:
    MpiCluster(int& argc, char**& argv);
    ~MpiCluster() override;
    MpiCluster(const MpiCluster&) = delete;
    MpiCluster& operator=(const MpiCluster&) = delete;

    int rank() const override;
    int ranks() const override;
    UnitShare* unitShare() override;
    int agree(int value) override;
    void sendMessage(int to, std::vector<std::byte> bytes) override;
    std::optional<ClusterMessage> pollMessage() override;
    std::vector<std::byte> awaitMessage() override;
    [[noreturn]] void endJob(int status) override;

private:
    class Transport;
    class Share;
    std::unique_ptr<Transport> transport_;
    std::unique_ptr<Share> share_;
};
