// The command line of vorlix-render:
//   vorlix-render ANALYSIS [FIELD=VALUE ...] -o FILE [--force] [--quiet] [--threads N]
// and --help, --version.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/RenderAnalysis.h"

enum class OutputKind { Bmp, Png, Csv };

struct RenderCommand {
    bool help = false;
    bool version = false;
    std::string analysis;
    std::vector<FieldSetting> settings;
    std::string output;
    OutputKind kind = OutputKind::Png;
    bool force = false;
    bool quiet = false;
    std::optional<int> threads;
};

// The command of the arguments; an empty error, or the line that says
// what is wrong.
RenderCommand parseRenderCommand(const std::vector<std::string>& arguments, std::string& error);
