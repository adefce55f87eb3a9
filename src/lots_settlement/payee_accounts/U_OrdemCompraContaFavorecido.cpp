/*
 * Edits one payee account of an order directly in the page's dataset, so each keystroke accepted
 * by a control lands in the row the page inserted. The bank search fills the bank alone, the
 * account search fills the whole row from an existing account, and the person type decides label
 * and mask of the document. Saving validates, then posts and applies the row in one transaction,
 * during which the page's before-post handler uses this dialog's supplier dataset and person type.
 * Closing by any route cancels a row that is still unposted.
 */
#include "lots_settlement/payee_accounts/U_OrdemCompraContaFavorecido.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/EnterKeyRules.h"
#include "forms/FormParts.h"
#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/advances/AdiantamentoRegras.h"
#include "lots_settlement/advances/AdiantamentoSql.h"
#include "lots_settlement/advances/PaginaAdiantamentos.h"
#include "lots_settlement/payee_accounts/ContaFavorecidoSql.h"
#include "lots_settlement/payee_accounts/PaginaContasBancarias.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"

using namespace erp::forms;
using namespace erp::forms::layout;
using namespace erp::lots_settlement;
using erp::db::DataSetState;
using erp::purchase_orders::consulta;
using erp::ui::connectHandler;

// The dialog keeps a reference to the page and binds its controls to the page's data source, so
// the page has to outlive it.
TF_OrdemCompraContaFavorecido::TF_OrdemCompraContaFavorecido(PaginaContasBancarias& pagina, QWidget* parent)
    : erp::ui::TForm(parent), m_pagina(pagina) {
    setObjectName(QStringLiteral("F_OrdemCompraContaFavorecido"));
    SetCaption(QStringLiteral("Contas Bancárias do Favorecido"));
    SetKeyPreview(true);
    erp::db::DataSource* s = &pagina.DS_AcertoContasBancarias;
    QVBoxLayout* corpo = addPlainBar(this, ToolBar1, kBarButtonSize.height());
    B_Grava = addBarButton(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                           QStringLiteral("Gravar e fechar a tela"));
    B_Sair = addBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                          QStringLiteral("Fechar a janela"));
    auto* p = new QWidget(this);
    corpo->addWidget(p);
    auto* grupo = groupBox(p, "GroupBox1", QStringLiteral(" Favorecido "));
    DBEdit2 = fieldEdit(grupo, "DBEdit2", s, "FAVORECIDO");
    DBEdit2->SetUpperCase(true);
    SpeedButton3 = searchButton(grupo, "SpeedButton3");
    SpeedButton3->setToolTip(QStringLiteral("Pesquisa Bancos"));
    DBEdit3 = fieldEdit(p, "DBEdit3", s, "CODIGO_BANCO");
    DBEdit3->SetUpperCase(true);
    SpeedButton12 = searchButton(p, "SpeedButton12");
    SpeedButton12->setToolTip(QStringLiteral("Pesquisa Bancos"));
    DBEditDescricao = shownName(p, "DBEditDescricao", s, "DESCRICAO");
    DBEdit4 = fieldEdit(p, "DBEdit4", s, "AGENCIA");
    DBEdit8 = fieldEdit(p, "DBEdit8", s, "DIGITO_AGENCIA");
    DBEdit5 = fieldEdit(p, "DBEdit5", s, "CONTA");
    DBEdit9 = fieldEdit(p, "DBEdit9", s, "DIGITO_CONTA");
    for (erp::ui::DbEdit* e : {DBEdit8, DBEdit9})
        e->setMaximumWidth(40);
    // The first list holds the captions and the second the stored values: choosing "Conta
    // Poupança" writes 2 to TIPO_CONTA.
    DBRadioGroup1 = fieldRadioGroup(p, "DBRadioGroup1", "Tipo", s, "TIPO_CONTA",
                                    {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")},
                                    {QStringLiteral("1"), QStringLiteral("2")});
    DBRadioGroup1->SetColumns(2);
    rdgTipoFavorecido =
        fieldRadioGroup(p, "rdgTipoFavorecido", "Tipo Favorecido", s, "TIPO_PESSOA_FAVORECIDO",
                        {QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")},
                        {QStringLiteral("J"), QStringLiteral("F")});
    rdgTipoFavorecido->SetColumns(2);
    lblCnpjCpf = named(label(p, "CNPJ/CPF"), "lblCnpjCpf");
    edtCnpjCpf = fieldEdit(p, "edtCnpjCpf", s, "CNPJ_CPF_FAVORECIDO");
    edtCnpjCpf->SetUpperCase(true);
    Row{"Nome", Stretched(1, DBEdit2), SpeedButton3}.attachTo(grupo);
    Grid{Span(4, grupo),
         br,
         "Banco",
         Span(3, searchLine(DBEdit3, SpeedButton12, DBEditDescricao)),
         br,
         "Agência",
         Row{DBEdit4, "Dígito", DBEdit8},
         "Conta",
         Row{DBEdit5, "Dígito", DBEdit9},
         br,
         Span(2, DBRadioGroup1),
         Span(2, rdgTipoFavorecido),
         br,
         lblCnpjCpf,
         Span(3, edtCnpjCpf)}
        .columnStretch(1, 1)
        .columnStretch(3, 1)
        .attachTo(p);
    setUpQuery(Q_Fornecedor, "Q_Fornecedor", sql_conta::FornecedorConta);
    // The insert and delete statements are bare SQL comments because the supplier row is only ever
    // edited: the page's before-post handler skips it when the owner has none.
    setUpCachedUpdates(Q_Fornecedor, UPD_Fornecedor, QStringLiteral("/* */"),
                       sql_conta::FornecedorContaModifica, QStringLiteral("/* */"));
    setUpQuery(Q_Aux, "Q_Aux", sql_adiantamento::Mascara);

    connectHandler(B_Grava, &QToolButton::clicked, this, &TF_OrdemCompraContaFavorecido::B_GravaClick);
    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_OrdemCompraContaFavorecido::B_SairClick);
    connectHandler(SpeedButton3, &QToolButton::clicked, this,
                   &TF_OrdemCompraContaFavorecido::SpeedButton3Click);
    connectHandler(SpeedButton12, &QToolButton::clicked, this,
                   &TF_OrdemCompraContaFavorecido::SpeedButton12Click);
    connectHandler(rdgTipoFavorecido, &erp::ui::DbRadioGroup::itemIndexChanged, this,
                   &TF_OrdemCompraContaFavorecido::rdgTipoFavorecidoClick);
    DBEdit3->installEventFilter(this);
    m_primeiro = DBEdit2;
    resize(560, 330);
}

