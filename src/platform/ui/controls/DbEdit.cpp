#include "platform/ui/controls/DbEdit.h"

#include <QFocusEvent>
#include <QValidator>

#include "platform/db/Field.h"
#include "platform/ui/controls/EditMask.h"
#include "platform/ui/controls/FieldDataLink.h"

namespace erp::ui {

namespace {
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

constexpr int kQtDefaultMaxLength = 32767;
} // namespace

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, &DbEdit::userEdited);
}

void DbEdit::SetUpperCase(bool on) {
    m_upperCase = on;
    setValidator(on ? new UpperCaseValidator(this) : nullptr);
}

void DbEdit::show(db::Field* field) {
    if (!field) {
        setText(QString());
        return;
    }
    // The field's edit mask (a CPF or CNPJ) becomes the edit's input mask; the stored text has no literals
    // when the mask says so, and is poured into the mask's places.
    const EditMask mascara =
        db::isTextType(field->DataType()) ? EditMask::parse(field->EditMask) : EditMask{};
    if (inputMask() != mascara.inputMask) setInputMask(mascara.inputMask);
    if (!mascara.inputMask.isEmpty()) {
        setText(field->AsString());
        return;
    }
    if (maxLength() == kQtDefaultMaxLength && field->Size > 0 && db::isTextType(field->DataType()))
        setMaxLength(field->Size);
    setText(hasFocus() && dataLink().canModify() ? field->Text() : field->DisplayText());
}

void DbEdit::readFromField(db::Field* field) {
    show(field);
}

void DbEdit::writeToField(db::Field& field) {
    if (!inputMask().isEmpty()) {
        field.SetAsString(EditMask::parse(field.EditMask).stored(text()));
        return;
    }
    field.SetAsString(text());
}

void DbEdit::userEdited() {
    FieldDataLink& link = dataLink();
    if (!beginTypedEdit(link, *this)) return;
    link.modified();
}

void DbEdit::focusInEvent(QFocusEvent* event) {
    if (dataLink().bound() && !dataLink().isModified()) show(field());
    QLineEdit::focusInEvent(event);
}

void DbEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A dialog or pop-up taking the window's focus is no exit from the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (commitEdit(this) && dataLink().bound()) show(field());
}

} // namespace erp::ui
