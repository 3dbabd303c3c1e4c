// The command line of vorlix-render:
//   vorlix-render ANALYSIS [FIELD=VALUE ...] [axes=1] -o FILE [--force] [--quiet] [--threads N]
//                 [--view FILE] [--frames N --to FILE]
// and --help, --version.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/RenderAnalysis.h"

enum class OutputKind { Bmp, Png, Csv };
// axes=1: the PNG frames the picture with rulers and a caption.
enum class AxesOption { Off, On };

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
    std::string view; // --view: a view file read before the fields
    std::optional<int> frames; // --frames: a zoom sequence of N frames
    std::string target; // --to: the view file of the sequence's last frame
    AxesOption axes = AxesOption::Off;
};

// The command of the arguments; an empty error, or the line that says
// what is wrong.
RenderCommand parseRenderCommand(const std::vector<std::string>& arguments, std::string& error);
