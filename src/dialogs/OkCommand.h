// The OK button of the parameter dialogs: it ends the dialog only while the
// first range (items 0 and 1) and the clip range (items 6 and 7) are
// strictly increasing, and otherwise says in the status line which is not.
#pragma once

#include <functional>

#include "dialogs/CommandItem.h"

class OkCommand : public CommandItem {
public:
    explicit OkCommand(LONG buttonId) : CommandItem(buttonId) {}

    bool mayDismiss(MPARAM mp1, MPARAM mp2) override;

    // The same test over the value of each item by its index.
    static bool rangesIncrease(const std::function<long double(int index)>& valueOf);
};
