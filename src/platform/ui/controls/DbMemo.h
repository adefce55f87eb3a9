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

    // 0: no limit. Keys past it are not taken and pasted text is cut to the room left.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length);
    // The room left, in words, for a label beside the memo: empty without a limit.
    QString roomText() const;

    void readFromField(db::Field* field) override;
    void writeToField(db::Field& field) override;

signals:
    void roomChanged(const QString& text);

protected:
    void readOnlyChanged() override { setReadOnly(ReadOnly()); }
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void userEdited();
    void setTextQuietly(const QString& text);
    int length() const { return document()->characterCount() - 1; }

    int m_maxLength = 0;
    bool m_loading = false;
};

} // namespace erp::ui
