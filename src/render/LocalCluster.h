// The renderer's one process: rank 0 of one.
#pragma once

#include "render/RenderCluster.h"

class LocalCluster : public RenderCluster {
public:
    int rank() const override { return 0; }
    int ranks() const override { return 1; }
    UnitShare* unitShare() override { return nullptr; }
    int agree(int value) override { return value; }
    // With no other rank there is nobody to send to or hear from.
    void sendMessage(int, std::vector<std::byte>) override {}
    std::optional<ClusterMessage> pollMessage() override { return std::nullopt; }
    std::vector<std::byte> awaitMessage() override { return {}; }
    [[noreturn]] void endJob(int status) override;
};
