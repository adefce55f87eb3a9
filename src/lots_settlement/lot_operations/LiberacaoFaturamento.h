#pragma once
// The release of the focused lot for invoicing and its undo (`b_LiberaFaturamento` of the order detail):
// the checks in their order, each refusing with its own message before anything is released, the stored
// procedure, and what the screen changes afterwards. What it reads of the detail and does to its controls
// goes through `ContextoLiberacao`.
#include <QString>
#include <QVariant>
#include <functional>

namespace erp::db {
class DataSet;
}

namespace erp::lots_settlement {

struct ContextoLiberacao {
    std::function<double()> ordem;   // "Número Ordem Compra"
    std::function<double()> empresa; // the production line's company (F_OrdemCompra.Q_Empresa)
    std::function<QVariant()> dataAbate;
    std::function<bool()> pesoMorto;
    std::function<double()> idContratoMp;
    std::function<double()> liberadoParaAcerto;
    std::function<bool()> comissaoVisivel;    // DBE_Comissao shown
    std::function<bool()> comissaoPreenchida; // Valor_Comissao not empty
    std::function<QVariant(const QString&)> parametroCompra;
    // The lot-price rows shown in the grid (the lots page's Q_LoteAbatePreco).
    std::function<db::DataSet*()> precosGrade;
    // Step 2: posts the price edits and saves the order row.
    std::function<void()> gravaPendentes;
    // The detail's own routines; ValidaValorCota throws the silent abort when it refuses.
    std::function<void()> ValidaValorCota;
    std::function<void()> BloqueiaGradePrecoLote;
    std::function<void(bool)> liberaDadosNegociacao;
    std::function<void(bool)> HabilitaValorComissao;
    std::function<void()> AtualizaVinculoRecebimento; // without its warning
    std::function<void(bool)> habilitaAlteraPrecos;   // SpeedButton1
    std::function<void()> reabreLotes;
    std::function<void(bool)> liberandoFaturamento; // vLiberandoFaturamento
};

// The button's picture and hint for the pending action.
struct AcaoLiberacao {
    QString imagem;
    QString dica;
};
AcaoLiberacao acaoLiberacao(bool liberar);

class TLiberacaoFaturamento {
public:
    explicit TLiberacaoFaturamento(ContextoLiberacao contexto);

    // `liberado_faturamento` true releases the lot, false undoes; it changes only when the procedure ran.
    void b_LiberaFaturamentoClick(double idLoteAbate, bool& liberado_faturamento);

    bool VerificaCurralNaoAlocado(double idOrdem, double codigoEmpresa, const QVariant& dataAbate);
    bool VerificaLoteEncerrado(double idLoteAbate);

    // Shows the button's action (picture and hint).
    std::function<void(const AcaoLiberacao&)> mostraAcao;

private:
    // Steps 7 to 13: true when the release may go on.
    bool verificacoes(double idLoteAbate);
    void executa(const QString& bloco, double idLoteAbate);

    ContextoLiberacao m_c;
};

} // namespace erp::lots_settlement
