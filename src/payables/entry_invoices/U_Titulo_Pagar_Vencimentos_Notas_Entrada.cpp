/*
 * Lists the titles of one entry invoice in a read-only grid. The constructor wires the query, its
 * events and the grid without touching the database; the caller then sets
 * pb_Sequencial_Nota_Entrada and shows the form. FormShow opens the query, the event before
 * opening copies the key into the parameter, and the event after opening formats the amounts. A
 * key set later takes effect at the next opening.
 */
#include "payables/entry_invoices/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include <QVBoxLayout>

#include "forms/ScreenKit.h"
#include "payables/entry_invoices/NotasEntradaSql.h"
#include "platform/ui/controls/DbGrid.h"

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    SetCaption(QStringLiteral("Vencimentos da Nota de Entrada"));
    resize(860, 360);
    erp::forms::setUpQuery(Q_VencimentosNotaEntrada, "Q_VencimentosNotaEntrada",
                           QString::fromUtf8(erp::payables::sql::VencimentosNotaEntrada));
    // Key and formats hang on the query's events, so they are applied at any opening, not just the
    // one in FormShow.
    Q_VencimentosNotaEntrada.BeforeOpen = [this](erp::db::DataSet&) { Q_VencimentosNotaEntradaBeforeOpen(); };
    Q_VencimentosNotaEntrada.AfterOpen = [this](erp::db::DataSet&) { Q_VencimentosNotaEntradaAfterOpen(); };
    // setUpQuery got no data source here, so the link between query and grid is made by hand.
    DS_VencimentosNotaEntrada.SetDataSet(&Q_VencimentosNotaEntrada);
    // Owned by the form through its Qt parent, so the form needs no code to delete it.
    DBGrid1 = erp::forms::named(new erp::ui::DbGrid(this), "DBGrid1");
    DBGrid1->setDataSource(&DS_VencimentosNotaEntrada);
    std::vector<erp::ui::GridColumn> colunas;
    for (const auto& [campo, titulo] :
         std::initializer_list<std::pair<const char*, const char*>>{{"ORIGEM", "Origem"},
                                                                    {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                                                                    {"CODIGO_ESPECIE", "Espécie"},
                                                                    {"NUMERO_TITULO", "Número Título"},
                                                                    {"DATA_EMISSAO", "Emissão"},
                                                                    {"DATA_VENCIMENTO", "Vencimento"},
                                                                    {"VALOR", "Valor"},
                                                                    {"VALOR_ABERTO", "Aberto"},
                                                                    {"VALOR_LIQUIDADO", "Liquidado"}}) {
        erp::ui::GridColumn c;
        c.fieldName = QString::fromLatin1(campo);
        c.caption = QString::fromUtf8(titulo);
        c.readOnly = true;
        colunas.push_back(c);
    }
    DBGrid1->setColumns(std::move(colunas));
    ClientLayout()->addWidget(DBGrid1, 1);
}

// The base class runs first. Closing before opening makes a second showing read the invoice again
// instead of keeping old rows.
void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow() {
    TF_Single_Form5::FormShow();
    Q_VencimentosNotaEntrada.Close();
    Q_VencimentosNotaEntrada.Open();
}

// Still 0 if the caller set no key, and the query then runs with 0.
void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaBeforeOpen() {
    Q_VencimentosNotaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        .SetValue(pb_Sequencial_Nota_Entrada);
}

// Needs the open result, because the three fields are looked up by name and must be among its
// columns.
void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaAfterOpen() {
    for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
        Q_VencimentosNotaEntrada.FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral(",0.00");
}
