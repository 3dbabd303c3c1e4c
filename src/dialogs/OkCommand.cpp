/*
 * Compares the last accepted values, not the text on screen; equal ends refuse.
 */
#include "dialogs/OkCommand.h"

#include "dialogs/RealField.h"

bool OkCommand::mayDismiss(MPARAM, MPARAM)
{
    auto valueOf = [this](int index) { return static_cast<RealField*>(items[index])->value; };
    return valueOf(0) < valueOf(1) && valueOf(6) < valueOf(7);
}
