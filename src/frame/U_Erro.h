#pragma once
// The error form: every exception that escapes a handler of the module's forms ends here once the
// host has handed its session over.
#include <QPointer>
#include <exception>

#include "platform/ui/Form.h"

class TF_Erro : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // Shows the text the database's error package gives for the raw message.
    void Translate(const std::exception& E);
};

constinit inline QPointer<TF_Erro> F_Erro;
