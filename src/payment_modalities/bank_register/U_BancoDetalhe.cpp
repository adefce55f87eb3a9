/*
 * Edits the bank row of a shared data source in place and, under it, that bank's bar-code field
 * map, kept in a cached query of its own. The base class builds the query and the controls, and
 * the derived class wires the events and holds the behaviour. Adding, changing or deleting a map
 * row and naming the slip procedure first save a pending bank change, so that the map and the
 * dialogs work from a stored bank. ReabreConfigBoleto binds the current bank code to the map query
 * and has to run again when the bank or its map has changed elsewhere.
 */
#include "payment_modalities/bank_register/U_BancoDetalhe.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "forms/EditorSupport.h"
#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "payment_modalities/bank_register/BancoSql.h"
#include "payment_modalities/bank_register/U_BancoConfigBoleto.h"
#include "payment_modalities/bank_register/U_BancoCopiaConfigBoleto.h"
#include "payment_modalities/bank_register/U_BancoDetalheCheque.h"
#include "payment_modalities/bank_register/U_BancoNomeProcedureBoleto.h"
#include "payment_modalities/field_map/MapaBoleto.h"
#include "platform/db/Session.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbText.h"

using namespace erp::forms;
using namespace erp::forms::layout;
using erp::ui::connectHandler;
namespace sql = erp::payment_modalities::sql;
namespace pm = erp::payment_modalities;

namespace {
// With Qt::TabFocus a click does not move the focus to the button. The edit being typed in
// therefore keeps it, and handlers that save call ExecutaOnExit first instead of relying on a
// focus change. Without a hint of its own the button shows its text as the hint.
QToolButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {}) {
    auto* b = named(new QToolButton(pai), nome);
    b->setText(texto);
    b->setToolTip(dica.isEmpty() ? texto : dica);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}
} // namespace

