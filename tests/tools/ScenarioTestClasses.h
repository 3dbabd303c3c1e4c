// The window classes scenarios in tests can open: TestPattern (the test
// pattern window, with every field of its record), InputProbe, and
// LingeringProbe (an InputProbe whose thread outlives its window a little).
#pragma once

#include "scenario/ScenarioWindowClasses.h"

class ScenarioTestClasses {
public:
    static ScenarioWindowClasses make();
};
