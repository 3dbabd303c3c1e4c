// The window classes scenarios in tests can open: TestPattern (the test
// pattern window, with every field of its record), InputProbe,
// LingeringProbe (an InputProbe whose thread outlives its window a little)
// and DialogProbe.
#pragma once

#include "scenario/ScenarioWindowClasses.h"

class ScenarioTestClasses {
public:
    static ScenarioWindowClasses make();
};