// Returns the page's live dataset, not a copy, so a value set here is what the before-post handler
// checks and stores.
erp::db::Query& TF_OrdemCompraContaFavorecido::linha() const {
    return m_pagina.Q_AcertoContasBancarias;
}

void TF_OrdemCompraContaFavorecido::FormShow() {
    if (m_primeiro && m_primeiro->isEnabled()) m_primeiro->setFocus();
    OrganizaBotoesBarra(ToolBar1);
    // Called here because the radio group's handler ignores changes made before the dialog is
    // visible, such as the loading of the row.
    AtualizaMascaraCpfCnpj();
}

void TF_OrdemCompraContaFavorecido::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    // F3 opens the bank search only from the bank code field. Setting the key to 0 marks it as
    // used, and the return keeps it from the base form.
    if (key == Qt::Key_F3 && focusWidget() == DBEdit3) {
        key = 0;
        SpeedButton12->click();
        return;
    }
    // The Enter rules run before the base form's own key handling.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) handleEnterKey(this, EnterBase::SingleForm5, key);
    erp::ui::TForm::FormKeyDown(key, shift);
}

// Covers closing by the window frame as well as by the buttons. After a successful save the row is
// back in Browse and there is nothing to cancel.
void TF_OrdemCompraContaFavorecido::FormClose(erp::ui::TCloseAction& Action) {
    cancelaLinha();
    erp::ui::TForm::FormClose(Action);
}

// The state check makes repeated calls harmless, as happens when B_SairClick cancels and its Close
// then comes through FormClose.
void TF_OrdemCompraContaFavorecido::cancelaLinha() {
    if (linha().State() == DataSetState::Insert || linha().State() == DataSetState::Edit) linha().Cancel();
}

void TF_OrdemCompraContaFavorecido::B_SairClick() {
    cancelaLinha();
    Close();
}

// Refreshes the bank name shown beside the code. An empty or zero code gives the message and
// leaves the old name; a code that is not found sets the name to Null without a message, and the
// refusal comes later, when the row is posted. The row must already be in Insert or Edit for the
// assignment to work.
void TF_OrdemCompraContaFavorecido::DBEdit3Exit() {
    erp::db::Field* banco = linha().FieldByName(QStringLiteral("CODIGO_BANCO"));
    if (banco->IsNull() || banco->AsFloat() == 0) {
        erp::ui::dialogs().MessageDlg(QStringLiteral("Este Banco não existe!"), erp::ui::MsgDlgType::Error,
                                      erp::ui::MsgDlgButtons::Ok);
        return;
    }
    auto q = consulta(sql_adiantamento::NomeBanco);
    q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetValue(banco->Value());
    q->Open();
    linha()
        .FieldByName(QStringLiteral("DESCRICAO"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("NOME"))->Value());
}

