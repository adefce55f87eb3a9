#pragma once
// The page "Preço Contratual" of the order detail: the contract price of an order worked out from its
// contract's indicators and the producer's hedge negotiations, the hedge links, and the release of the
// settlement with its undo. It owns its datasets under the system's names; the order record, the list's
// contract query, the payment form and the search come through `ContextoContratos`.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "lots_settlement/contracts/ContratosRegras.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace erp::lots_settlement {

struct ContextoContratos {
    db::DataSet* ordem = nullptr;    // the order list's current row, kept in edit by the detail
    db::Query* contratoMP = nullptr; // the list's Q_ContratoMP
    std::function<QVariant(const QString&)> parametroCompra; // the list's Q_Parametro_Compra
    std::function<QString()> formaPagamento; // FORMA_PAGAMENTO of the order's current payment row
    // Posts the order record and stores it.
    std::function<void()> gravaOrdem;
    // The global search over `sql` with its parameters bound to `valores` (result column 1, word search on
    // column 2, "Contendo"); Null when closed without a choice.
    std::function<QVariant(const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores)>
        pesquisa;
};

// The order's columns the price update fills in.
inline const QStringList kCamposPrecoContrato = {QStringLiteral("media_indicadores"),
                                                 QStringLiteral("media_hedge"),
                                                 QStringLiteral("PESO_APLICADO_CONTRATO"),
                                                 QStringLiteral("peso_aplicado_indicadores"),
                                                 QStringLiteral("VALOR_BASE_MACHO"),
                                                 QStringLiteral("AJUSTE_MACHO_PRAZO"),
                                                 QStringLiteral("PERCENTUAL_ACRESCIMO_FUNRURAL"),
                                                 QStringLiteral("TIPO_AJUSTE_MACHO_PRAZO"),
                                                 QStringLiteral("valor_fat_acerto")};

inline const QString kLiberarAcerto = QStringLiteral("Liberar Acerto");
inline const QString kDesfazerLiberacaoAcerto = QStringLiteral("Desfazer Liberação Acerto");

namespace msg {
inline const QString AcertoLiberado = QStringLiteral("Atenção! Acerto liberado!");
inline const QString EncerrarAbate =
    QStringLiteral("Atenção! É Necessário encerrar o abate para que seja possível incluir Contratos Hedge!");
inline const QString SemPesoAplicar = QStringLiteral(
    "Atenção! Não há peso a aplicar: o peso de abate da Ordem de Compra já está coberto pelos Contratos "
    "Hedge!");
inline const QString ExcluirRegistro = QStringLiteral("Deseja Excluir o registro?");
inline const QString ConfirmaLiberacao = QStringLiteral("Confirma a Liberação do Acerto?");
inline const QString ConfirmaDesfazer = QStringLiteral("Confirma Desfazer a Liberação do Acerto?");
inline const QString SemContratoVigente = QStringLiteral("Atenção! Não foi localizado contrato vigente em ");
inline const QString SemIndicadores = QStringLiteral("Atenção! Indicadores não Localizado!");
// %1 business days required, %2 and %3 the window's first and last day.
inline const QString CalendarioInsuficiente = QStringLiteral(
    "Atenção! O calendário da empresa não tem %1 dias úteis antes do abate; a média de indicadores "
    "considera de %2 a %3.");
} // namespace msg

class TPrecoContratual {
public:
    explicit TPrecoContratual(ContextoContratos contexto);

    db::Query Q_Indice;
    db::Query Q_ValorIndicadores;
    db::Query Q_DiasUteis;
    db::Query Q_ContratoHedge;
    db::UpdateSQL updContratoHedge;

    // The window the last update averaged over.
    JanelaIndicadores janela;
    // The release button's caption; the handler chooses between release and undo by it.
    QString captionLiberarAcerto = kLiberarAcerto;
    std::function<void(const QString&)> aplicaCaption;

    double pesoAbateArroba();
    void atualizaPrecosContratos();
    // Sets the caption from the order's liberado_para_acerto (when the detail shows the order).
    void mostraLiberacao();
    void pgContratosChange(bool precoContratual);

    void btnAddContratoClick();
    void btnExcluirContratoClick();
    void btnLiberarAcertoClick();

    void Q_ContratoHedgeAfterInsert(db::DataSet& d);
    void Q_ContratoHedgeAfterPost(db::DataSet& d);
    void Q_ContratoHedgeAfterOpen(db::DataSet& d);
    void Q_IndiceAfterOpen(db::DataSet& d);

private:
    double ordemNumero() const;
    db::Field* campo(const char* nome) const;
    void gravaPendentes();
    bool liberado() const;
    bool reabreContrato();
    // The slaughter weight the order's stored hedge links leave unpriced, in arroba.
    double pesoRestante(double oc);
    void liberar();
    void desfazer();
    void mudaCaption(const QString& caption);

    ContextoContratos m_c;
    QString m_avisoJanela; // the last bound warning shown, so a re-showing of the same order repeats nothing
};

} // namespace erp::lots_settlement
