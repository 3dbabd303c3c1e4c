// The parameter dialogs of the bifurcation diagram (dialog 10000) and the
// Liapunov exponent (dialog 1003), in edit or read-only mode.
#pragma once

#include "calc/bifurcation/LogisticMapParams.h"
#include "calc/liapunov/LiapunovParams.h"

enum class DialogMode { Edit, ReadOnly };

// Shows the dialog for the record; 1 for OK (edit mode then writes the
// values back), 2 for Cancel, -1 when the dialog could not be loaded.
LONG runLogisticMapDialog(LogisticMapParams& params, DialogMode mode, const char* caption = nullptr);
LONG runLiapunovDialog(LiapunovParams& params, DialogMode mode, const char* caption = nullptr);

LONG editLogisticMapParams(LogisticMapParams& params);
LONG editLiapunovParams(LiapunovParams& params);
// Read-only views with the given caption as the dialog's title.
LONG showLogisticMapParams(LogisticMapParams& params, const char* caption);
LONG showLiapunovParams(LiapunovParams& params, const char* caption);
