#pragma once
// Check box bound to a field that stores one text when checked and another when not ("1"/"0" unless set).
// A click writes the field at once. Any other value of the field shows unchecked.
#include <QCheckBox>

#include "platform/ui/controls/FieldBinding.h"

namespace erp::ui {

class DbCheckBox : public QCheckBox, public FieldBinding {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget* parent = nullptr);
    explicit DbCheckBox(const QString& caption, QWidget* parent = nullptr);

    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");

    void readFromField(db::Field* field) override;
    void writeToField(db::Field& field) override;

protected:
    void nextCheckState() override;

private:
    void toggledByCode();

    bool m_loading = false;
    bool m_byUser = false;
};

} // namespace erp::ui
