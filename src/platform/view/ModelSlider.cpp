/*
 * Sends the user's arm moves to the model and puts the arm back at the last applied position.
 * Applying closes the routing gate, so its own changes are not sent back, and it leaves a dragged
 * arm alone.
 */
#include "platform/view/ModelSlider.h"

#include <algorithm>

#include <QMouseEvent>

#include "platform/input/InputRouter.h"
#include "platform/view/MirrorContext.h"

ModelSlider::ModelSlider(HWND slider, Qt::Orientation orientation, MirrorContext& context, QWidget* parent)
    : QSlider(orientation, parent), slider_(slider), context_(context)
{
    setPageStep(1);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    connect(this, &QAbstractSlider::actionTriggered, this, &ModelSlider::onAction);
}

void ModelSlider::apply(const ControlState& state)
{
    MirrorContext::ApplyScope scope(context_);
    modelPosition_ = state.sliderPosition;
    // The increments count positions: 5 give the range 0 to 4, and 0 gives 0 to 0.
    setRange(0, std::max<int>(state.sliderIncrements - 1, 0));
    if (!isSliderDown())
        setValue(state.sliderPosition);
}

// Runs before Qt moves the arm: the position goes to the model, the arm
// stays where the model has it unless it is being dragged.
void ModelSlider::onAction(int action)
{
    if (!context_.routing() || action == SliderNoAction)
        return;
    if (!InputRouter::moveSlider(slider_, static_cast<SHORT>(sliderPosition())))
        context_.requestResync();
    if (!isSliderDown())
        setSliderPosition(modelPosition_);
}

void ModelSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // Both values are read before the base handler, which ends the drag and clears the slider-down
    // state.
    bool dragging = isSliderDown();
    int position = sliderPosition();
    QSlider::mouseReleaseEvent(event);
    if (dragging && context_.routing())
        InputRouter::moveSlider(slider_, static_cast<SHORT>(position));
}