void TF_OrdemCompraContaFavorecido::SpeedButton12Click() {
    DBEdit3->setFocus();
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(sql_adiantamento::PesquisaBanco, 1, 2, 3, pgWordSearch);
    // Nothing was chosen, so the row keeps its bank.
    if (escolhido.isNull()) return;
    // Only a browsing row needs Edit; a newly inserted one already accepts values.
    if (linha().State() == DataSetState::Browse) linha().Edit();
    linha().FieldByName(QStringLiteral("CODIGO_BANCO"))->SetValue(escolhido);
    // Setting the field from code is not the user leaving the edit, so the name lookup is called
    // explicitly.
    DBEdit3Exit();
}

void TF_OrdemCompraContaFavorecido::rdgTipoFavorecidoClick() {
    if (isVisible()) AtualizaMascaraCpfCnpj();
}

// Looks up the mask for the chosen person type and puts it on the document field of the row.
void TF_OrdemCompraContaFavorecido::AtualizaMascaraCpfCnpj() {
    const QString tipo = rdgTipoFavorecido->Value();
    // With no type chosen, the label and mask stay as they were.
    if (tipo != QLatin1String("J") && tipo != QLatin1String("F")) return;
    lblCnpjCpf->setText(tipo == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    Q_Aux.Close();
    Q_Aux.ParamByName(QStringLiteral("TIPO_ENTIDADE")).SetAsString(tipo);
    Q_Aux.Open();
    erp::db::Field* f = linha().FieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO"));
    // A type without a stored mask gets an empty one, so the previous type's mask does not linger.
    f->EditMask = Q_Aux.IsEmpty() ? QString() : Q_Aux.FieldByName(QStringLiteral("MASCARA"))->AsString();
    // The edit rereads its field so that the text already on screen takes the new mask.
    edtCnpjCpf->readFromField(f);
}

// The first argument is a switch, not a key: 0 looks the entity up by CODIGO_ENTIDADE, any other
// value by ID_ENTIDADE. The second argument is the value searched for, under the same parameter
// name in both cases. An entity without a mask gives an empty string.
QString TF_OrdemCompraContaFavorecido::RetornaMascaraCpfCnpj(double id, double valor) {
    QString texto = sql_adiantamento::MascaraPorId;
    // The replacement depends on the exact text of the condition in MascaraPorId. If its spacing
    // or alias changes there, nothing is replaced and a call with 0 keeps searching by ID.
    if (id == 0)
        texto.replace(QStringLiteral("E.ID_ENTIDADE = :CODIGO_ENTIDADE"),
                      QStringLiteral("E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    auto q = consulta(texto);
    q->ParamByName(QStringLiteral("CODIGO_ENTIDADE")).SetAsFloat(valor);
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("MASCARA"))->AsString();
}

void TF_OrdemCompraContaFavorecido::SpeedButton3Click() {
    const double dono = m_pagina.proprietario();
    // The same values serve the search and the second reading below, so both run over the accounts
    // of the same owner.
    const std::vector<std::pair<QString, QVariant>> valores{{QStringLiteral("ID_ENTIDADE"), dono},
                                                            {QStringLiteral("ID_ENTIDADE_FORNECEDOR"), dono}};
    // The row chosen is known by its own key (hidden ROWID), never by its place in a second reading.
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(sql_conta::ContasAcerto, 14, 2, 1, pgWordSearch, valores);
    if (escolhido.isNull()) return;
    // Declared after the cancelled case, so giving up the search leaves the mask alone. From here
    // on it is refreshed on every exit, once the person type has been copied.
    struct Fim {
        TF_OrdemCompraContaFavorecido& f;
        ~Fim() { f.AtualizaMascaraCpfCnpj(); }
    } fim{*this};
    // Wrapping the search statement lets the filter name its "ROWID" output column and read back
    // exactly the row chosen.
    auto q = consulta(QStringLiteral("SELECT * FROM (") + sql_conta::ContasAcerto +
                      QStringLiteral(") T WHERE \"ROWID\" = :ESCOLHIDO"));
    for (const auto& [nome, valor] : valores)
        q->ParamByName(nome).SetValue(valor);
    q->ParamByName(QStringLiteral("ESCOLHIDO")).SetValue(escolhido);
    q->Open();
    // The account may have gone since the list was shown; the row is then left untouched.
    if (q->IsEmpty()) return;
    erp::db::Query& l = linha();
    if (l.State() == DataSetState::Browse) l.Edit();
    auto de = [&q](const char* n) { return q->FieldByName(QString::fromUtf8(n))->Value(); };
    l.FieldByName(QStringLiteral("FAVORECIDO"))->SetValue(de("Favorecido"));
    l.FieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO"))->SetValue(de("CNPJ/CPF"));
    l.FieldByName(QStringLiteral("CODIGO_BANCO"))->SetValue(de("Banco"));
    // This link is provisional. On saving, the before-post handler looks the account up again by
    // bank, number and branch, so changing the number after choosing an account links the row to
    // the account that matches, or to a new one.
    l.FieldByName(QStringLiteral("id_conta_corrente_entidade"))->SetValue(de("ID Conta Corrente"));
    // Has to follow the bank code above, because it reads that field to find the name.
    DBEdit3Exit();
    l.FieldByName(QStringLiteral("agencia"))->SetValue(de("Agência"));
    l.FieldByName(QStringLiteral("digito_agencia"))->SetValue(de("Dígito Agência"));
    l.FieldByName(QStringLiteral("conta"))->SetValue(de("Conta"));
    l.FieldByName(QStringLiteral("digito_conta"))->SetValue(de("Dígito Conta"));
    l.FieldByName(QStringLiteral("tipo_conta"))->SetValue(de("Tipo Conta"));
    // This mask by entity remains only if the person type is neither J nor F; otherwise the
    // refresh on leaving replaces it with the mask of the type.
    l.FieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO"))->EditMask =
        RetornaMascaraCpfCnpj(1, q->FieldByName(QStringLiteral("Código Favorecido"))->AsFloat());
    l.FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->SetValue(de("Tipo Pessoa"));
}

void TF_OrdemCompraContaFavorecido::B_GravaClick() {
    erp::db::Query& l = linha();
    // The edit being left writes its text first.
    if (QWidget* w = focusWidget()) w->clearFocus();
    // Runs before the transaction, so a refusal has nothing to undo: the dialog stays open with
    // the row still being edited and the focus on the bank.
    if (!ValidaContaFavorecido(m_pagina.proprietario(),
                               l.FieldByName(QStringLiteral("CODIGO_BANCO"))->Value(),
                               l.FieldByName(QStringLiteral("AGENCIA"))->AsString(),
                               l.FieldByName(QStringLiteral("CONTA"))->AsString(), 0, QString(), QString())) {
        erp::ui::dialogs().MessageDlg(kContaInativa, erp::ui::MsgDlgType::Warning, erp::ui::MsgDlgButtons::Ok,
                                      QStringLiteral("Atenção"));
        if (DBEdit3->isEnabled() && DBEdit3->isVisible()) DBEdit3->setFocus();
        return;
    }
    // A row that is not being inserted or edited has nothing to store, and the dialog simply
    // closes.
    if (l.State() == DataSetState::Insert || l.State() == DataSetState::Edit) {
        // Row, registry and supplier record in one transaction: a refusal or a database error leaves nothing
        // half-written and the row in the dialog for correction (the error is shown by the error form).
        erp::db::Database& banco = *l.database();
        // A transaction already open belongs to the caller: the save joins it and leaves its
        // commit or rollback to that caller. Otherwise it starts one here and ends it here.
        const bool propria = !banco.InTransaction();
        if (propria) banco.StartTransaction();
        try {
            // Post runs the before-post handler, which writes the registry and the supplier
            // record, and leaves the link row in the cache. ApplyUpdates then writes the link, by
            // which time the account it points to exists.
            l.Post();
            l.ApplyUpdates();
            if (propria) banco.Commit();
        } catch (...) {
            // The state is asked again because a failed commit may already have ended the
            // transaction.
            if (propria && banco.InTransaction()) banco.Rollback();
            // Posted but not written: back to editing, so that saving again runs the whole post again.
            if (l.State() == DataSetState::Browse && l.UpdatesPending()) l.Edit();
            // Passing the error on also skips the Close below, so the dialog stays open with what
            // was typed.
            throw;
        }
        // Done only after the commit. Cleared earlier, the row would no longer count as pending if
        // the commit failed, and the catch would not put it back into editing.
        l.CommitUpdates();
    }
    Close();
}
