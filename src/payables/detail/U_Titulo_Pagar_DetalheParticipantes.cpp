// The parties of a title on its detail: company, local company, species, number, supplier, favoured party
// and bank, each with its lookup and its exit rule.
#include <QToolButton>

#include "forms/EditorSupport.h"
#include "forms/U_PesquisaGlobal.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/list/TituloPagarRegras.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbText.h"

using erp::db::Query;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;

namespace {
// Shared by the company and the local company lookups. The permitted list it filters on is the one
// VerificaEmpresaPermitida checks, so a company picked here also passes the exit rule. The code is
// column 1, matching the first number the two callers pass to Open; reordering the columns means
// changing those calls.
const QString kPesquisaEmpresa =
    QStringLiteral("select /*PRG #4044*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" "
                   "from torqa_fis.empresa"
                   " where codigo_empresa in (select * from torqa.empresas_permitidas)");
// The EXISTS condition is the same as in kEspecieUsuario. Keep the two in step, or the lookup will
// offer species that DBEdit15Exit then refuses.
const QString kPesquisaEspecie =
    QStringLiteral("SELECT /*PRG #4044*/ E.descricao \"Descrição\", E.Codigo_especie \"Código\" FROM "
                   "TORQA_FIN.ESPECIE_TITULO E"
                   " WHERE EXISTS (SELECT 1 FROM torqa_fin.especie_titulo_usuario eu"
                   " WHERE eu.id_especie_titulo = e.sequencial_especie_titulo AND eu.usuario = :USUARIO) "
                   "ORDER BY E.descricao");
// An unknown code and a code not granted to the user both give no row, so the exit rule answers
// both with the same message.
const QString kEspecieUsuario = QStringLiteral(
    "SELECT /*PRG #4044*/ E.Descricao FROM TORQA_FIN.ESPECIE_TITULO E WHERE E.Codigo_Especie = :CODIGO"
    " AND EXISTS (SELECT 1 FROM torqa_fin.especie_titulo_usuario eu"
    " WHERE eu.id_especie_titulo = e.sequencial_especie_titulo AND eu.usuario = :USUARIO)");
// No column of v_entidade is selected; the join only drops suppliers without an entity row there.
// The code is column 2, the first number b_FornecedorClick passes to Open.
const QString kPesquisaFornecedor = QStringLiteral(
    "SELECT /*PRG #4044*/ F.razao_social \"Nome\", F.codigo_fornecedor \"Código\", F.cgc \"CNPJ\","
    " F.nome_fantasia \"Nome Fantasia\" FROM TORQA_MAT.Fornecedor F, torqa_ven.v_entidade e"
    " WHERE F.situacao = 'A' and F.id_entidade = e.id_entidade ");
// Two different values are called situacao here. The WHERE clause sees the table's column, since a
// select alias is not visible there, while the field read by DBEdit2Exit is the result of
// SITUACAO_FORNECEDOR. A row stored as 'A' can therefore still come back with 'B'.
const QString kFornecedor = QStringLiteral(
    "SELECT /*PRG #4044*/ codigo_fornecedor, razao_social, cgc, "
    "       TORQA_MAT.SITUACAO_FORNECEDOR(codigo_fornecedor) situacao, tipo_pessoa, id_entidade "
    "  FROM torqa_mat.fornecedor "
    " WHERE codigo_fornecedor = :codigo_fornecedor and situacao = 'A' ");
// FORNECEDOR appears twice: F2 is the title's supplier, F the party named as favoured on one of
// that supplier's accounts. Only such parties are listed. btnFavorecidoClick binds the supplier
// alone and leaves :WordSearch to the search form.
const QString kPesquisaFavorecido = QStringLiteral(
    "SELECT F.CODIGO_FORNECEDOR \"Código\" , F.RAZAO_SOCIAL \"Razão Social\","
    " CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\","
    " F.CGC \"CNPJ\""
    " FROM TORQA_FIN.CONTA_CORRENTE_ENTIDADE CCE, TORQA_MAT.FORNECEDOR F, TORQA_MAT.FORNECEDOR F2"
    " WHERE F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE"
    " AND F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND UPPER(F.RAZAO_SOCIAL) LIKE :WordSearch");
// Same supplier and party link as the search above, narrowed to one party. When the supplier has
// several accounts naming that party, the ORDER BY makes the one with the lowest
// ID_CONTA_CORRENTE_ENTIDADE the first row, which is the row the exit rule reads. The bank is an
// inner join, so an account whose bank code is not in BANCO gives no row.
const QString kFavorecido =
    QStringLiteral("SELECT F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO, "
                   "CCE.AGENCIA, CCE.DIGITO_AGENCIA,"
                   " CCE.CONTA, CCE.DIGITO_CONTA, B.NOME NOME_BANCO, CCE.TIPO_PESSOA_FAVORECIDO"
                   " FROM TORQA_FIN.CONTA_CORRENTE_ENTIDADE CCE, TORQA_MAT.FORNECEDOR F, "
                   "TORQA_MAT.FORNECEDOR F2, TORQA_FIN.BANCO B"
                   " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FAVORECIDO"
                   " AND CCE.CODIGO_BANCO = B.CODIGO_BANCO AND CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE "
                   "AND CCE.ID_ENTIDADE = "
                   " F2.ID_ENTIDADE AND F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
                   " ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE");
const QString kPesquisaBanco = QStringLiteral("SELECT /*PRG #4044*/ Nome \"Banco\", Codigo_Banco \"Código\"  "
                                              " FROM TORQA_FIN.Banco  WHERE nome like :wordsearch ");
// The user is the database session's own USER, compared without regard to case, so the company is
// the only parameter. The column order matters: DefineLocalCobranca reads the code as field 0 and
// the name as field 1.
const QString kLocalCobranca = QStringLiteral("SELECT /*PRG #4044*/ p.codigo_empresa_local, e.razao_social"
                                              "  FROM torqa_fin.parametro_local_cobranca p,"
                                              "       torqa_fis.empresa e"
                                              " WHERE p.codigo_empresa_local = e.codigo_empresa"
                                              "   AND p.codigo_empresa = :codigo_empresa"
                                              "   AND upper(p.usuario) = upper(USER)");
// DECODE has no default, so a type other than J or F gives a null mask.
const QString kMascara = QStringLiteral("SELECT DECODE(:TIPO_ENTIDADE, 'J', C.MASCARA_CNPJ, 'F', "
                                        "C.MASCARA_CPF) MASCARA FROM TORQA.CONFIG_TORQA C");

// Runs a one-off statement and hands back the open query, which the caller owns and which goes
// away with the caller's scope. Parameters are bound after the text is set and before Open, and
// their names must match the placeholders in the text.
std::unique_ptr<Query> consulta(const QString& texto,
                                std::initializer_list<std::pair<const char*, QVariant>> params) {
    auto q = std::make_unique<Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(texto);
    for (const auto& [nome, valor] : params)
        q->ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    q->Open();
    return q;
}

QString nomeEmpresa(const QVariant& codigo) {
    return BuscaValorCampo(QStringLiteral("TORQA_FIS.EMPRESA"), QStringLiteral("Razao_social"),
                           QStringLiteral("CODIGO_EMPRESA"), QString(), codigo)
        .toString();
}
} // namespace

