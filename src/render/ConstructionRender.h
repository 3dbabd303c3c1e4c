// The cobweb construction as vorlix-render draws it: the dialog's fields,
// then start values, a number of steps and the drawn iterate, given to the
// running window through its popup menu and dialogs as a user gives them;
// the picture is finished by Clear > Calculation once every orbit has made
// its steps.
#pragma once

#include <memory>

#include "render/RenderAnalysis.h"

std::unique_ptr<RenderAnalysis> makeConstructionRender();
