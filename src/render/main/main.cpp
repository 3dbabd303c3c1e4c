// vorlix-render: every analysis of the explorer rendered without a display.
#include <string>
#include <vector>

#include "render/RenderProgram.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return RenderProgram::run(arguments);
}