TCF_BancoDetalhe::TCF_BancoDetalhe(erp::db::DataSource* source, QWidget* parent)
    : TF_DetailGrid5(parent), m_source(source) {
    setObjectName(QStringLiteral("F_BancoDetalhe"));
    SetCaption(QStringLiteral("Banco Detalhe"));

    // The map goes through cached updates with its own insert, update and delete statements, so
    // its rows are stored apart from the bank row that the edits above it bind to.
    setUpQuery(Q_Config_Boleto, "Q_Config_Boleto", sql::ConfigBoleto, &DS_Config_Boleto);
    setUpCachedUpdates(Q_Config_Boleto, Upd_Config_Boleto, sql::ConfigBoletoInsert, sql::ConfigBoletoUpdate,
                       sql::ConfigBoletoDelete);
    // The type is declared up front because ReabreConfigBoleto can bind a null, and an empty
    // QVariant carries no type of its own.
    Q_Config_Boleto.ParamByName(QStringLiteral("CODIGO_BANCO")).DataType = erp::db::FieldType::Float;

    auto* topo = new QWidget(this);
    DBEdit1 = fieldEdit(topo, "DBEdit1", source, "CODIGO_BANCO");
    DBEdit2 = fieldEdit(topo, "DBEdit2", source, "NOME");
    DBEdit2->SetUpperCase(true);
    DBEdit3 = fieldEdit(topo, "DBEdit3", source, "HOME_PAGE");
    DBEdit4 = fieldEdit(topo, "DBEdit4", source, "NUMERO_CONTA");
    b_conta = searchButton(topo, "b_conta");
    b_conta->setToolTip(QStringLiteral("Pesquisa Número das Contas"));
    searchKey(DBEdit4, b_conta);
    // Shows the account name held in the row itself; DBEdit4Exit keeps that field in step with the
    // account number.
    DBText3 = named(new erp::ui::DbText(topo), "DBText3");
    DBText3->SetDataSource(source);
    DBText3->SetDataField(QStringLiteral("NOME_CONTA_CORRENTE"));
    DBEdit1->setMaximumWidth(80);
    DBEdit4->setMaximumWidth(140);
    // The account line fills columns 0 to 3 with label, edit, button and name. Name and web page
    // span the three columns right of their label, and the spare width goes to column 3.
    Grid{"Banco",
         DBEdit1,
         br,
         "Nome",
         Span(3, DBEdit2),
         br,
         "Página Web",
         Span(3, DBEdit3),
         br,
         "Conta Corrente Default",
         DBEdit4,
         b_conta,
         Stretched(1, DBText3)}
        .columnStretch(3, 1)
        .attachTo(topo);
    ClientLayout()->addWidget(topo);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget, "TabSheet1");
    TabSheet2 = named(new QWidget, "TabSheet2");
    DBGrid1 = named(new erp::ui::DbGrid(TabSheet1), "DBGrid1");
    // Map rows are changed through F_BancoConfigBoleto, not by typing in the grid.
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Config_Boleto);
    DBGrid1->setColumns(
        {gridColumn("ORDEM", "Ordem", 50, true), gridColumn("DESCRICAO", "Descrição", 220, true),
         gridColumn("NOME_CAMPO", "Campo", 180, true), gridColumn("POSICAO", "Posição", 60, true),
         gridColumn("TAMANHO", "Tamanho", 60, true), gridColumn("TIPO", "Tipo", 40, true)});
    SpeedButton2 = botao(TabSheet1, "SpeedButton2", QStringLiteral("&Adiciona"),
                         QStringLiteral("Adiciona Pagamento Eletrônico"));
    SpeedButton3 = botao(TabSheet1, "SpeedButton3", QStringLiteral("&Modifica"),
                         QStringLiteral("Modifica Pagamento Eletrônico"));
    SpeedButton4 = botao(TabSheet1, "SpeedButton4", QStringLiteral("&Exclui"),
                         QStringLiteral("Exclui Pagamento Eletrônico"));
    SpeedButton6 = botao(TabSheet1, "SpeedButton6", QStringLiteral("Cópi&a"), QStringLiteral("Cópia"));
    Column{Row{SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton6, stretch}, Stretched(1, DBGrid1)}
        .attachTo(TabSheet1);
    B_Cheque = botao(TabSheet2, "B_Cheque", QStringLiteral("C&heque"));
    B_Boleto = botao(TabSheet2, "B_Boleto", QStringLiteral("&Boleto"));
    for (QToolButton* b : {B_Cheque, B_Boleto})
        b->setMinimumSize(110, 40);
    Column{Row{B_Cheque, B_Boleto, stretch}, stretch}.attachTo(TabSheet2);
    PageControl1->addTab(TabSheet1, QStringLiteral("Pagamento Eletrônico"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Modelos"));
    ClientLayout()->addWidget(PageControl1, 1);

    FirstTabField = DBEdit1;
    resize(720, 480);
}

TF_BancoDetalhe::TF_BancoDetalhe(erp::db::DataSource* source, QWidget* parent)
    : TCF_BancoDetalhe(source, parent) {
    // Hooked on the query rather than on the add button, so that an insert gets its key values
    // however it was started.
    Q_Config_Boleto.AfterInsert = [this](erp::db::DataSet& d) { Q_Config_BoletoAfterInsert(d); };
    // One editor serves the whole life of the detail and shares its map data source.
    // AfterConstruction is called separately, once the constructor has finished, as for the
    // dialogs opened below.
    F_BancoConfigBoleto = new TF_BancoConfigBoleto(this, &DS_Config_Boleto);
    F_BancoConfigBoleto->AfterConstruction();

    SetOnExit(DBEdit4, [this](QObject*) { DBEdit4Exit(); });
    connectHandler(b_conta, &QToolButton::clicked, this, &TF_BancoDetalhe::b_contaClick);
    connectHandler(B_Cheque, &QToolButton::clicked, this, &TF_BancoDetalhe::B_GravaClick);
    connectHandler(B_Boleto, &QToolButton::clicked, this, &TF_BancoDetalhe::B_BoletoClick);
    connectHandler(SpeedButton2, &QToolButton::clicked, this, &TF_BancoDetalhe::SpeedButton2Click);
    connectHandler(SpeedButton3, &QToolButton::clicked, this, &TF_BancoDetalhe::SpeedButton3Click);
    connectHandler(SpeedButton4, &QToolButton::clicked, this, &TF_BancoDetalhe::SpeedButton4Click);
    connectHandler(SpeedButton6, &QToolButton::clicked, this, &TF_BancoDetalhe::SpeedButton6Click);
    // A double click on a map row takes the same path as the change button, including the save of
    // a pending bank change. The inherited menu actions below share the button handlers in the
    // same way.
    connectHandler(DBGrid1, &erp::ui::DbGrid::recordDoubleClicked, this, &TF_BancoDetalhe::SpeedButton3Click);
    connectHandler(Adiciona1, &QAction::triggered, this, &TF_BancoDetalhe::SpeedButton2Click);
    connectHandler(Modifica1, &QAction::triggered, this, &TF_BancoDetalhe::SpeedButton3Click);
    connectHandler(Exclui1, &QAction::triggered, this, &TF_BancoDetalhe::SpeedButton4Click);
}

// The editor works on DS_Config_Boleto, a member of the base class. Deleting it here ends it while
// that source and its query still exist; cleanup by the parent widget would come after both are
// gone.
TF_BancoDetalhe::~TF_BancoDetalhe() {
    delete F_BancoConfigBoleto;
}

// Each showing reads the map again, since the current bank may differ from the last time, and
// returns to the first tab.
void TF_BancoDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    ReabreConfigBoleto();
    PageControl1->setCurrentWidget(TabSheet1);
}

