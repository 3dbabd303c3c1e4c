// The numbers behind a cobweb construction: the orbit of each start value,
// x0 and the values its steps reach, each a step of the map.
#pragma once

#include <cstdio>
#include <vector>

#include "calc/construction/StartValue.h"

// Writes the table "start,step,x": for each orbit in order, steps 0 to the
// steps it made; false when the file fails.
bool writeConstructionData(long double lambda, const std::vector<StartValue>& orbits, std::FILE* file);
