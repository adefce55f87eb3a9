#pragma once
// The payment history of a title ("Histórico Pagamento"): its payments, invoice payments, those waiting
// for approval and reversals, the summary per currency, its print; and the read-only tabs of cancelled
// electronic payments, cancelled settlements and the approval trail.
#include <QString>
#include <memory>

#include "payables/detail/TituloDetalheGanchos.h"
#include "platform/db/Query.h"
#include "platform/report/BandedReport.h"
#include "platform/report/QueryPipeline.h"

class QGroupBox;
class QLabel;
class QToolButton;
namespace erp::ui {
class DbGrid;
}

namespace erp::payables {

class HistoricoPagamento : public ConteudoAbaTitulo {
public:
    HistoricoPagamento();
    ~HistoricoPagamento() override;
    void ligaDetalhe(TF_Titulo_Pagar_Detalhe& detalhe) override { m_detalhe = &detalhe; }
    QWidget* cria(QWidget* pai, db::DataSource& titulo) override;
    void abre(double chaveTitulo) override;
    void aplicaModo(int ativaOuDesativa) override { (void)ativaOuDesativa; }

    // Reopens the history with only the direct payments made outside any modality (the rest whole) and
    // returns the gross sum, reversals subtracted; the history stays filtered until restauraBaixa.
    double ValorPagoSemModalidade();
    void restauraBaixa();
    void AjustaPaineisMoeda(bool mostraEstrangeira);
    // The panels for the title's currency, as the tab shows them when it is opened.
    void AjustaPaineisMoedaDoTitulo();
    void b_imprimirClick();
    // The report as a PDF under `arquivo`, without a dialog (what the preview's PDF device writes).
    QString GravaPdf(const QString& arquivo);

    db::Query Q_Baixa;
    db::Query Q_ConfigTorqa;
    db::Query Q_Resumo;
    db::Query Q_HistoricoCancelamentoPagFor;
    db::Query Q_HistoricoCancelamento;
    db::Query Q_HistoricoAprovacao;
    QString sql_baixa;

    ui::DbGrid* DBGrid1 = nullptr;
    QToolButton* b_imprimir = nullptr;
    QGroupBox* pLegenda = nullptr;
    QGroupBox* pMoedaNacional = nullptr;
    QGroupBox* pCotacao = nullptr;
    QGroupBox* pMoedaEstrangeira = nullptr;
    QWidget* TabSheet7 = nullptr;
    QWidget* tbHistoricoCancelamentoBaixa = nullptr;
    QWidget* tbsHistoricoAprovacao = nullptr;

    // The summary's rows as shown (caption, then national, rate and foreign values).
    enum Linha { Original, Atualizado, LiquidadoN, Liquidado1, Liquidado2, EmAberto, Linhas };
    bool linhaVisivel(Linha l) const;
    QString rotulo(Linha l) const;
    QString valorNacional(Linha l) const;
    QString valorEstrangeiro(Linha l) const;

private:
    db::Query& titulo() const;
    void abreBaixa(const QVariant& chave);
    void montaResumo();
    void montaRelatorio();
    void mostraLinha(Linha l, bool sim);

    TF_Titulo_Pagar_Detalhe* m_detalhe = nullptr;
    db::DataSource m_dsBaixa, m_dsPagFor, m_dsCancelamento, m_dsAprovacao;
    QLabel* m_celulas[Linhas][4] = {};
    report::QueryPipeline m_pipeline{&Q_Baixa};
    std::unique_ptr<report::BandedReport> m_relatorio;
    report::ImageBox* m_logo = nullptr;
    report::Label* m_resumo[Linhas][2] = {};
};

void registraHistoricoPagamento();

} // namespace erp::payables
