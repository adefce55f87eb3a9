#pragma once
// Reclassification of a lot's weighings and the closing of its weighing ("Reclassificação Pesagens"), and
// the dead animals confirmed before the closing ("Quantidade Animais Mortos Lote"): the dialogs' datasets
// and handlers without their widgets.
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace erp::lots_settlement {

// ---- dead animals ---------------------------------------------------------------------------------------

struct EntradaMortos {
    double tipificacaoMortos = 0, tipificacaoSequestro = 0;    // the company's typifications
    double pesagensSequestro = 0, pesagensViagem = 0;          // weighings typified as each
    QVariant recebida;                                         // QTDE_RECEBIDA, Null without pens
    double mortosSequestro = 0, mortosViagem = 0, pesadas = 0; // the record
};
// The refusal of a save, empty when it passes.
QString recusaMortos(const EntradaMortos& e);

class TLoteAbateQuantidadeMortos {
public:
    TLoteAbateQuantidadeMortos();
    db::Query MainTable;
    db::UpdateSQL UpdMainTable;
    bool vConfirmado = false;

    // The caller's set-up: opens the lot's record in edit with the figures of the reclassification.
    void abre(double idLoteAbate, const db::DataSet& pesagens);
    void DBEdit9Exit(); // total_mortos
    // "Grava": true when saved (the checks passed and the counts are stored).
    bool B_GravaClick();

private:
    void MainTableBeforePost();
};

// ---- reclassification -----------------------------------------------------------------------------------

class TReclassificacaoPesagens {
public:
    TReclassificacaoPesagens();

    db::Query Q_Pesagens;
    db::UpdateSQL UpdPesagens; // none of its statements run: the grid's edits stay in the cache
    db::Query Q_ClassifPesagem;
    bool bandaBVisivel = false;
    bool encerrarHabilitado = false; // btnEncerrarLote

    // The lot of the order detail's current price row, and the company's parameters row.
    std::function<double()> idLoteAbate;
    std::function<QVariant(const QString&)> parametro;
    // Runs the dead-animal dialog; true when the counts were saved.
    std::function<bool(TLoteAbateQuantidadeMortos&)> mostraMortos;
    std::function<void(bool)> mostraAguarde; // pnlmensagem
    std::function<void()> fecha;

    void ConfiguraColunasBandaB(double empresaAtual);
    void AbrePesagens();
    void FormShow(double empresaAtual);
    // A lookup cell's typed value: the refusal message, empty when it is accepted.
    QString validaCelula(const QString& coluna, const QVariant& valor) const;
    // True when the dialog may close.
    bool FormCloseQuery();
    void B_ConfirmaClick(); // GravaReclassificacao
    void btnEncerrarLoteClick();

private:
    void GravaReclassificacao();
    void Q_PesagensAfterOpen();
    bool alteracoesPendentes() const;
    QVariant empresa() const;
};

} // namespace erp::lots_settlement
