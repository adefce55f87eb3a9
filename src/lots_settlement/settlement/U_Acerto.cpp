/*
 * Shows the settlements of one cattle purchase order and opens the detail editor on the row the
 * user picks. Abre stores the order id before the form is shown, and MainTable binds that id
 * whenever it opens. FormShow then loads the company parameters, which the instalment editor later
 * reads through this list. The editor is built once in the constructor and works on this list's
 * own MainTable, so moving the list's row changes the settlement it handles.
 */
#include "lots_settlement/settlement/U_Acerto.h"

#include <QHeaderView>

#include "lots_settlement/settlement/AcertoSql.h"
#include "lots_settlement/settlement/U_AcertoDetalhe.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

using erp::ui::connectHandler;
namespace sqla = erp::lots_settlement::sql_acerto;

TF_Acerto::TF_Acerto(QWidget* parent) : TF_EntryGrid5(parent) {
    setObjectName(QStringLiteral("F_Acerto"));
    SetCaption(QStringLiteral("Acerto"));
    resize(760, 420);

    MainTable.SetSQL(sqla::Acerto);
    // The list writes no settlement: its rows are the database's.
    UPD_MainTable.ModifySQL.SetText(QStringLiteral("/* nada a gravar */"));
    MainTable.BeforeOpen = [this](erp::db::DataSet& d) { MainTableBeforeOpen(d); };
    // The base step runs first, so a display format set by this class has the last word.
    MainTable.AfterOpen = [this](erp::db::DataSet& d) {
        TF_EntryGrid5::MainTableAfterOpen(d);
        MainTableAfterOpen(d);
    };
    Q_Parametros.DatabaseName = QStringLiteral("Data_Base");
    Q_Parametros.SetSQL(sqla::Parametros);

    DBGrid1 = new erp::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_MainTable);
    const auto coluna = [](const char* campo, const char* titulo, int largura) {
        erp::ui::GridColumn c;
        c.fieldName = QString::fromUtf8(campo);
        c.caption = QString::fromUtf8(titulo);
        c.width = largura;
        return c;
    };
    DBGrid1->setColumns({coluna("DATA", "Data", 90), coluna("CODIGO_ENTIDADE", "Pecuarista", 80),
                         coluna("PROPRIETARIO", "Nome", 240),
                         coluna("ID_PROPRIEDADE_RURAL", "Propriedade Rural", 110),
                         coluna("DESCRICAO", "Nome", 200)});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ClientLayout()->addWidget(DBGrid1);
    Grid = DBGrid1;

    B_Novo->setVisible(false);
    B_Exclui->setVisible(false);
    Novo1->setVisible(false);
    Exclui1->setVisible(false);
    connectHandler(DBGrid1, &erp::ui::DbGrid::recordDoubleClicked, this, &TF_Acerto::DBGrid1DblClick);

    // The editor is both a Qt child of this list and owned by the unique_ptr. Members are
    // destroyed before the QWidget base, so it leaves the child list first and is not deleted
    // twice.
    detalhe = std::make_unique<TF_AcertoDetalhe>(*this);
    F_AcertoDetalhe = detalhe.get();
    detalhe->AfterConstruction();
}

// Defined here because unique_ptr needs the complete TF_AcertoDetalhe to delete it, and the header
// only declares that class.
TF_Acerto::~TF_Acerto() = default;

void TF_Acerto::MainTableBeforeOpen(erp::db::DataSet&) {
    MainTable.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(FIdOrdemCompraGado);
}

void TF_Acerto::MainTableAfterOpen(erp::db::DataSet& d) {
    for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_FUNRURAL",
                          "VALOR_LIQUIDO", "VALOR_DESPESAS", "Valor Total", "VALOR_IRRF", "VALOR_CSLL"})
        if (erp::db::Field* f = d.FindField(QString::fromUtf8(c)))
            f->DisplayFormat = QStringLiteral("##,###,##0.00");
    if (erp::db::Field* f = d.FindField(QStringLiteral("ALIQUOTA_FUNRURAL")))
        f->DisplayFormat = QStringLiteral("##,###,##0.0000");
    for (const char* c : {"DATA", "DATA_ICMS"})
        if (erp::db::Field* f = d.FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral("dd/mm/yyyy");
}

void TF_Acerto::FormShow() {
    TF_EntryGrid5::FormShow();
    Q_Parametros.Close();
    // The company comes from the current row; an empty or closed list binds a null instead of
    // reading a field that has no record.
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))
        .SetValue(MainTable.Active() && !MainTable.IsEmpty()
                      ? MainTable.FieldByName(QStringLiteral("Empresa"))->Value()
                      : QVariant());
    Q_Parametros.Open();
}

void TF_Acerto::B_AlteraClick() {
    TF_EntryGrid5::B_AlteraClick();
    if (MainTable.IsEmpty()) return;
    detalhe->AlteraRegistro(MainTable);
}

void TF_Acerto::DBGrid1DblClick() {
    B_AlteraClick();
}

void TF_Acerto::Abre(QWidget* dono, double idOrdemCompraGado) {
    const std::unique_ptr<TF_Acerto> lista(new TF_Acerto(dono));
    F_Acerto = lista.get();
    // The id must be set before the form opens its query, otherwise the default 0 would be bound
    // as the order.
    lista->FIdOrdemCompraGado = idOrdemCompraGado;
    lista->AfterConstruction();
    lista->ShowModal();
}
