#pragma once
// The origin of a title on its detail: the origin group's click and change, the unlink of entry invoices,
// the contract and enrolment links, the reopening of forecasts, the conversion tab and the sales-order
// panel. The entry-invoice tab the origin shows or hides is filled by its own page (NotasEntradaTitulo).
#include <QObject>
#include <memory>

#include "payables/detail/TituloDetalheGanchos.h"
#include "payables/entry_invoices/NotasEntradaTitulo.h"
#include "platform/db/Query.h"

class QGroupBox;
class QLabel;
class QToolButton;
namespace erp::ui {
class DbEdit;
class DbGrid;
} // namespace erp::ui

namespace erp::payables {

class OrigemTitulo : public QObject, public ConteudoAbaTitulo {
public:
    void ligaDetalhe(TF_Titulo_Pagar_Detalhe& detalhe) override;
    QWidget* cria(QWidget* pai, db::DataSource& titulo) override;
    void abre(double chaveTitulo) override;
    void aplicaModo(int ativaOuDesativa) override;

    NotasEntradaTitulo& notas() { return m_notas; }

    void RG_OrigemEnter();
    void RG_OrigemClick(int indice);
    // `mostraNotas` false leaves the header's "Emissão" and the invoices' tab as they are.
    void RG_OrigemChange(bool mostraNotas = true);
    void RG_OrigemExit();
    void B_ContratoClick();
    void DBEdit18Exit();
    void b_MatriculaClick();
    void habilita_origem_previsao();
    void MostraOrdemVenda();
    void btnOrdemVendaClick();
    void edtOrdemExpExit();
    // True while the invoices' unlink waits for the title's save.
    bool desvinculoPendente() const { return m_desvincular; }

    db::Query Q_ConversaoOrigem;
    db::Query Q_ConversaoDestino;
    db::DataSource DS_ConversaoOrigem, DS_ConversaoDestino;
    QWidget* tbs_Conversao = nullptr;
    QLabel* lblConversao = nullptr;
    ui::DbGrid* grdConversaoOrigem = nullptr;
    ui::DbGrid* grdConversaoDestino = nullptr;
    QGroupBox* pnlOrdemVenda = nullptr;
    ui::DbEdit* edtOrdemExp = nullptr;
    QToolButton* btnOrdemVenda = nullptr;
    QLabel* lblOrdemVenda = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    db::Query& titulo() const;
    void preparaConversao(const QVariant& chave);
    void mostraCabecalhoConversao();

    TF_Titulo_Pagar_Detalhe* m_detalhe = nullptr;
    NotasEntradaTitulo m_notas;
    bool m_desvincular = false;
    bool m_restaurando = false;
    double m_chave = 0;
};

void registraOrigemTitulo();

} // namespace erp::payables
