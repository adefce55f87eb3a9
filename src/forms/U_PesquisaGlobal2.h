#pragma once
// Placeholder until the global search forms arrive: made hidden at load, never shown yet.
#include <QPointer>

#include "platform/ui/Form.h"

class TF_PesquisaGlobal2 : public erp::ui::TForm {
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr) : erp::ui::TForm(parent) { setObjectName(QStringLiteral("F_PesquisaGlobal2")); }
};

constinit inline QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
