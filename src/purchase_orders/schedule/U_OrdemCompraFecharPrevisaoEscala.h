#pragma once
// Closes or reopens the slaughter-schedule forecast of one production line and day; the order list sets
// the day and line and gives the action button its caption.
#include <QDate>

#include "forms/C_Form5.h"

class QLabel;

namespace erp::ui {
class DbDateEdit;
}

class TF_OrdemCompraFecharPrevisaoEscala : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraFecharPrevisaoEscala(QWidget* parent = nullptr);

    QLabel* Label1;
    erp::ui::DbDateEdit* edtDataAbate;
    QToolButton* btnFechar;

    QDate vDataAbate;
    double vIdLinhaProducao = 0;

    void btnFecharClick();
    void B_SairClick();

protected:
    void FormShow() override;

private:
    // Shows the refusal as a warning and aborts.
    bool confirma(const QString& pergunta);
    // Runs the closing or reopening block; its error is shown and the dialog stays.
    void executa(const QString& bloco);
};
