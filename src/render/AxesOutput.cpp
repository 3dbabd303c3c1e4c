/*
 * Turns a frame's rulers into tick marks and writes the window's picture with them and a caption
 * to an open file.
 */
#include "render/AxesOutput.h"

#include "image/AxesImage.h"
#include "image/TextFace.h"
#include "plot/PicturePng.h"
#include "plot/PlotWindow.h"

AxisMarks axisMarksOf(const RulerAxis& axis)
{
    AxisMarks marks{axis.name, {}};
    for (const RulerTick& tick : axis.ticks)
        marks.marks.push_back(AxisMark{static_cast<std::int32_t>(tick.pel), tick.label});
    return marks;
}

AxesWrite writeWindowWithAxes(PlotWindow& window, const std::string& caption, std::FILE* file)
{
    const TextFace face(kAxesFontFamily, kAxesFontPels);
    // Checked before anything goes to the file, so NoFont leaves it as it was.
    if (!face.usable())
        return AxesWrite::NoFont;
    FrameRulers rulers;
    // When the query fails the rulers are reset to empty ones, and the picture is still written,
    // without ticks.
    if (!WinQueryRulers(window.frameWindow, &rulers))
        rulers = FrameRulers{};
    const PlotPicture& picture = *window.picture;
    const AxesImage axes(picture.width, picture.height, axisMarksOf(rulers.horizontal), axisMarksOf(rulers.vertical),
                         caption, face);
    return writePictureWithAxes(picture, axes, file) ? AxesWrite::Written : AxesWrite::Failed;
}
