#include "dialogs/OkCommand.h"

#include <utility>

#include "dialogs/RealField.h"
#include "dialogs/RefusalNote.h"

bool OkCommand::mayDismiss(MPARAM, MPARAM)
{
    auto valueOf = [this](int index) { return static_cast<RealField*>(items[index])->value; };
    for (const auto& [lower, upper] : {std::pair{0, 1}, std::pair{6, 7}}) {
        if (!(valueOf(lower) < valueOf(upper))) {
            RefusalNote::orderRefused(dialogWindow, items[lower]->controlId, items[upper]->controlId);
            return false;
        }
    }
    return true;
}
