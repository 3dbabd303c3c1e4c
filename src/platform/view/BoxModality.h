// Whether a box or file dialog shown for the model also keeps input from
// its owner window in Qt: it does when its owner is the main window (the
// model disables that owner while the box is open).
#pragma once

enum class BoxModality { Owner, None };
