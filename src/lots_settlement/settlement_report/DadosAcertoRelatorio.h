#pragma once
// The settlement report's datasets under the system's names: the company parameters, the dataset of the
// chosen layout (computed by AcertoRelatorioRegras from the order's facts), and the satellites (due dates,
// fetus weighings, bank accounts, quality and age summaries, producer invoices).
#include <QString>

#include "lots_settlement/settlement_report/AcertoRelatorioRegras.h"
#include "platform/db/ClientDataset.h"
#include "platform/db/Query.h"

namespace erp::lots_settlement {

enum class LayoutAcerto { Nenhum, A, B, Contrato };

struct ArgumentosAcerto {
    double ordem = 0;
    int filtraLote = 1;
    bool possuiContrato = false;
    int reciboUnico = 0;
    int informaAdto = 0;
    double adiantamento = 0;
    int graxaria = 0;
    double aliquotaFunrural = 0; // the order's Funrural rate in per cent
};

class DadosAcertoRelatorio {
public:
    DadosAcertoRelatorio();

    db::Query Q_Parametros;
    db::Query Q_Parametro_Compra;
    db::ClientDataset Q_RelatorioA;
    db::ClientDataset Q_RelatorioB;
    db::ClientDataset Q_RelatorioContrato;
    db::Query Q_AcertoFormaPagamento;
    db::Query Q_PesagemFeto;
    db::Query Q_PesagemFetoContrato;
    db::Query Q_ContasBancariasEntidade;
    db::Query Q_AcertoContasBancarias;
    db::Query Q_ResumoQualidadeB;
    db::Query Q_ResumoIdadeB;
    db::Query Q_ResumoQualidadeContrato;
    db::Query Q_ResumoIdadeContrato;
    db::Query Q_NotasProdutor;

    // Opens the parameters and the layout's dataset (layout C reports every lot of the order). Refuses
    // with a message naming them (EAbort) when a reported lot stands in more than one live settlement.
    LayoutAcerto AbreDadosRelatorio(const ArgumentosAcerto& a);
    // The layout the parameters and the contract choose.
    LayoutAcerto layout(bool possuiContrato) const;
    db::ClientDataset* dataset(LayoutAcerto l);
    QString layoutAcerto() const; // LAYOUT_ACERTO, trimmed

    // The facts of an order's lots as the arithmetic reads them.
    // The company parameters are read unless the opened datasets are given.
    static acerto_relatorio::Ordem carregaOrdem(const ArgumentosAcerto& a, bool layoutA,
                                                const db::DataSet* parametros = nullptr,
                                                const db::DataSet* parametroCompra = nullptr);
    static void preenche(db::ClientDataset& d, const std::vector<QVariantMap>& linhas,
                         const QStringList& colunas);

    void AbreQualidadeIdade(bool contrato, const QVariant& ordem, const QVariant& sequencia);
    void AbreIdade(bool contrato, const QVariant& ordem, const QVariant& sequencia);
    void AbrePesagemFeto(bool contrato, const QVariant& idLote);
    // Layout C's producer invoices: notas_recebidas, valor_notas_recebidas, complemento_devolucao.
    QStringList NotasProdutor(double ordem, double valorAcerto);
};

} // namespace erp::lots_settlement
