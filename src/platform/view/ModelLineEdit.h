// An entry field: what the user types goes to the model as typed text, and
// the field shows the model's text, except while the model has not yet
// caught up with what the user typed into the field that has the focus.
// The whole text is selected when the model selects it, as it does when
// the focus comes to the field by Tab or by a click on its label. A field
// without the focus shows the start of its text, so that a value wider
// than the field shows its sign and first digits.
#pragma once

#include <string>

#include <QLineEdit>

#include "platform/win/WinTypes.h"

class MirrorContext;

// Whether the focus has just come to a field in the model.
enum class FocusSelection { AsModel, Keep };

class ModelLineEdit : public QLineEdit {
    Q_OBJECT

public:
    ModelLineEdit(HWND field, MirrorContext& context, QWidget* parent);

    // Shows the model's text of the field.
    void applyText(const std::string& text);
    // Notes the model's selection of the field.
    void noteSelection(bool allSelected);
    // Selects the whole text, while the field has the focus, when the model
    // has it selected and either the focus has just come or the model
    // selected it just now; never while the user types ahead of the model.
    void showSelection(FocusSelection focus);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onEdited(const QString& text);

    HWND field_;
    MirrorContext& context_;
    // The last text sent to the model that it has not shown back yet.
    std::string typed_;
    bool typing_ = false;
    bool modelSelected_ = false;
    bool selectionCame_ = false;
};
