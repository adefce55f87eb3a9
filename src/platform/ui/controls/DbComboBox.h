#pragma once
// Drop-down list of fixed captions bound to a text column: the field's text chooses the item whose
// caption equals it exactly (blanks, tabs and quotes included), and choosing an item writes its caption
// at once. A text that is no caption leaves nothing chosen (index -1).
#include <QComboBox>

#include "platform/ui/controls/FieldBinding.h"

namespace erp::ui {

class DbComboBox : public QComboBox, public FieldBinding {
    Q_OBJECT
public:
    explicit DbComboBox(QWidget* parent = nullptr);

    void readFromField(db::Field* field) override;
    void writeToField(db::Field& field) override;

protected:
    void showPopup() override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void userChose(int index);

    int m_index = -1; // the item the field holds
};

} // namespace erp::ui
