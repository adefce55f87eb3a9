#pragma once
// The payment-modality rows of a title ("Modalidade Pagamento"): their dataset with its update object,
// the wallet value when they open, the defaults of a new row and the checks before a row is posted. The
// rows are edited in the modality editor, which the detail's tab buttons open on this dataset.
#include "payables/detail/TituloDetalheGanchos.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QLabel;
namespace erp::ui {
class DbGrid;
class DbText;
} // namespace erp::ui

namespace erp::payables {

class ModalidadesTitulo : public ConteudoAbaTitulo {
public:
    void ligaDetalhe(TF_Titulo_Pagar_Detalhe& detalhe) override;
    QWidget* cria(QWidget* pai, db::DataSource& titulo) override;
    void abre(double chaveTitulo) override { (void)chaveTitulo; }
    void aplicaModo(int ativaOuDesativa) override;

    void Q_Titulo_ModalidadeAfterOpen();
    void Q_Titulo_ModalidadeAfterInsert();
    void Q_Titulo_ModalidadeBeforePost();
    // What was paid of the title outside any modality when the detail has no payment history: direct
    // payments without one, invoice payments (also those waiting for approval); a reversed payment and
    // its reversal cancel out, as in the history's own sum.
    double ValorPagoSemModalidade() const;

    db::UpdateSQL Upd_Titulo_Modalidade;
    db::Query Q_Total_Modalidade;
    ui::DbGrid* DBGrid3 = nullptr;
    ui::DbText* lblValorCarteira = nullptr;
    // What the last opening found free to launch (open value less the pending modalities).
    double restante = 0;

private:
    db::Query& linhas() const;
    db::Query& titulo() const;
    void reabreTotal();

    TF_Titulo_Pagar_Detalhe* m_detalhe = nullptr;
    bool m_abrindo = false;
};

void registraModalidadesTitulo();

} // namespace erp::payables
