#include "dialogs/OkCommand.h"

#include <array>
#include <utility>

#include "dialogs/RealField.h"
#include "dialogs/RefusalNote.h"

namespace {

// The item pairs that must increase, in the order OK tests them.
constexpr std::array<std::pair<int, int>, 2> RANGES{{{0, 1}, {6, 7}}};

// The first pair whose lower item is not below its upper; none when all
// increase.
const std::pair<int, int>* firstFalling(const std::function<long double(int index)>& valueOf)
{
    for (const auto& range : RANGES) {
        if (!(valueOf(range.first) < valueOf(range.second)))
            return &range;
    }
    return nullptr;
}

} // namespace

bool OkCommand::mayDismiss(MPARAM, MPARAM)
{
    const auto* falling = firstFalling([this](int index) { return static_cast<RealField*>(items[index])->value; });
    if (!falling)
        return true;
    RefusalNote::orderRefused(dialogWindow, items[falling->first]->controlId, items[falling->second]->controlId);
    return false;
}

bool OkCommand::rangesIncrease(const std::function<long double(int index)>& valueOf)
{
    return firstFalling(valueOf) == nullptr;
}
