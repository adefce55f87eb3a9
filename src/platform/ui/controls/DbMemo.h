#pragma once
// Multi-line text bound to a field, with an optional length limit. Like DbEdit, typing puts the dataset
// into edit and the text goes into the field when the focus leaves or the row is posted.
#include <QPlainTextEdit>

#include "platform/ui/controls/FieldBinding.h"

namespace erp::ui {

class DbMemo : public QPlainTextEdit, public FieldBinding {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);

    // 0: no limit. Typed and pasted text beyond it is cut off.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length);

    void readFromField(db::Field* field) override;
    void writeToField(db::Field& field) override;

protected:
    void readOnlyChanged() override { setReadOnly(ReadOnly()); }
    void focusOutEvent(QFocusEvent* event) override;

private:
    void userEdited();
    void setTextQuietly(const QString& text);

    int m_maxLength = 0;
    bool m_loading = false;
};

} // namespace erp::ui