// Focus goes back to the field first, then EAbort unwinds the exit, so nothing after the call
// runs. The caller shows its message beforehand. Field values already written are not rolled back:
// a rule that wants them emptied must do so before calling, as the species rule does.
void TF_Titulo_Pagar_Detalhe::recusaSaida(QWidget* campo) {
    if (campo && erp::forms::podeTerFoco(campo)) campo->setFocus();
    throw erp::core::EAbort();
}

// Returns quietly when the company is on the permitted list and otherwise throws EAbort, so
// callers put it ahead of any step that depends on a permitted company. The control may be null;
// then only the message and the abort remain.
void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(const QVariant& codigo, QWidget* controle) {
    auto q = consulta(
        QStringLiteral("select * from torqa.empresas_permitidas where codigo_empresa = :codigo_empresa"),
        {{"codigo_empresa", codigo}});
    if (!q->IsEmpty()) return;
    if (controle && erp::forms::podeTerFoco(controle)) controle->setFocus();
    erp::ui::dialogs().MessageDlg(QStringLiteral("Empresa não permitida!"), MsgDlgType::Error,
                                  MsgDlgButtons::Ok);
    throw erp::core::EAbort();
}

// Applies the local company configured for the title's company and the session user. It reads
// CODIGO_EMPRESA from the dataset, so the company must already be in the field when it is called.
void TF_Titulo_Pagar_Detalhe::DefineLocalCobranca() {
    if (!m_lista || !titulo().Active()) return;
    Query& t = titulo();
    // Titles of any other origin keep both their local company and the state of its controls.
    if (t.FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("M")) return;
    auto q = consulta(kLocalCobranca,
                      {{"codigo_empresa", t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
    // Nothing is configured for this company and user, so the choice is theirs. The controls are
    // enabled again because an earlier company may have locked them.
    if (q->IsEmpty()) {
        DBEdit13->setEnabled(true);
        B_Local->setEnabled(true);
        return;
    }
    // A new title takes the configured local company even over one already typed; an existing
    // title takes it only when it has none. With 7 configured, an inserted title holding 5 becomes
    // 7, an edited one holding 5 keeps 5, and an edited one holding 0 becomes 7.
    if (t.State() == erp::db::DataSetState::Insert ||
        t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsFloat() == 0) {
        t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->SetValue(q->Fields(0)->Value());
        t.FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL"))->SetValue(q->Fields(1)->Value());
    }
    // Locked whenever a configuration exists, also when the title kept its own value above.
    DBEdit13->setEnabled(false);
    B_Local->setEnabled(false);
}

// The order matters: the permission check throws for a refused company, so neither the local
// company nor the name is touched for it. An empty field, or a title that is only being consulted,
// leaves without any query.
void TF_Titulo_Pagar_Detalhe::DBEdit20Exit() {
    if (DBEdit20->text().isEmpty() || !editandoTitulo()) return;
    Query& t = titulo();
    VerificaEmpresaPermitida(t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value(), DBEdit20);
    DefineLocalCobranca();
    t.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
        ->SetValue(nomeEmpresa(t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()));
}

// Same rule as the company's, without the configured default. A refused code aborts before the
// name is replaced.
void TF_Titulo_Pagar_Detalhe::DBEdit13Exit() {
    if (DBEdit13->text().isEmpty() || !editandoTitulo()) return;
    Query& t = titulo();
    VerificaEmpresaPermitida(t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value(), DBEdit13);
    t.FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL"))
        ->SetValue(nomeEmpresa(t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit() {
    if (DBEdit15->text().isEmpty() || !editandoTitulo()) return;
    Query& t = titulo();
    // The user name is trimmed and upper-cased just as in B_EspecieClick, so the lookup and this
    // check compare the same text.
    auto q = consulta(kEspecieUsuario, {{"CODIGO", t.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->Value()},
                                        {"USUARIO", RetornaUsuarioBanco().trimmed().toUpper()}});
    const QString descricao = q->IsEmpty() ? QString() : q->Fields(0)->AsString();
    // A species whose description is blank is refused like one that is not granted.
    if (descricao.isEmpty()) {
        erp::ui::dialogs().MessageDlg(
            QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
            MsgDlgType::Information, MsgDlgButtons::Ok);
        // Code, description and control are all emptied before the refusal. With the control
        // empty, the guard at the top lets the next exit through, so the user is not trapped in
        // the field.
        t.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->Clear();
        t.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO"))->Clear();
        DBEdit15->clear();
        recusaSaida(DBEdit15);
    }
    t.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO"))->SetValue(descricao);
}

// Unlike its neighbours this rule does not stop on an empty control; the cleaning function
// receives whatever the field holds.
void TF_Titulo_Pagar_Detalhe::DBEdit1Exit() {
    if (!editandoTitulo()) return;
    auto* f = titulo().FieldByName(QStringLiteral("NUMERO_TITULO"));
    const QString limpo = erp::payables::sanitizaNumeroTitulo(f->AsString());
    // Written only when cleaning changed something, so leaving a field that is already in order
    // does not touch the dataset.
    if (limpo != f->AsString()) f->SetValue(limpo);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit() {
    if (DBEdit2->text().isEmpty() || !editandoTitulo()) return;
    Query& t = titulo();
    auto q = consulta(kFornecedor,
                      {{"codigo_fornecedor", t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()}});
    // No row means the code is unknown or its stored status is not 'A'. The name is blanked and
    // the exit goes on; only the two checks further down refuse it.
    if (q->IsEmpty()) {
        t.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->Clear();
        return;
    }
    t.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))
        ->SetValue(q->FieldByName(QStringLiteral("razao_social"))->Value());
    t.FieldByName(QStringLiteral("CGC_FORNECEDOR"))->SetValue(q->FieldByName(QStringLiteral("cgc"))->Value());
    t.FieldByName(QStringLiteral("TIPO_PESSOA_FORNECEDOR"))
        ->SetValue(q->FieldByName(QStringLiteral("tipo_pessoa"))->Value());
    auto* entidade = q->FieldByName(QStringLiteral("id_entidade"));
    // A supplier without an entity skips this check. For the others, a result of 0 means inactive.
    if (!entidade->IsNull() && EntidadeAtiva(entidade->AsFloat()) == 0) {
        erp::ui::dialogs().MessageDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no "
                                                     "Sistema. Verificar o Cadastro de Entidades! "),
                                      MsgDlgType::Error, MsgDlgButtons::Ok);
        recusaSaida(DBEdit2);
    }
    // Tests the function's result, not the stored column that kFornecedor already filtered to 'A',
    // which is why 'B' can still occur here.
    if (q->FieldByName(QStringLiteral("situacao"))->AsString() == QLatin1String("B")) {
        erp::ui::dialogs().MessageDlg(
            QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"),
            MsgDlgType::Warning, MsgDlgButtons::Ok, QStringLiteral("Fornecedor bloqueado"));
        recusaSaida(DBEdit2);
    }
}

// The label has two outcomes only: J gives CNPJ and every other type gives CPF. The mask is read
// from the configuration and set on the dataset's field, not on the edit control.
void TF_Titulo_Pagar_Detalhe::AplicaMascaraFavorecido(const QString& tipoPessoa) {
    lblCgcFavorecido->setText(tipoPessoa == QLatin1String("J") ? QStringLiteral("CNPJ")
                                                               : QStringLiteral("CPF"));
    auto q = consulta(kMascara, {{"TIPO_ENTIDADE", tipoPessoa}});
    if (!q->IsEmpty() && m_lista && titulo().Active())
        titulo().FieldByName(QStringLiteral("CGC_FAVORECIDO"))->DisplayFormat = q->Fields(0)->AsString();
}

// Accepts a favoured party only if one of the supplier's accounts names it, so the result depends
// on the title's current supplier as well as on the code typed. A code of 0 means there is none
// and ends the rule without a query.
void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit() {
    if (!m_lista || !titulo().Active()) return;
    Query& t = titulo();
    if (t.FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->AsFloat() == 0) return;
    auto q = consulta(kFavorecido,
                      {{"CODIGO_FAVORECIDO", t.FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->Value()},
                       {"CODIGO_FORNECEDOR", t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()}});
    auto f = [&t](const char* n) { return t.FieldByName(QString::fromLatin1(n)); };
    // The descriptive fields are emptied before the message, so the details of a previously
    // accepted party do not stay beside a rejected code.
    if (q->IsEmpty()) {
        for (const char* c :
             {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            f(c)->Clear();
        erp::ui::dialogs().MessageDlg(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"),
                                      MsgDlgType::Warning, MsgDlgButtons::Ok);
        recusaSaida(edtFavorecido);
    }
    auto v = [&q](const char* n) { return q->FieldByName(QString::fromLatin1(n))->AsString(); };
    // These five are for display, with number and check digit joined: agency 1234 with digit 5
    // shows as 1234-5. The fields after them keep the same account in separate parts.
    f("RAZAO_FAVORECIDO")->SetValue(v("RAZAO_SOCIAL"));
    f("CGC_FAVORECIDO")->SetValue(v("CGC"));
    f("BANCO_FAV")->SetValue(v("CODIGO_BANCO") + QLatin1Char('-') + v("NOME_BANCO"));
    f("CODIGO_AGENCIA_FAV")->SetValue(v("AGENCIA") + QLatin1Char('-') + v("DIGITO_AGENCIA"));
    f("CONTA_CORRENTE_FAV")->SetValue(v("CONTA") + QLatin1Char('-') + v("DIGITO_CONTA"));
    f("CODIGO_BANCO_FAVORECIDO_CCE")->SetValue(q->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
    f("TIPO_PESSOA_FAVORECIDO_CCE")->SetValue(v("TIPO_PESSOA_FAVORECIDO"));
    f("CONTA_FAVORECIDO_CCE")->SetValue(v("CONTA"));
    f("DIGITO_CONTA_FAVORECIDO_CCE")->SetValue(v("DIGITO_CONTA"));
    f("AGENCIA_FAVORECIDO_CCE")->SetValue(v("AGENCIA"));
    f("DIGITO_AGENCIA_CCE")->SetValue(v("DIGITO_AGENCIA"));
    // The person type comes from the account row, not from the party's supplier record, although
    // the query returns both.
    AplicaMascaraFavorecido(v("TIPO_PESSOA_FAVORECIDO"));
}

// Only fills in the bank's name; this rule has no refusal of its own.
void TF_Titulo_Pagar_Detalhe::DBEdit10Exit() {
    if (DBEdit10->text().isEmpty() || !editandoTitulo()) return;
    Query& t = titulo();
    t.FieldByName(QStringLiteral("NOME_BANCO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("TORQA_FIN.Banco"), QStringLiteral("Nome"),
                                   QStringLiteral("CODIGO_BANCO"), QString(),
                                   t.FieldByName(QStringLiteral("CODIGO_BANCO"))->Value()));
}

// ---- lookups ----------------------------------------------------------------------------------------

namespace {
// A chosen value goes into the field, then the field's exit rule runs; no choice changes nothing.
void escolhe(Query& t, const char* campo, const QVariant& valor, const std::function<void()>& saida) {
    // The search form's answer is already in hand on entry, because the callers pass the result of
    // Open as an argument. A null or invalid value stands for no choice and leaves the dataset out
    // of edit mode.
    if (valor.isNull() || !valor.isValid()) return;
    // Has to come before the write, and the exit rules guarded by editandoTitulo would return
    // without doing anything if the title were not being edited.
    if (!erp::forms::editando(t)) t.Edit();
    t.FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    // Called directly so that the dependent names are filled at once, without waiting for the user
    // to leave the field. Most rules first test the control's text, so the bound control must
    // already show the new value here. A refusal's EAbort passes through to the click handler.
    saida();
}
} // namespace

// Like the other lookups, it puts the focus on the edit first and gives up quietly when the search
// form or the list is absent.
void TF_Titulo_Pagar_Detalhe::b_EmpresaClick() {
    DBEdit20->setFocus();
    if (!F_PesquisaGlobal5 || !m_lista) return;
    escolhe(titulo(), "CODIGO_EMPRESA", F_PesquisaGlobal5->Open(kPesquisaEmpresa, 1, 2, 2, pgWordSearch),
            [this] { DBEdit20Exit(); });
}

// Uses the company search, but the choice goes to the local company's field and through that
// field's own rule.
void TF_Titulo_Pagar_Detalhe::B_LocalClick() {
    DBEdit13->setFocus();
    if (!F_PesquisaGlobal5 || !m_lista) return;
    escolhe(titulo(), "CODIGO_EMPRESA_LOCAL",
            F_PesquisaGlobal5->Open(kPesquisaEmpresa, 1, 2, 2, pgWordSearch), [this] { DBEdit13Exit(); });
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick() {
    DBEdit15->setFocus();
    if (!F_PesquisaGlobal || !m_lista) return;
    // The search form's query is shared by several lookups, so each one closes it and sets its own
    // text, parameters and options before opening.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(kPesquisaEspecie);
    F_PesquisaGlobal->Query.ParamByName(QStringLiteral("USUARIO"))
        .SetValue(RetornaUsuarioBanco().trimmed().toUpper());
    // The species code is the second column of kPesquisaEspecie. WordSearch is off because that
    // statement has no :WordSearch placeholder.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    escolhe(titulo(), "CODIGO_ESPECIE", F_PesquisaGlobal->Open(), [this] { DBEdit15Exit(); });
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick() {
    DBEdit2->setFocus();
    if (!F_PesquisaGlobal5 || !m_lista) return;
    escolhe(titulo(), "CODIGO_FORNECEDOR",
            F_PesquisaGlobal5->Open(kPesquisaFornecedor, 2, 1, 2, pgWordSearch), [this] { DBEdit2Exit(); });
}

// The supplier is required first because both the search and the exit rule that follows it bind
// the supplier's code; without one there are no accounts to look through.
void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick() {
    if (!m_lista || !titulo().Active()) return;
    Query& t = titulo();
    if (t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString().isEmpty()) {
        erp::ui::dialogs().MessageDlg(QStringLiteral("Informe o Fornecedor!"), MsgDlgType::Error,
                                      MsgDlgButtons::Ok);
        throw erp::core::EAbort();
    }
    edtFavorecido->setFocus();
    if (!F_PesquisaGlobal) return;
    // The supplier is bound, never pasted into the statement.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(kPesquisaFavorecido);
    F_PesquisaGlobal->Query.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .SetValue(t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    // Here the code is the first column, unlike in the species and bank searches, and the
    // statement does contain :WordSearch.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    escolhe(t, "CODIGO_FAVORECIDO", F_PesquisaGlobal->Open(), [this] { edtFavorecidoExit(); });
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick() {
    DBEdit10->setFocus();
    if (!F_PesquisaGlobal || !m_lista) return;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(kPesquisaBanco);
    // The bank's code is the second column of kPesquisaBanco, after the name.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    escolhe(titulo(), "CODIGO_BANCO", F_PesquisaGlobal->Open(), [this] { DBEdit10Exit(); });
}
