#include "platform/view/ModelLineEdit.h"

#include <QFocusEvent>

#include "platform/input/InputRouter.h"
#include "platform/view/MirrorContext.h"

ModelLineEdit::ModelLineEdit(HWND field, MirrorContext& context, QWidget* parent)
    : QLineEdit(parent), field_(field), context_(context)
{
    connect(this, &QLineEdit::textEdited, this, &ModelLineEdit::onEdited);
}

// Every edit sends the whole text, which the model takes as typed.
void ModelLineEdit::onEdited(const QString& text)
{
    if (!context_.routing())
        return;
    typed_ = text.toStdString();
    typing_ = true;
    if (!InputRouter::typeText(field_, typed_)) {
        typing_ = false;
        context_.requestResync();
    }
}

// The model's text is shown unless the user is ahead of it in the
// focused field.
void ModelLineEdit::applyText(const std::string& text)
{
    if (typing_ && text == typed_)
        typing_ = false;
    if (typing_ && hasFocus())
        return;
    typing_ = false;
    QString shown = QString::fromStdString(text);
    if (this->text() == shown)
        return;
    setText(shown);
    if (!hasFocus())
        home(false);
}

// The focus moving on to another control leaves the start of the text in
// view; a popup or the dialog losing activation for a while leaves the
// field as it was, since the focus comes back to it.
void ModelLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        home(false);
}

void ModelLineEdit::noteSelection(bool allSelected)
{
    selectionCame_ = allSelected && !modelSelected_;
    modelSelected_ = allSelected;
}

void ModelLineEdit::showSelection(FocusSelection focus)
{
    bool came = focus == FocusSelection::AsModel || selectionCame_;
    selectionCame_ = false;
    if (modelSelected_ && came && !typing_)
        selectAll();
}
