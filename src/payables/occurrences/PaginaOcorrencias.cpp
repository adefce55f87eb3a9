/*
 * Lists the occurrences of one title and adds or deletes them through a modal row editor, under
 * rights and order checks read from the database. The page borrows the title's dataset from the
 * enclosing detail, so cria must run before anything that reads the title. A change follows one
 * path: pending title edits are saved where the state calls for it, the editor works on the
 * occurrence dataset, then the title is reloaded, put back in edit mode and the list reopened. The
 * dataset's own events fill a new row and hold the last checks before a post or a delete.
 */
#include "payables/occurrences/PaginaOcorrencias.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "forms/EditorSupport.h"
#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "payables/detail/ConsultasTitulo.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/occurrences/OcorrenciaRegras.h"
#include "payables/occurrences/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/core/Format.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"

namespace erp::payables {

namespace {
// The outer join keeps occurrences that have no logistics row; their ID_OCORRENCIA_LOGISTICA comes
// back null, which b_del_ocorrenciaClick tells apart from a linked one. OBSERVACAO_MOSTRAR limits
// the text for the grid and the viewer to 250 characters, while OBSERVACAO stays whole for editing
// and for the prefix test in BeforeDelete.
const QString kOcorrencias = QStringLiteral(
    "SELECT H.ID_HISTORICO_OCORRENCIA, H.ID_OCORRENCIA_PAGAR, H.SEQUENCIAL_TITULO_PAGAR, H.DATA, H.USUARIO,"
    " H.COMPLEMENTO, H.OBSERVACAO, H.DATA_CRIACAO, H.SEQUENCIAL_NOTA_ENTRADA, H.ORIGEM,"
    " O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO, L.ID_OCORRENCIA_LOGISTICA,"
    " SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR"
    "  FROM TORQA_FIN.HISTORICO_OCORRENCIA H, TORQA_FIN.OCORRENCIA_PAGAR O, TORQA_FIN.OCORRENCIA_LOGISTICA L"
    " WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar"
    "   AND O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"
    "   AND L.ID_HISTORICO_OCORRENCIA(+) = H.ID_HISTORICO_OCORRENCIA"
    " ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR");
// Writes columns of HISTORICO_OCORRENCIA alone: the joined and computed columns of the select
// exist for display and checks and must stay out of these statements.
const QString kInsere = QStringLiteral(
    "INSERT /*PRG #4044*/ INTO TORQA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,"
    " SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)"
    " VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO,"
    " :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)");
// DATA_CRIACAO is left out on purpose of the SET list: editing a row keeps its creation moment,
// and with it its place in the deletion order that BeforeDelete enforces. The OLD_ parameter finds
// the row by the key it was read with.
const QString kAltera = QStringLiteral(
    "UPDATE /*PRG #4044*/ TORQA_FIN.HISTORICO_OCORRENCIA SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR,"
    " SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO,"
    " COMPLEMENTO = :COMPLEMENTO, OBSERVACAO = :OBSERVACAO"
    " WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
const QString kExclui = QStringLiteral("DELETE /*PRG #4044*/ FROM TORQA_FIN.HISTORICO_OCORRENCIA"
                                       " WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");

// Climbs from the widget itself through its parents and gives null when no detail encloses it.
// cria uses the result directly, so the page's parent must already sit inside the detail.
TF_Titulo_Pagar_Detalhe* detalheDe(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* d = qobject_cast<TF_Titulo_Pagar_Detalhe*>(w)) return d;
    return nullptr;
}
QVariant campo(db::Query& q, const char* nome) {
    return q.FieldByName(QString::fromLatin1(nome))->Value();
}
// Brings a date-time or an already numeric value to the same unit, days with the time as fraction,
// so that two creation moments can be subtracted.
double dias(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime ? core::DateTimeToDays(v.toDateTime()) : v.toDouble();
}
} // namespace

// The data source keeps a pointer to the query, and the event handlers capture this page, so the
// object has to stay at one address for as long as they are in use. The query must also stay
// declared before the data source in the class.
PaginaOcorrencias::PaginaOcorrencias() : DS_HistoricoOcorrencia(&Q_HistoricoOcorrencia) {
    forms::setUpQuery(Q_HistoricoOcorrencia, "Q_HistoricoOcorrencia", kOcorrencias, &DS_HistoricoOcorrencia);
    forms::setUpCachedUpdates(Q_HistoricoOcorrencia, Upd_HistoricoOcorrencia, kInsere, kAltera, kExclui);
    Q_HistoricoOcorrencia.AfterInsert = [this](db::DataSet&) { AfterInsert(); };
    Q_HistoricoOcorrencia.BeforePost = [this](db::DataSet&) { BeforePost(); };
    Q_HistoricoOcorrencia.BeforeDelete = [this](db::DataSet&) { BeforeDelete(); };
}

// Valid once cria has found the detail; before that m_detalhe is null.
db::Query& PaginaOcorrencias::Titulo() const {
    return *m_detalhe->TituloDataset();
}

QWidget* PaginaOcorrencias::cria(QWidget* pai, db::DataSource&) {
    m_detalhe = detalheDe(pai);
    DBGrid4 = forms::named(new ui::DbGrid(pai), "DBGrid4");
    DBGrid4->setDataSource(&DS_HistoricoOcorrencia);
    DBGrid4->setColumns({forms::gridColumn("ID_HISTORICO_OCORRENCIA", "Id", 60, true),
                         forms::gridColumn("DATA", "Data", 80, true),
                         forms::gridColumn("USUARIO", "Usuário", 100, true),
                         forms::gridColumn("ID_OCORRENCIA_PAGAR", "Ocorrência", 70, true),
                         forms::gridColumn("DESCRICAO_OCORRENCIA", "Descrição", 220, true),
                         forms::gridColumn("COMPLEMENTO", "Complemento", 110, true),
                         forms::gridColumn("OBSERVACAO_MOSTRAR", "Observação", 300, true)});
    // The add and delete buttons belong to the detail, not to this page, so they must exist before
    // this tab's content is created.
    ui::connectHandler(m_detalhe->BtnOcorrenciaAdiciona, &QToolButton::clicked, DBGrid4,
                       [this] { b_add_ocorrenciaClick(); });
    ui::connectHandler(m_detalhe->BtnOcorrenciaExclui, &QToolButton::clicked, DBGrid4,
                       [this] { b_del_ocorrenciaClick(); });
    ui::connectHandler(DBGrid4, &ui::DbGrid::recordDoubleClicked, DBGrid4,
                       [this](int) { MostraObservacao(); });
    // The editor is a child of the detail, which therefore owns it; the QPointer turns null when
    // it is destroyed, and BeforePost tests for that.
    Editor = new TF_Titulo_Pagar_Detalhe_Ocorrencia(m_detalhe);
    Editor->LigaOcorrencias(this);
    Editor->AfterConstruction();
    return DBGrid4;
}

// Closing first makes the query run again even for an unchanged key, which reabre relies on to
// show rows just added or deleted.
void PaginaOcorrencias::abre(double chaveTitulo) {
    Q_HistoricoOcorrencia.Close();
    Q_HistoricoOcorrencia.ParamByName(QStringLiteral("sequencial_titulo_pagar")).SetValue(chaveTitulo);
    Q_HistoricoOcorrencia.Open();
}

void PaginaOcorrencias::reabre() {
    abre(campo(Titulo(), "SEQUENCIAL_TITULO_PAGAR").toDouble());
}

// Any value other than 1 disables both buttons. The grid stays enabled, so a remark can still be
// read by double click.
void PaginaOcorrencias::aplicaModo(int ativaOuDesativa) {
    m_detalhe->BtnOcorrenciaAdiciona->setEnabled(ativaOuDesativa == 1);
    m_detalhe->BtnOcorrenciaExclui->setEnabled(ativaOuDesativa == 1);
}

void PaginaOcorrencias::MostraObservacao() {
    if (Q_HistoricoOcorrencia.IsEmpty() ||
        Q_HistoricoOcorrencia.FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR"))->IsNull())
        return;
    TF_Titulo_Pagar_Ocorrencia viewer(m_detalhe);
    viewer.AfterConstruction();
    viewer.mObservacao->setPlainText(
        Q_HistoricoOcorrencia.FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR"))->AsString());
    viewer.ShowModal();
}

void PaginaOcorrencias::b_add_ocorrenciaClick() {
    db::Query& t = Titulo();
    // A title being inserted is saved first, so that the occurrence refers to a title already
    // stored. One in edit without DATA_BAIXA is saved too, before the reload below replaces what
    // the dataset holds. Saving can end the edit state, hence the new Edit.
    if ((t.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull() && t.State() == db::DataSetState::Edit) ||
        t.State() == db::DataSetState::Insert) {
        m_detalhe->Grava();
        if (!forms::editando(t)) t.Edit();
    }
    Editor->NovoRegistro(Q_HistoricoOcorrencia);
    // An occurrence whose type has ATUALIZA_TITULO concerns the title's own data, so the title is
    // read again. This comes before reabre, which takes the key from the title.
    m_detalhe->RecarregaTitulo();
    if (!forms::editando(t)) t.Edit();
    reabre();
}

void PaginaOcorrencias::AfterInsert() {
    db::Query& q = Q_HistoricoOcorrencia;
    // The number is taken when the row is inserted, not when it is posted, so a cancelled row
    // leaves a gap in the sequence.
    q.FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA"))
        ->SetValue(ProximoValorSequencia(QStringLiteral("TORQA_FIN.sq_historico_ocorrencia")));
    q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(campo(Titulo(), "SEQUENCIAL_TITULO_PAGAR"));
    q.FieldByName(QStringLiteral("USUARIO"))->SetValue(RetornaUsuarioBanco());
    // One reading serves both fields: at 14:35 on a day, DATA gets that day at 00:00 and
    // DATA_CRIACAO keeps 14:35. The time part matters, since it orders occurrences of the same
    // day.
    const QDateTime agora = RetornaDataHoraServidor();
    q.FieldByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(agora.date(), QTime(0, 0)));
    q.FieldByName(QStringLiteral("DATA_CRIACAO"))->SetAsDateTime(agora);
}

void PaginaOcorrencias::BeforePost() {
    db::Query& q = Q_HistoricoOcorrencia;
    auto tipo =
        abreConsulta(QStringLiteral("SELECT descricao, TORQA_FIN.pkg_ocorrencia_pagar.permissao_usuario("
                                    "id_ocorrencia_pagar) FROM TORQA_FIN.ocorrencia_pagar"
                                    " WHERE id_ocorrencia_pagar = :ID"),
                     {{"ID", campo(q, "ID_OCORRENCIA_PAGAR")}});
    // The permission column has no alias, so it is read by position: keep it second in the select.
    // A type that is not found passes this check.
    if (!tipo->IsEmpty() && tipo->Fields(1)->AsFloat() == 0) {
        if (Editor) Editor->DBEdit1->setFocus();
        recusa(TF_Titulo_Pagar_Detalhe_Ocorrencia::semPermissao(tipo->Fields(0)->AsString()), Erro);
    }
    // Types without a complement pass because complementoDoTipo fills in a dot for them.
    if (q.FieldByName(QStringLiteral("COMPLEMENTO"))->IsNull()) {
        if (Editor) Editor->DBEdit1->setFocus();
        recusa(QStringLiteral("Por Favor informe o Complemento!"), Aviso);
    }
}

void PaginaOcorrencias::b_del_ocorrenciaClick() {
    db::Query& q = Q_HistoricoOcorrencia;
    if (!q.Active() || q.IsEmpty()) return;
    auto direitos =
        abreConsulta(QStringLiteral("SELECT F.PERMITE_EXCLUIR_OCORRENCIA,"
                                    " TORQA_FIN.pkg_ocorrencia_pagar.permissao_usuario(:TIPO) PERMISSAO"
                                    " FROM TORQA_RH.FUNCIONARIO F WHERE F.USERNAME = TRIM(USER)"),
                     {{"TIPO", campo(q, "ID_OCORRENCIA_PAGAR")}});
    // Two separate rights are needed: the user's general flag for deleting occurrences and the
    // permission for this row's type. No FUNCIONARIO row for the database user counts as no right,
    // and that test comes first because the fields are read after it.
    if (direitos->IsEmpty() || direitos->Fields(0)->AsFloat() == 0)
        recusa(QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"), Informacao);
    if (direitos->Fields(1)->AsFloat() == 0)
        recusa(QStringLiteral(
                   "Operação não permitida! Usuário: \"%1\", não tem permissão na Ocorrência à pagar.  Por "
                   "favor, verifique!")
                   .arg(RetornaUsuarioBanco()),
               Erro);
    db::Query& t = Titulo();
    if (t.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull() && t.State() == db::DataSetState::Edit) {
        m_detalhe->Grava();
        if (!forms::editando(t)) t.Edit();
    }
    // Above 0 the row is tied to a logistics occurrence and has to be deleted from that screen;
    // without a link the outer join left this null.
    const double logistica = q.FieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA"))->AsFloat();
    if (logistica > 0)
        recusa(QStringLiteral(
                   "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (%1). Por favor, "
                   "efetue a exclusão pela tela de Ocorrência de Logística.")
                   .arg(q.FieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA"))->AsString()),
               Informacao);
    Editor->ExcluiRegistro(q);
    m_detalhe->RecarregaTitulo();
    if (!forms::editando(t)) t.Edit();
    reabre();
}

// Runs for a delete made through the dataset, after the button's checks on rights and logistics.
// An automatic row is recognised by all three signs together: an entry note, origin "A" and a
// remark starting with "(CVF)".
void PaginaOcorrencias::BeforeDelete() {
    db::Query& q = Q_HistoricoOcorrencia;
    if (!q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull() &&
        campo(q, "ORIGEM").toString() == QLatin1String("A") &&
        q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString().startsWith(QLatin1String("(CVF)")))
        recusa(QStringLiteral(
                   "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de "
                   "Vencimento em dias Fixo. Por favor verifique."),
               Erro);
    const QVariant atualiza = primeiroValor(
        QStringLiteral(
            "SELECT atualiza_titulo FROM TORQA_FIN.ocorrencia_pagar WHERE id_ocorrencia_pagar = :ID"),
        {{"ID", campo(q, "ID_OCORRENCIA_PAGAR")}});
    // A type that does not update the title may leave in any order.
    if (atualiza.toDouble() != 1) return;
    // The maximum covers this title's updating types alone. With updating rows created at 10:00
    // and 10:05 and another kind at 10:10, the result is 10:05: that row goes first, then the
    // 10:00 one, and the 10:10 row blocks neither.
    const QVariant ultima = primeiroValor(
        QStringLiteral("SELECT /*PRG #4044*/ MAX(H.DATA_CRIACAO) FROM TORQA_FIN.HISTORICO_OCORRENCIA H,"
                       " TORQA_FIN.OCORRENCIA_PAGAR O WHERE H.SEQUENCIAL_TITULO_PAGAR = :T"
                       " AND O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR AND O.ATUALIZA_TITULO = 1"),
        {{"T", campo(q, "SEQUENCIAL_TITULO_PAGAR")}});
    if (!podeExcluirAtualizadora(dias(q.FieldByName(QStringLiteral("DATA_CRIACAO"))->RawValue()),
                                 dias(ultima)))
        recusa(QStringLiteral(
                   "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do "
                   "titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última "
                   "criada deverá ser a primeira a ser excluída."),
               Erro);
}

} // namespace erp::payables