// Closes first, because the new parameter value takes effect on the next Open. Without a MainTable
// the parameter is set to null.
void TF_BancoDetalhe::ReabreConfigBoleto() {
    Q_Config_Boleto.Close();
    // The bank as it is now: a bank saved for its first map row finds that row again.
    Q_Config_Boleto.ParamByName(QStringLiteral("CODIGO_BANCO"))
        .SetValue(MainTable ? MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value() : QVariant());
    Q_Config_Boleto.Open();
}

void TF_BancoDetalhe::b_contaClick() {
    DBEdit4->setFocus();
    if (!F_PesquisaGlobal5) return;
    // A blank bank code is bound as null, not as an empty text.
    const QVariant banco =
        DBEdit1->text().trimmed().isEmpty() ? QVariant() : QVariant(DBEdit1->text().trimmed());
    const QVariant conta = F_PesquisaGlobal5->Open(sql::PesquisaContas, 2, 1, 1, pgWordSearch,
                                                   {{QStringLiteral("CODIGO_BANCO"), banco}});
    // A null means that no account was chosen, and the row is left as it was, not even put in
    // edit.
    if (conta.isNull()) return;
    MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("NUMERO_CONTA"))->SetValue(conta);
    // Setting the field from code fires no exit event, so the name look-up is called directly.
    DBEdit4Exit();
}

// Copies the account's name into the bank row. A cleared number gives a null name without a
// look-up, so the name of the former account does not stay behind.
void TF_BancoDetalhe::DBEdit4Exit() {
    if (!MainTable) return;
    const QVariant numero = MainTable->FieldByName(QStringLiteral("NUMERO_CONTA"))->Value();
    const QVariant nome =
        numero.isNull() ? QVariant()
                        : BuscaValorCampo(QStringLiteral("TORQA_FIN.CONTA_CORRENTE"), QStringLiteral("NOME"),
                                          QStringLiteral("NUMERO_CONTA"), {}, numero.toString());
    // Passing through the field without a change must not put the row in edit, or the bank would
    // seem to have a pending change to save.
    if (MainTable->FieldByName(QStringLiteral("NOME_CONTA_CORRENTE"))->Value() == nome) return;
    if (!editando(*MainTable)) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("NOME_CONTA_CORRENTE"))->SetValue(nome);
}

