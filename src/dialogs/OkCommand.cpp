#include "dialogs/OkCommand.h"

#include "dialogs/RealField.h"

bool OkCommand::mayDismiss(MPARAM, MPARAM)
{
    return rangesIncrease([this](int index) { return static_cast<RealField*>(items[index])->value; });
}

bool OkCommand::rangesIncrease(const std::function<long double(int index)>& valueOf)
{
    return valueOf(0) < valueOf(1) && valueOf(6) < valueOf(7);
}
