#pragma once
// Placeholder until the global search forms arrive: made hidden at load, never shown yet.
#include <QPointer>

#include "platform/ui/Form.h"

class TF_PesquisaGlobal5Report : public erp::ui::TForm {
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr) : erp::ui::TForm(parent) { setObjectName(QStringLiteral("F_PesquisaGlobal5Report")); }
};

constinit inline QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
