/*
 * Builds and runs the editor of one title occurrence, plus a small read-only viewer for a remark.
 * LigaOcorrencias creates the controls and ties them to the page's Q_HistoricoOcorrencia, the
 * record that the handlers write to. A type code arrives by typing or through the search, and both
 * paths end in DBEdit1Exit, which checks the user's permission and sets up the complement edit for
 * that type. Each change in that edit is then copied to COMPLEMENTO by AdrockMaskEdit1Change.
 */
#include "payables/occurrences/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/EditorSupport.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal.h"
#include "frame/U_Funcoes.h"
#include "payables/detail/ConsultasTitulo.h"
#include "payables/occurrences/OcorrenciaRegras.h"
#include "payables/occurrences/PaginaOcorrencias.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbText.h"

using erp::forms::named;
using namespace erp::payables;

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget* parent)
    : TF_DetailGrid2(parent) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    SetCaption(QStringLiteral("Detalhes Ocorrências"));
    resize(600, 360);
}

// Both values go into a single arg call, which replaces them in one pass, so a "%2" inside the
// user name would stay as plain text.
QString TF_Titulo_Pagar_Detalhe_Ocorrencia::semPermissao(const QString& descricao) {
    return QStringLiteral(
               "Operação não permitida! Usuário: \"%1\", não tem permissão na oocorrencia a pagar: \"%2\". "
               " Por favor, verifique!")
        .arg(RetornaUsuarioBanco(), descricao);
}

// Must run before the form is shown or a handler fires: the control pointers have no value until
// they are assigned here, and the handlers reach the record through m_ocorrencias.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::LigaOcorrencias(PaginaOcorrencias* ocorrencias) {
    m_ocorrencias = ocorrencias;
    erp::db::DataSource* ds = &ocorrencias->DS_HistoricoOcorrencia;
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    AdrockDBDateTimeEdit1 = named(new erp::ui::DbDateEdit(corpo), "AdrockDBDateTimeEdit1");
    AdrockDBDateTimeEdit1->SetDataSource(ds);
    AdrockDBDateTimeEdit1->SetDataField(QStringLiteral("DATA"));
    g->addWidget(erp::forms::label(corpo, "Data"), 0, 0);
    g->addWidget(AdrockDBDateTimeEdit1, 0, 1);
    DBEdit1 = erp::forms::fieldEdit(corpo, "DBEdit1", ds, "ID_OCORRENCIA_PAGAR");
    b_ocorrencia = erp::forms::searchButton(corpo, "b_ocorrencia");
    DBText3 = named(new erp::ui::DbText(corpo), "DBText3");
    DBText3->SetDataSource(ds);
    DBText3->SetDataField(QStringLiteral("DESCRICAO_OCORRENCIA"));
    g->addWidget(erp::forms::label(corpo, "Ocorrência"), 1, 0);
    g->addWidget(DBEdit1, 1, 1);
    g->addWidget(b_ocorrencia, 1, 2);
    g->addWidget(DBText3, 1, 3);
    // Unlike its neighbours this edit is not bound to the data source, because its mask and
    // content depend on the type. AdrockMaskEdit1Change carries the text to the record.
    AdrockMaskEdit1 = named(new QLineEdit(corpo), "AdrockMaskEdit1");
    g->addWidget(erp::forms::label(corpo, "Complemento"), 2, 0);
    g->addWidget(AdrockMaskEdit1, 2, 1, 1, 3);
    DBMemo1 = erp::forms::fieldMemo(corpo, "DBMemo1", ds, "OBSERVACAO");
    // Limits the remark to 1024 characters while typing.
    DBMemo1->SetMaxLength(1024);
    g->addWidget(erp::forms::label(corpo, "Observação"), 3, 0);
    g->addWidget(DBMemo1, 3, 1, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    ClientLayout()->addWidget(corpo, 1);
    SetOnExit(DBEdit1, [this](QObject*) { DBEdit1Exit(); });
    erp::ui::connectHandler(b_ocorrencia, &QToolButton::clicked, this, [this] { b_ocorrenciaClick(); });
    erp::forms::searchKey(DBEdit1, b_ocorrencia);
    QObject::connect(AdrockMaskEdit1, &QLineEdit::textChanged, this, [this] { AdrockMaskEdit1Change(); });
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormCreate() {
    TF_DetailGrid2::FormCreate();
    // The null receiver and method remove all connections of this signal, including those made by
    // the base FormCreate just above. Without this, one click would run the old handler as well as
    // B_NovoClickOcorrencia.
    QObject::disconnect(B_Novo, &QToolButton::clicked, nullptr, nullptr);
    erp::ui::connectHandler(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClickOcorrencia(); });
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow() {
    FirstTabField = AdrockDBDateTimeEdit1;
    TF_DetailGrid2::FormShow();
    AdrockDBDateTimeEdit1->SetDate(RetornaDataHoraServidor().date());
    // The date shows the server's day and cannot be changed by the user, which is why the focus
    // goes to the type code at the end.
    AdrockDBDateTimeEdit1->setEnabled(false);
    AdrockMaskEdit1->setInputMask(QString());
    AdrockMaskEdit1->clear();
    // The mask and text were just cleared, so the applied type is forgotten too. Otherwise,
    // reopening on the same code as last time would skip the rule and leave the complement without
    // its mask.
    m_tipoAplicado = QVariant();
    DBEdit1->setFocus();
}

// Lists just the types for which the permission function returns 1. A cancelled search leaves the
// record as it was.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick() {
    DBEdit1->setFocus();
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(QStringLiteral(
        "SELECT descricao \"Descrição\", id_ocorrencia_pagar \"Código\" FROM TORQA_FIN.ocorrencia_pagar"
        " WHERE TORQA_FIN.pkg_ocorrencia_pagar.permissao_usuario(id_ocorrencia_pagar) = 1"));
    // Points at the second column of the statement, the code, which is what gets stored below.
    // Reordering the columns means changing this number.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (!codigo.isValid() || codigo.isNull()) return;
    erp::db::Query& q = m_ocorrencias->Q_HistoricoOcorrencia;
    // A field can be written only while the query is being edited, and DBEdit1Exit returns at once
    // otherwise.
    if (!erp::forms::editando(q)) q.Edit();
    q.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->SetValue(codigo);
    // Setting the field from code does not make the edit lose focus, so the rule and the
    // description are applied by a direct call.
    DBEdit1Exit();
}

