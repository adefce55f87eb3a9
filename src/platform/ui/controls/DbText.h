#pragma once
// Label showing a field's display text.
#include <QLabel>

#include "platform/ui/controls/FieldBinding.h"

namespace erp::ui {

class DbText : public QLabel, public FieldBinding {
    Q_OBJECT
public:
    explicit DbText(QWidget* parent = nullptr);

    void readFromField(db::Field* field) override;
    void writeToField(db::Field&) override {}
};

} // namespace erp::ui
