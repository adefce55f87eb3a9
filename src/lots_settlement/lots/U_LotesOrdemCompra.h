#pragma once
// The lots of an order on the order detail: the lot list with its focus rules and operations, the lot
// prices with their net weights, totals and save rules, the lot-price edit mode and the live-weight
// negotiation per lot. It owns its datasets under the system's names; what it reads of the detail (the order
// row, the parameters, the re-authentication and justification dialogs) comes through `ContextoLotes`, and
// what it decides for the controls goes out through its hooks.
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "lots_settlement/lots/LotesRegras.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace erp::lots_settlement {

struct ContextoLotes {
    std::function<double()> ordem;   // "Número Ordem Compra"
    std::function<double()> empresa; // "Empresa"
    std::function<bool()> pesoMorto;
    std::function<bool()> funruralLivre;
    std::function<QString()> situacaoOrdem;
    std::function<double()> idContratoMp;
    std::function<int()> participaProgramaBonus;
    std::function<double()> aliquotaFunrural; // v_aliquota_funrural
    // Columns of the detail's Q_Parametros and of the list's Q_Parametro_Compra and Q_Empresa.
    std::function<QVariant(const QString&)> parametro;
    std::function<QVariant(const QString&)> parametroCompra;
    std::function<QVariant(const QString&)> linhaProducao;
    // The order detail's own routines.
    std::function<void(bool)> liberaDadosNegociacao;
    std::function<void(bool)> habilitaValorComissao;
    // TF_LoginOrdemCompra: the typed login opens a connection; the account that did it, empty when not.
    std::function<QString()> login;
    // TF_OrdemCompraDetalheJustificativa for the current price row: true when a reason was stored.
    std::function<bool(double idLoteAbatePreco)> justificativa;
    // TF_PesquisaGlobal5 over `sql` with its parameters: the "Código" chosen, Null when none was.
    std::function<QVariant(const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores)>
        pesquisa;
};

class TLotesOrdemCompra {
public:
    explicit TLotesOrdemCompra(ContextoLotes contexto);

    // Datasets
    db::Query Q_LoteAbate;
    db::UpdateSQL Upd_LoteAbate_obsAcerto;
    db::Query Q_LoteAbatePreco;
    db::UpdateSQL Upd_LoteAbatePreco;
    db::Query Q_TotalLoteAbatePreco;
    db::Query Q_TotalLAPreco;
    db::Query Q_BuscaPeso;
    db::Query Q_AdiantamentoAcerto;
    db::Query Q_Funcionario;
    db::Query Q_LoteAbateNegociacao;
    db::UpdateSQL UPDSQL_LoteAbateNefociacao;

    // Screen state
    bool liberado_faturamento = false;
    bool login_alteracao_LoteAbatePreco = false;
    bool permite_alterar_precos_lote = false;
    double quantidade_inicial = 0;
    double quantidade_anterior = 0;
    double id_lote_abate = 0;
    QString tipoPeso = QStringLiteral("M"); // the weight-type tab: "M" carcasses, "V" live weight

    // The decisions last made, and the hooks that put them on the controls.
    BotoesFocoLote botoes;
    EdicaoPrecos edicao;
    std::function<void(const BotoesFocoLote&)> aplicaBotoes;
    std::function<void(const EdicaoPrecos&)> aplicaEdicao;
    // Moves the focus to a column of the price grid ("QUANTIDADE_ACERTO", "RASTREADO").
    std::function<void(const QString& campo)> focaPreco;

    // Lots
    void AbreLotes();
    void cxGrid2DBTableView1FocusedRecordChanged();
    bool LancarLoteAbatePreco(double idOrdemCompraGado);
    void btnCancelaLoteClick();
    void btnRetornaLoteClick();
    void Q_LoteAbateAfterPost(db::DataSet& DataSet);
    void Q_LoteAbateAfterDelete(db::DataSet& DataSet);
    // Posts and applies pending lot and lot-price edits (before an operation acts on a lot).
    void GravaPendentes();

    // Lot prices
    void AbrePrecos();
    void PageControlPrecosLoteChange(bool pesoVivo);
    void SpeedButton1Click();
    void BloqueiaGradePrecoLote();
    void Q_LoteAbatePrecoAfterScroll(db::DataSet& DataSet);
    void Q_LoteAbatePrecoBeforePost(db::DataSet& DataSet);
    void Q_LoteAbatePrecoAfterPost(db::DataSet& DataSet);
    void AtualizaPesoLiquido();
    double CalculaValorFunrural();
    // Typed values accepted in the cells (the grid's validation).
    void QuantidadeValidate(double valor);
    void PesoOuDescontoValidate(const QString& campo, double valor);
    void QuantidadeAcertoValidate(double valor);
    void ValorUnitarioValidate(double valor);
    // Whether the order is bought by carcass weight (the key searches do nothing then).
    bool pesoMorto() const { return m_c.pesoMorto(); }
    // The searches of the "Clas.", "Tipif." and "Qualid" cells (their buttons and F3).
    void ClassificacaoButtonClick();
    void TipificacaoButtonClick();
    void QualidadeButtonClick();

    // Live-weight negotiation
    void AbreNegociacao();
    void Q_LoteAbateNegociacaoBeforePost(db::DataSet& DataSet);
    void Q_LoteAbateNegociacaoAfterPost(db::DataSet& DataSet);

private:
    double loteFocado() const;
    EntradaEdicaoPrecos entradaEdicao() const;
    void reabreTotais();
    void reabreTotalLA();
    void reprocessaSaldo(bool testaParametro);
    void mudaSituacaoLote(const QString& situacao, const QString& pergunta);
    void recalculaTotal();
    // A cell search may change the focused price row: a live-weight order's row open for editing there.
    bool pesquisaLiberada(ColunaPreco coluna) const;

    ContextoLotes m_c;
};

} // namespace erp::lots_settlement