// Applies the rule of the typed type. It does so only when the code differs from m_tipoAplicado:
// with 7 applied, leaving the field again on 7 keeps the complement already typed, while changing
// to 8 sets it up anew. An unknown code leaves the complement alone and clears the description.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit() {
    erp::db::Query& q = m_ocorrencias->Q_HistoricoOcorrencia;
    if (!erp::forms::editando(q)) return;
    auto tipo = abreConsulta(
        QStringLiteral("SELECT descricao, complemento, tipo_complemento, campo_modificacao,"
                       " TORQA_FIN.pkg_ocorrencia_pagar.permissao_usuario(id_ocorrencia_pagar) permissao"
                       " FROM TORQA_FIN.ocorrencia_pagar WHERE id_ocorrencia_pagar = :ID"),
        {{"ID", q.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->Value()}});
    const QVariant id = q.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->Value();
    if (!tipo->IsEmpty() && id.toString() != m_tipoAplicado.toString()) {
        m_tipoAplicado = id;
        AdrockMaskEdit1->setInputMask(QString());
        const QString descricao = tipo->Fields(0)->AsString();
        if (tipo->FieldByName(QStringLiteral("permissao"))->AsFloat() == 0) {
            // Forgetting the type before refusing makes the next exit with the same code go
            // through the permission check again.
            m_tipoAplicado = QVariant();
            DBEdit1->setFocus();
            recusa(semPermissao(descricao), Erro);
        }
        // The title's own number and its bank number are handed over because a complement may be
        // derived from them. Fields 1 to 3 follow the order of the SELECT above: complemento,
        // tipo_complemento, campo_modificacao.
        erp::db::Query& t = m_ocorrencias->Titulo();
        const EstadoComplemento e = complementoDoTipo(
            {tipo->Fields(1)->Value(), tipo->Fields(2)->AsString(), tipo->Fields(3)->AsString()},
            t.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
            t.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"))->AsString());
        // "!99/99/0000;0;": day and month optional digits, year required; kept without the slashes.
        if (!e.mascara.isEmpty()) AdrockMaskEdit1->setInputMask(QStringLiteral("99/99/0000;_"));
        // The text goes in after the mask, since QLineEdit fits a text to the mask in force when
        // it is set.
        if (e.preenche) AdrockMaskEdit1->setText(e.texto);
        AdrockMaskEdit1->setEnabled(e.habilitado);
        // textChanged fires only if the text really changes, so this call makes sure COMPLEMENTO
        // matches the edit under the new rule.
        AdrockMaskEdit1Change();
    }
    q.FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA"))
        ->SetValue(tipo->IsEmpty() ? QVariant() : tipo->Fields(0)->Value());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::AdrockMaskEdit1Change() {
    erp::db::Query& q = m_ocorrencias->Q_HistoricoOcorrencia;
    if (!erp::forms::editando(q)) return;
    // An input mask is set only for types with a date complement, so its presence decides whether
    // the text is converted or stored as typed.
    const QString texto = AdrockMaskEdit1->inputMask().isEmpty() ? AdrockMaskEdit1->text()
                                                                 : complementoData(AdrockMaskEdit1->text());
    q.FieldByName(QStringLiteral("COMPLEMENTO"))->SetValue(texto);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClickOcorrencia() {
    // Taking the focus first lets another field that holds it run its exit handler before the new
    // record starts. A disabled edit cannot take focus, hence the test.
    if (DBEdit1->isEnabled()) DBEdit1->setFocus();
    B_NovoClick();
}

// The viewer starts empty; whoever opens it fills the public mObservacao.
TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget* parent) : TF_Single_Form(parent) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    SetCaption(QStringLiteral("Observação"));
    resize(480, 300);
    mObservacao = named(new QPlainTextEdit(this), "mObservacao");
    mObservacao->setReadOnly(true);
    mObservacao->clear();
    ClientLayout()->addWidget(mObservacao, 1);
}
