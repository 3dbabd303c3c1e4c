/*
 * Builds both axes from the pel edges the status readout uses, so ruler and readout agree.
 */
#include "calc/construction/ConstructionRulers.h"

#include "calc/common/AxisTicks.h"
#include "calc/construction/ConstructionReadout.h"
#include "plot/PlotRulers.h"

FrameRulers constructionRulers(LONG width, LONG height)
{
    // x depends on the column alone and y on the row alone, so the other coordinate is passed as
    // 0.
    const AxisScale columns{width, AxisMapping::Binned,
                            [=](std::int32_t p) { return constructionPlace(width, height, p, 0).x; }};
    const AxisScale rows{height, AxisMapping::Binned,
                         [=](std::int32_t p) { return constructionPlace(width, height, 0, p).y; }};
    return FrameRulers{rulerAxis("x", axisTicks(columns, kColumnTickSpacing)),
                       rulerAxis("f(x)", axisTicks(rows, kRowTickSpacing))};
}
