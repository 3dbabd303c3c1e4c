// The numbers behind a cobweb construction: the orbit of each start value,
// x0 and the values its steps reach, each a step of the map.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Writes the table "start,step,x": for each start value in order, steps
// 0 … `steps`; false when the file fails.
bool writeConstructionData(long double lambda, const std::vector<long double>& starts, std::int32_t steps,
                           std::FILE* file);
