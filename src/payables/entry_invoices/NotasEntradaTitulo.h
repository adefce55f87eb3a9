#pragma once
// The entry invoices a title pays (tab "Nota Entrada"), and for an advance title (tab "Compensação") its
// running balance and the titles it paid; the tab "Títulos de Adiantamento" lists the advances that paid
// an ordinary title. Read only; "&Vencimentos" lists the titles of the current invoice.
#include "payables/detail/TituloDetalheGanchos.h"
#include "platform/db/Query.h"

class QGroupBox;
class QLabel;
class QToolButton;
namespace erp::ui {
class DbGrid;
class DbText;
} // namespace erp::ui

namespace erp::payables {

class NotasEntradaTitulo : public ConteudoAbaTitulo {
public:
    NotasEntradaTitulo();
    void ligaDetalhe(TF_Titulo_Pagar_Detalhe& detalhe) override { m_detalhe = &detalhe; }
    QWidget* cria(QWidget* pai, db::DataSource& titulo) override;
    void abre(double chaveTitulo) override;
    void aplicaModo(int ativaOuDesativa) override { (void)ativaOuDesativa; }

    // Reopens the invoices of the title (after an unlink).
    void reabreNotas();
    void SpeedButton6Click();

    db::Query Q_Total;
    db::Query Q_NotaEntrada;
    db::Query Q_TipoBaixa;
    db::Query Q_TitulosAdiantamento;
    db::DataSource DS_Total, DS_NotaEntrada, DS_TipoBaixa, DS_TitulosAdiantamento;

    QWidget* p_Total = nullptr;
    QGroupBox* grpNotaEntrada = nullptr;
    QGroupBox* grpTipoBaixa = nullptr;
    ui::DbGrid* DBGridNotaEntrada = nullptr;
    ui::DbGrid* DBGridTipoBaixa = nullptr;
    QToolButton* SpeedButton6 = nullptr; // &Vencimentos
    QToolButton* btnAnexosNota = nullptr;
    QWidget* tabTitulosAdiantamento = nullptr;
    ui::DbGrid* DBGridTitulosAdiantamento = nullptr;

private:
    void habilitaAnexos();

    TF_Titulo_Pagar_Detalhe* m_detalhe = nullptr;
    QWidget* m_aba = nullptr;
};

} // namespace erp::payables
