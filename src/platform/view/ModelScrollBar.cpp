#include "platform/view/ModelScrollBar.h"

#include <algorithm>
#include <cstdlib>

#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/input/InputRouter.h"
#include "platform/view/MirrorContext.h"

ModelScrollBar::ModelScrollBar(HWND frame, ULONG barId, MirrorContext& context, QWidget* parent)
    : QScrollBar(barId == FID_VERTSCROLL ? Qt::Vertical : Qt::Horizontal, parent),
      frame_(frame),
      barId_(barId),
      context_(context)
{
    setFocusPolicy(Qt::NoFocus);
    setSingleStep(1);
    connect(this, &QAbstractSlider::actionTriggered, this, &ModelScrollBar::onAction);
}

// Qt sizes the thumb by pageStep / (range + pageStep); the model gives
// the thumb as visible / total.
int ModelScrollBar::pageStepFor(const ScrollBarState& state)
{
    int range = std::max(state.last - state.first, 0);
    int visible = state.thumbVisible;
    int total = state.thumbTotal;
    if (visible <= 0 || total <= 0)
        return 1;
    if (visible >= total)
        return std::max(range, 1);
    return std::max(range * visible / (total - visible), 1);
}

void ModelScrollBar::apply(const ScrollBarState& state)
{
    MirrorContext::ApplyScope scope(context_);
    modelPosition_ = state.position;
    setRange(state.first, std::max(state.first, state.last));
    setPageStep(pageStepFor(state));
    if (!isSliderDown())
        setValue(state.position);
}

void ModelScrollBar::route(USHORT command, int position)
{
    InputRouter::scroll(frame_, barId_, command, static_cast<SHORT>(position));
}

// One line command for each pel of the rows, then the end of the scroll:
// the model's line is one pel, and commands that the model has not yet
// answered add up.
void ModelScrollBar::scrollRows(int rows)
{
    if (rows == 0 || !context_.routing())
        return;
    USHORT command = rows < 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int i = 0; i < std::abs(rows) * ROW_PELS; ++i)
        route(command, modelPosition_);
    route(SB_ENDSCROLL, modelPosition_);
}

// The wheel goes on to the subwindow, which scrolls in the desktop's
// direction and step; Qt's own handling would move the bar by itself.
void ModelScrollBar::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

// Runs before Qt moves the bar: the command goes to the model and the bar
// is put back where the model has it. A thumb being dragged is left alone.
void ModelScrollBar::onAction(int action)
{
    if (!context_.routing())
        return;
    switch (action) {
    case SliderSingleStepAdd:
        route(SB_LINEDOWN, modelPosition_);
        break;
    case SliderSingleStepSub:
        route(SB_LINEUP, modelPosition_);
        break;
    case SliderPageStepAdd:
        route(SB_PAGEDOWN, modelPosition_);
        break;
    case SliderPageStepSub:
        route(SB_PAGEUP, modelPosition_);
        break;
    case SliderMove:
        if (isSliderDown()) {
            route(SB_SLIDERTRACK, sliderPosition());
            return;
        }
        route(SB_SLIDERPOSITION, sliderPosition());
        route(SB_ENDSCROLL, sliderPosition());
        break;
    case SliderToMinimum:
    case SliderToMaximum:
        route(SB_SLIDERPOSITION, sliderPosition());
        route(SB_ENDSCROLL, sliderPosition());
        break;
    default:
        return;
    }
    setSliderPosition(modelPosition_);
}

// Releasing the thumb ends the drag at its position; every release ends
// the scroll.
void ModelScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    bool dragging = isSliderDown();
    int position = sliderPosition();
    QScrollBar::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (dragging)
        route(SB_SLIDERPOSITION, position);
    route(SB_ENDSCROLL, dragging ? position : modelPosition_);
}
