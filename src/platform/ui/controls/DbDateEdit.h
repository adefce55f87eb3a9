#pragma once
// Date edit typed as "dd/mm/yyyy", which may be left empty (shows "  /  /    "). The typed date is taken
// when the focus leaves or Enter is pressed; a text that is no date is refused and the focus stays.
// dateChanged fires on every change of the value: typed, set by code, or read from the field.
#include <QDate>
#include <QLineEdit>

#include "platform/ui/controls/FieldBinding.h"

namespace erp::ui {

class DbDateEdit : public QLineEdit, public FieldBinding {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);

    // An invalid QDate means empty.
    QDate Date() const { return m_date; }
    // From code; while the bound row is being edited the date goes into the field too.
    void SetDate(const QDate& date);
    void Clear() { SetDate(QDate()); }
    bool IsEmpty() const { return m_date.isNull(); }

    bool valueIsValid() const override;
    void readFromField(db::Field* field) override;
    void writeToField(db::Field& field) override;

signals:
    void dateChanged(const QDate& date);

protected:
    void readOnlyChanged() override { setReadOnly(ReadOnly()); }
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The date the text holds; throws EConvertError for a text that is no date.
    QDate parse() const;
    void show(const QDate& date);
    void userEdited();
    bool takeTyped();

    QDate m_date;
    bool m_typing = false;
};

} // namespace erp::ui
