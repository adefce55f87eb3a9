/*
 * Shows the banks in a read-only grid and passes each new, alter or delete request to a detail
 * dialog that works on the same MainTable. The base constructor sets the statements and the grid;
 * the derived one adds the dataset handlers, creates the dialog and connects the clicks. During a
 * save, the handlers fill a new row's defaults and turn the typed account number into the stored
 * account key.
 */
#include "payment_modalities/bank_register/U_Banco.h"

#include <QHeaderView>
#include <memory>

#include "forms/ScreenKit.h"
#include "payment_modalities/bank_register/BancoSql.h"
#include "payment_modalities/bank_register/U_BancoDetalhe.h"
#include "platform/db/Query.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

using erp::ui::connectHandler;
namespace sql = erp::payment_modalities::sql;

TCF_Banco::TCF_Banco(QWidget* parent) : TF_EntryGrid5(parent) {
    setObjectName(QStringLiteral("F_Banco"));
    SetCaption(QStringLiteral("Banco"));
    resize(640, 460);

    MainTable.SetSQL(sql::Banco());
    UPD_MainTable.InsertSQL.SetText(sql::BancoInsert());
    UPD_MainTable.ModifySQL.SetText(sql::BancoUpdate());
    UPD_MainTable.DeleteSQL.SetText(sql::BancoDelete());

    DBGrid1 = erp::forms::named(new erp::ui::DbGrid(this), "DBGrid1");
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->setColumns({erp::forms::gridColumn("CODIGO_BANCO", "Código", 70, true),
                         erp::forms::gridColumn("NOME", "Nome", 320, true),
                         erp::forms::gridColumn("HOME_PAGE", "Home Page", 200, true)});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ClientLayout()->addWidget(DBGrid1);
    // The inherited Grid pointer is set to this form's grid; B_PrintClick sets it again before the
    // inherited print runs.
    Grid = DBGrid1;
    B_Filtro->hide();
}

TF_Banco::TF_Banco(QWidget* parent) : TCF_Banco(parent) {
    MainTable.AfterInsert = [this](erp::db::DataSet& d) { MainTableAfterInsert(d); };
    MainTable.BeforePost = [this](erp::db::DataSet& d) { MainTableBeforePost(d); };
    // The dialog receives the address of this form's data source, so both show the same current
    // row and the source must outlive the dialog.
    F_BancoDetalhe = new TF_BancoDetalhe(&DS_MainTable, this);
    F_BancoDetalhe->AfterConstruction();

    connectHandler(B_Novo, &QToolButton::clicked, this, &TF_Banco::B_NovoClick);
    connectHandler(DBGrid1, &erp::ui::DbGrid::recordDoubleClicked, this, [this] { B_AlteraClick(); });
    connectHandler(DBGrid1, &erp::ui::DbGrid::titleClicked, this, &TF_Banco::DBGrid1TitleClick);
}

TF_Banco::~TF_Banco() {
    // Deleted here, while the inherited DS_MainTable still exists. Left to the parent's child
    // clean-up, the dialog would go only after the members it points to.
    delete F_BancoDetalhe;
}

void TF_Banco::B_NovoClick() {
    F_BancoDetalhe->NovoRegistro(MainTable);
}

void TF_Banco::B_AlteraClick() {
    TF_EntryGrid5::B_AlteraClick();
    F_BancoDetalhe->AlteraRegistro(MainTable);
}

void TF_Banco::B_ExcluiClick() {
    TF_EntryGrid5::B_ExcluiClick();
    F_BancoDetalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_Banco::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    // Closing and reopening runs the select again, so the list is read afresh from the database.
    MainTable.Close();
    MainTable.Open();
}

void TF_Banco::B_PrintClick() {
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick();
}

void TF_Banco::DBGrid1TitleClick(const QString& FieldName) {
    CliqueTitulo(DBGrid1, FieldName);
}

void TF_Banco::MainTableAfterInsert(erp::db::DataSet& DataSet) {
    // What the insert statement writes for empty values, shown before the save: a check layout edited
    // right after the first save starts from the stored row.
    for (const QString& c : sql::ColunasGeometriaCheque())
        DataSet.FieldByName(c)->SetAsInteger(0);
    DataSet.FieldByName(QStringLiteral("QUANTIDADE_CHEQUES"))->SetAsInteger(1);
}

// NUMERO_CONTA comes from the joined account table and is not among the written columns. The
// number is therefore looked up before the post, so that the key goes out with the same write.
void TF_Banco::MainTableBeforePost(erp::db::DataSet& DataSet) {
    const QVariant numero = DataSet.FieldByName(QStringLiteral("NUMERO_CONTA"))->Value();
    if (numero.isNull()) return;
    erp::db::Query q;
    q.DatabaseName = QStringLiteral("data_base");
    q.SetSQL(sql::ContaDoNumero);
    q.ParamByName(QStringLiteral("conta")).SetValue(numero.toString());
    q.Open();
    // A number that matches no account leaves the key field as it was.
    if (!q.IsEmpty())
        DataSet.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            ->SetValue(q.FieldByName(QStringLiteral("sequencial_conta_corrente"))->Value());
}

namespace erp::payment_modalities {

void AbreCadastroBancos(QWidget* dono) {
    const std::unique_ptr<TF_Banco> cadastro(new TF_Banco(dono));
    // Set before AfterConstruction so that code run from there on can reach the form through
    // F_Banco. As a QPointer it turns null when the unique_ptr destroys the form on return.
    F_Banco = cadastro.get();
    cadastro->AfterConstruction();
    cadastro->ShowModal();
}

} // namespace erp::payment_modalities
