#pragma once
// Placeholder until the global search forms arrive: made hidden at load, never shown yet.
#include <QPointer>

#include "platform/ui/Form.h"

class TF_PesquisaGlobal : public erp::ui::TForm {
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr) : erp::ui::TForm(parent) { setObjectName(QStringLiteral("F_PesquisaGlobal")); }
};

constinit inline QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
