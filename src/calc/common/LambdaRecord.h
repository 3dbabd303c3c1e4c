// Copies between the parameter record of a picture over lambda and its
// kernel input: the lambda range (the step gives resolutionX columns) and
// the vertical clip, which the pictures over lambda all have.
#pragma once

// Input gets lambdaMin, lambdaMax, the step (max − min) / resolutionX, and
// the clip of the record.
template <typename Record, typename Input>
void lambdaRangeToInput(const Record& record, Input& input)
{
    input.lambdaMin = record.lambdaMin;
    input.lambdaMax = record.lambdaMax;
    input.lambdaStep = (record.lambdaMax - record.lambdaMin) / record.resolutionX;
    input.clipFrom = record.clipFrom;
    input.clipTo = record.clipTo;
}

// Record gets the lambda range and the clip of the input.
template <typename Input, typename Record>
void lambdaRangeToRecord(const Input& input, Record& record)
{
    record.lambdaMin = input.lambdaMin;
    record.lambdaMax = input.lambdaMax;
    record.clipFrom = input.clipFrom;
    record.clipTo = input.clipTo;
}
