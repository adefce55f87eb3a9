#pragma once
// Placeholder until the global search forms arrive: made hidden at load, never shown yet.
#include <QPointer>

#include "platform/ui/Form.h"

class TF_PesquisaGlobal5 : public erp::ui::TForm {
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr) : erp::ui::TForm(parent) { setObjectName(QStringLiteral("F_PesquisaGlobal5")); }
};

constinit inline QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
