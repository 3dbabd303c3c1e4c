// An entry field: what the user types goes to the model as typed text, and
// the field shows the model's text, except while the model has not yet
// caught up with what the user typed into the field that has the focus.
#pragma once

#include <string>

#include <QLineEdit>

#include "platform/win/WinTypes.h"

class MirrorContext;

class ModelLineEdit : public QLineEdit {
    Q_OBJECT

public:
    ModelLineEdit(HWND field, MirrorContext& context, QWidget* parent);

    // Shows the model's text of the field.
    void applyText(const std::string& text);

private:
    void onEdited(const QString& text);

    HWND field_;
    MirrorContext& context_;
    // The last text sent to the model that it has not shown back yet.
    std::string typed_;
    bool typing_ = false;
};