// Saves the bank, opens the check layout over the same row and then closes the detail.
// ExecutaOnExit comes before Grava so that the exit work of the current control is part of what is
// saved.
void TF_BancoDetalhe::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    {
        // The inner block destroys the dialog before the state of the row is tested. Its FormClose
        // has by then written the last typed values into the row.
        const std::unique_ptr<TF_BancoDetalheCheque> cheque(new TF_BancoDetalheCheque(m_source, this));
        cheque->AfterConstruction();
        cheque->ShowModal();
    }
    // Positions typed in the check layout after the save are saved too; a refused save keeps the detail
    // open with them.
    if (editando(*MainTable)) Grava();
    Close();
}

// Does nothing when the bank is not in edit, so callers can call it freely. After the save the row
// goes back into edit, and the user can go on typing in the bank fields.
void TF_BancoDetalhe::gravaBancoPendente() {
    if (!editando(*MainTable)) return;
    ExecutaOnExit();
    Grava();
    MainTable->Edit();
}

// The dialog edits and posts this same bank row, so changes made here earlier are saved before it
// opens.
void TF_BancoDetalhe::B_BoletoClick() {
    gravaBancoPendente();
    const std::unique_ptr<TF_BancoNomeProcedureBoleto> dialogo(
        new TF_BancoNomeProcedureBoleto(m_source, this));
    dialogo->AfterConstruction();
    dialogo->ShowModal();
}

// The bank is saved first because a new map row takes its CODIGO_BANCO from the bank row.
void TF_BancoDetalhe::SpeedButton2Click() {
    gravaBancoPendente();
    F_BancoConfigBoleto->NovoRegistro(Q_Config_Boleto);
}

void TF_BancoDetalhe::SpeedButton3Click() {
    gravaBancoPendente();
    // Tested after the save, so a pending bank change is stored even when the map has no row to
    // change.
    if (Q_Config_Boleto.IsEmpty()) return;
    F_BancoConfigBoleto->AlteraRegistro(Q_Config_Boleto);
}

void TF_BancoDetalhe::SpeedButton4Click() {
    gravaBancoPendente();
    if (Q_Config_Boleto.IsEmpty()) return;
    F_BancoConfigBoleto->ExcluiRegistro(Q_Config_Boleto, true, 0);
}

// The dialog receives the code and name as values, with the current bank as the source of the
// copy. The map is read again after the dialog closes, whether or not a copy was made.
void TF_BancoDetalhe::SpeedButton6Click() {
    const int banco = MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsInteger();
    TF_BancoCopiaConfigBoleto copia(this, banco, MainTable->FieldByName(QStringLiteral("NOME"))->AsString());
    copia.AfterConstruction();
    copia.ShowModal();
    ReabreConfigBoleto();
}

// Fills in the sequence number, type, bank and order of a fresh map row before the editor's user
// sees to the rest. The values come from NovaLinhaDoMapa for the bank now in MainTable, read
// through the default session.
void TF_BancoDetalhe::Q_Config_BoletoAfterInsert(erp::db::DataSet& DataSet) {
    const pm::NovaLinhaMapa n =
        pm::NovaLinhaDoMapa(*erp::db::Session::defaultSession(),
                            MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsInteger());
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))->SetValue(n.sequencial);
    DataSet.FieldByName(QStringLiteral("TIPO"))->SetAsInteger(n.tipo);
    DataSet.FieldByName(QStringLiteral("CODIGO_BANCO"))->SetAsInteger(n.banco);
    DataSet.FieldByName(QStringLiteral("ORDEM"))->SetAsInteger(n.ordem);
}
