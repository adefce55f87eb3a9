#pragma once
// The editor of one settlement ("Detalhe Acerto") over the settlement list's row: its header, invoicing
// figures and ICMS demonstration are the database's and shown only; its instalments are edited one by one
// in the instalment editor.
#include <QPointer>

#include "forms/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QToolButton;
class TF_Acerto;

namespace erp::ui {
class DbEdit;
class DbGrid;
class DbMemo;
} // namespace erp::ui

class TF_AcertoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_AcertoDetalhe(TF_Acerto& lista, QWidget* parent = nullptr);

    erp::db::Query Q_FormaPagamento;
    erp::db::UpdateSQL Upd_FormaPagamento;
    erp::db::DataSource DS_FormaPagamento;
    erp::db::Query Q_ValorTotal;

    erp::ui::DbEdit* DBEditData;
    erp::ui::DbEdit* DBEditAliquotaFunrural; // the settlement's own Funrural rate
    erp::ui::DbMemo* DBMemoDocumentos;
    QToolButton* SpeedButton1; // "Inclui Forma Pagamento"
    QToolButton* SpeedButton2; // "Altera Forma Pagamento"
    QToolButton* SpeedButton3; // "Exclui Forma Pagamento"
    erp::ui::DbGrid* DBGrid2;

    // The one handler of the instalment buttons, the grid's double click and the popup items.
    void SpeedButton1Click(QObject* Sender);
    void DBGrid2DblClick();
    void Q_FormaPagamentoAfterOpen(erp::db::DataSet& DataSet);
    void Q_FormaPagamentoNewRecord(erp::db::DataSet& DataSet);
    void Q_FormaPagamentoBeforePost(erp::db::DataSet& DataSet);
    // The settlement's instalments against its net value, read inside the save's transaction.
    void ConfereTotalParcelas();

    double idAcerto() const;
    TF_Acerto& lista() const { return m_lista; }

protected:
    void FormShow() override;

private:
    TF_Acerto& m_lista;
};

constinit inline QPointer<TF_AcertoDetalhe> F_AcertoDetalhe;
