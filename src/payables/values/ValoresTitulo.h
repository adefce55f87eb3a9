#pragma once
// The values and charges of a title on the detail's "Documento" tab: the exit rules of the value fields,
// the net value of today, the currency of a new title, the rate of the day and the exchange closing.
#include <QString>

#include "payables/detail/TituloDetalheGanchos.h"
#include "payables/values/ValoresRegras.h"
#include "platform/db/Query.h"

class QLabel;
class QFrame;
namespace erp::ui {
class DbEdit;
class DbDateEdit;
class DbText;
} // namespace erp::ui

namespace erp::payables {

class ValoresTitulo : public ConteudoAbaTitulo {
public:
    void ligaDetalhe(TF_Titulo_Pagar_Detalhe& detalhe) override { m_detalhe = &detalhe; }
    QWidget* cria(QWidget* pai, db::DataSource& titulo) override;
    void abre(double chaveTitulo) override;
    void aplicaModo(int ativaOuDesativa) override { (void)ativaOuDesativa; }

    // VALOR_ATUALIZADO and VALOR_LIQUIDO of a title being edited; nothing in browse state.
    void Calcula_Valor_Liquido();
    double ValorLiquidoHoje() const;
    double ValorIndiceHoje(const QVariant& indice) const;
    QString CifraMoeda(const QVariant& indice) const;
    void AtualizaFechamentoCambio();

    // Exit rules of the value fields.
    void PercMultaExit();
    void PercMoraExit();
    void MoraExit();
    void ValorJurosExit();
    void DataDescontoExit(); // also the fine's exit
    void DescontoExit();
    void TipoDescontoExit();
    void DescontoDiarioExit();
    void TaxaBoletoExit();
    void ValorExit(); // also the exchange-closing value's exit
    void VencimentoOriginalExit();
    void VencimentoExit();
    void IndiceExit();
    void b_IndiceClick();

    db::Query Q_ValorAtualizado;
    db::Query Q_Cotacao;

    QFrame* pnlValores = nullptr;
    QLabel* lblCotacaoDia = nullptr;
    ui::DbText* txtCotacaoDia = nullptr;
    QFrame* pnlFechamentoCambio = nullptr;
    ui::DbDateEdit* dtFechamentoCambio = nullptr;
    ui::DbEdit* edtValorFechamentoCambio = nullptr;

private:
    db::Query& titulo() const;
    bool editando() const;
    EntradaValorLiquido entrada() const;
    void formataValores();
    void regraCotacaoDia();
    void verificaDataDesconto();

    TF_Titulo_Pagar_Detalhe* m_detalhe = nullptr;
};

// The values' hook on the title detail (the module's load, and tests).
void registraValoresTitulo();

} // namespace erp::payables
