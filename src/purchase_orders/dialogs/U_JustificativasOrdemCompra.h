#pragma once
// The written reasons asked before an order operation goes on: cancelling an order, closing it with prices
// above the price table, changing the unit price of a lot price. Each is created by its caller, shown
// modally and released; none checks the operation itself.
#include <QPointer>

#include "forms/C_Filter5.h"
#include "forms/C_Form5.h"
#include "platform/db/Query.h"

class QLabel;
class QPlainTextEdit;
class TF_OrdemCompra;

namespace erp::ui {
class DbLookupCombo;
class DbMemo;
} // namespace erp::ui

// The cancellation reason, written into the list's order row; "&Gravar" saves the row at once.
class TF_JustificativaOrdemCompraGado : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_JustificativaOrdemCompraGado(TF_OrdemCompra& lista, QWidget* parent = nullptr);

    erp::ui::DbMemo* DBMemo1;

    void B_SairClick();

protected:
    void FormShow() override;

private:
    TF_OrdemCompra& m_lista;
};

// The reason for prices above the table; the caller reads the memo whichever button closed it.
class TF_OrdemCompraJustificativaPreco : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraJustificativaPreco(QWidget* parent = nullptr);

    QPlainTextEdit* MemoJustificativa;
    QToolButton* B_Cancelar;
};

// The reason for a changed unit price of the lot price `id_lote_abate_preco`, stored on OK.
class TF_OrdemCompraDetalheJustificativa : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheJustificativa(QWidget* parent = nullptr);

    QLabel* Label1;
    erp::ui::DbLookupCombo* cbMotivo;
    erp::db::Query Q_MotivoReclassificacao;
    erp::db::DataSource DS_MotivoReclassificacao;
    double id_lote_abate_preco = 0;

    void OkClick();

protected:
    void FormShow() override;
};

constinit inline QPointer<TF_JustificativaOrdemCompraGado> F_JustificativaOrdemCompraGado;
constinit inline QPointer<TF_OrdemCompraJustificativaPreco> F_OrdemCompraJustificativaPreco;
constinit inline QPointer<TF_OrdemCompraDetalheJustificativa> F_OrdemCompraDetalheJustificativa;
