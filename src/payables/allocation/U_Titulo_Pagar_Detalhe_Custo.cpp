/*
 * Edits one cost row of a payable title: it builds the fields over the allocation page's dataset,
 * offers searches for commitment, cost object and history, and checks the row in ChecaLinha. The
 * row and the title are reached through m_rateio, so LigaRateio has to run before the form is
 * shown. A search button writes the chosen code into the row and then calls the same exit handler
 * that a typed code goes through. The setting plano_contas_unificado picks the classic or the
 * unified statements, and in the unified chart Q_ContaContabil holds the account last read, which
 * decides how the cost object is treated.
 */
#include "payables/allocation/U_Titulo_Pagar_Detalhe_Custo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/EditorSupport.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal.h"
#include "frame/U_Funcoes.h"
#include "payables/allocation/PaginaRateio.h"
#include "payables/allocation/RateioRegras.h"
#include "payables/detail/ConsultasTitulo.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbText.h"

using namespace erp::payables;
using erp::forms::named;

namespace {

// An object the connected user's employee may charge (X names the object's column).
QString doUsuario(const char* x) {
    // The column name is pasted into the SQL as text and not bound, so pass only fixed column
    // names such as "EC.ID_OBJETO_CUSTO", and give the outer query the alias they use.
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM TORQA_GER.OBJETO_CUSTO_FUNCIONARIO OFU, TORQA_RH.FUNCIONARIO FU"
               " WHERE OFU.ID_OBJETO_CUSTO = %1 AND FU.CODIGO_FUNCIONARIO = OFU.CODIGO_FUNCIONARIO"
               " AND FU.USERNAME = USER)")
        .arg(QString::fromLatin1(x));
}
// A ledger account of the title's company or of a company it is a branch of.
const QString kDaEmpresa = QStringLiteral(
    "(C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM TORQA_FIS.FILIAL FI"
    " WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))");
// A link of a commitment to a cost object for the company (a link without company serves them all).
const QString kLigacaoDaEmpresa = QStringLiteral("NVL(EC.CODIGO_EMPRESA, :EMPRESA) = :EMPRESA");

// The statement ends inside its WHERE clause, without ORDER BY, because DBEdit3Exit appends
// another condition on alias E. DISTINCT is needed since a commitment has one row per link to a
// cost object. The code is the second column, which b_empenhoClick relies on with ResultField = 2.
QString empenhosClassico() {
    return QStringLiteral(
               "SELECT /*PRG #4046*/ DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\""
               "  FROM TORQA_GER.EMPENHO E, TORQA_GER.EMPENHO_CONTA EC, TORQA_GER.GRUPO_EMPENHO G"
               " WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND ") +
           kLigacaoDaEmpresa + QStringLiteral(" AND ") + doUsuario("EC.ID_OBJETO_CUSTO") +
           QStringLiteral(" AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')"
                          " AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
}
// Keeps the column order, the alias E and the open WHERE clause of empenhosClassico, so the
// callers can swap one for the other. Here no link to the user is asked for; instead the
// commitment must match a ledger account of the company for which POSSUI_FILHOS returns 0.
QString empenhosUnificado() {
    return QStringLiteral(
               "SELECT /*PRG #4046*/ DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\""
               "  FROM TORQA_GER.EMPENHO E, TORQA_GER.GRUPO_EMPENHO G, TORQA_FIS.CONTA_CONTABIL C"
               " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')"
               "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND C.CONTA = E.CODIGO_EMPENHO AND ") +
           kDaEmpresa +
           QStringLiteral(" AND TORQA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_EMPRESA, C.CONTA) = 0");
}
// Returns one of three lists whose parameters differ: the classic one needs EMPENHO and EMPRESA,
// the one by account needs CONTA_CONTABIL, and the general one needs none. Callers must bind to
// match the same two flags. Each ends in an open WHERE clause with alias O, so that DBEdit2Exit
// can append the typed code.
QString objetos(bool unificado, bool porConta) {
    QString sql = QStringLiteral(
        "SELECT /*PRG #4046*/ DISTINCT O.DESCRICAO \"Descrição\", O.ID_OBJETO_CUSTO \"Código\"");
    if (!unificado)
        return sql +
               QStringLiteral("  FROM TORQA_GER.OBJETO_CUSTO O, TORQA_GER.EMPENHO_CONTA EC"
                              " WHERE O.ATIVO = 1 AND EC.ID_OBJETO_CUSTO = O.ID_OBJETO_CUSTO"
                              "   AND EC.CODIGO_EMPENHO = :EMPENHO AND ") +
               kLigacaoDaEmpresa + QStringLiteral(" AND ") + doUsuario("O.ID_OBJETO_CUSTO");
    if (porConta)
        return sql +
               QStringLiteral("  FROM TORQA_GER.OBJETO_CUSTO O, TORQA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                              " WHERE O.ATIVO = 1 AND X.ID_OBJETO_CUSTO = O.ID_OBJETO_CUSTO"
                              "   AND X.CODIGO_CONTA_CONTABIL = :CONTA_CONTABIL AND ") +
               doUsuario("O.ID_OBJETO_CUSTO");
    // Reached for a unified account with at most one linked object: any active object of the user
    // qualifies.
    return sql + QStringLiteral("  FROM TORQA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND ") +
           doUsuario("O.ID_OBJETO_CUSTO");
}

// Despite its name, POSSUI_OBJETO_CUSTO is a count of linked objects and not a flag. The object's
// code and description come back only when there is exactly one: an account with 3 links gives 3,
// null and null, while one with a single link gives 1 and that object. HAVING makes the
// description subquery return no row, and so null, in the other cases.
const QString kContaContabil = QStringLiteral(
    "SELECT /*PRG #4046*/ C.CONTA CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO,"
    " (SELECT COUNT(*) FROM TORQA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
    "   WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,"
    " (SELECT CASE WHEN COUNT(*) = 1 THEN MIN(X.ID_OBJETO_CUSTO) END FROM "
    "TORQA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
    "   WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO,"
    " C.CODIGO_CONTA_CONTABIL, C.CONTA,"
    " (SELECT MIN(O.DESCRICAO) FROM TORQA_GER.OBJETO_CUSTO O, TORQA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
    "   WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL AND O.ID_OBJETO_CUSTO = X.ID_OBJETO_CUSTO"
    "   HAVING COUNT(*) = 1) DESCRICAO"
    "  FROM TORQA_FIS.CONTA_CONTABIL C, TORQA_GER.EMPENHO E"
    " WHERE E.CODIGO_EMPENHO = :codigo_empenho AND C.CONTA = E.CODIGO_EMPENHO"
    "   AND (C.CODIGO_EMPRESA = :codigo_empresa OR C.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA"
    "        FROM TORQA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :codigo_empresa))");

// Expects a statement whose first value is a count; a null value reads as 0, which the callers
// treat as not found.
int contagem(const QString& sql, ParametrosSql p) {
    return primeiroValor(sql, p).toInt();
}

} // namespace

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(QWidget* parent) : TF_DetailGrid2(parent) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    SetCaption(QStringLiteral("Distribuição Financeira"));
    resize(620, 420);
    Q_ContaContabil.DatabaseName = QStringLiteral("Data_Base");
    Q_ContaContabil.SetSQL(kContaContabil);
}

// The editor has no dataset of its own: what it writes goes straight into the current row of the
// page's query, and the grid's position decides which row that is.
erp::db::Query& TF_Titulo_Pagar_Detalhe_Custo::linha() const {
    return m_rateio->Q_Custo_Titulo_Pagar();
}

erp::db::Query& TF_Titulo_Pagar_Detalhe_Custo::titulo() const {
    return m_rateio->Titulo();
}

QVariant TF_Titulo_Pagar_Detalhe_Custo::campoLinha(const char* nome) const {
    return linha().FieldByName(QString::fromLatin1(nome))->Value();
}

QVariant TF_Titulo_Pagar_Detalhe_Custo::empresa() const {
    return titulo().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
}

// Has to run once before the form is shown or given totals, because it creates the labels and
// fields that MostraTotais and FormShow use without testing them. The fields bind to the page's
// data source, so typed values land in the same row that linha() reads.
void TF_Titulo_Pagar_Detalhe_Custo::LigaRateio(PaginaRateio* rateio) {
    m_rateio = rateio;
    erp::db::DataSource* ds = &rateio->DS_Custo_Titulo_Pagar;
    auto* corpo = new QWidget(this);
    auto* coluna = new QVBoxLayout(corpo);
    auto* totais = new QHBoxLayout;
    totais->addWidget(erp::forms::label(corpo, "Distribuído"));
    DBText13 = named(new QLabel(corpo), "DBText13");
    totais->addWidget(DBText13);
    totais->addSpacing(24);
    totais->addWidget(erp::forms::label(corpo, "A Distribuir"));
    DBText12 = named(new QLabel(corpo), "DBText12");
    totais->addWidget(DBText12);
    totais->addStretch(1);
    coluna->addLayout(totais);
    auto* valor = new QHBoxLayout;
    valor->addWidget(erp::forms::label(corpo, "Valor"));
    DBEdit1 = erp::forms::fieldEdit(corpo, "DBEdit1", ds, "VALOR");
    valor->addWidget(DBEdit1);
    valor->addStretch(1);
    coluna->addLayout(valor);
    auto* destino = erp::forms::groupBox(corpo, "GroupBox1", QStringLiteral("Destino"));
    auto* grade = new QGridLayout(destino);
    Label3 = erp::forms::label(destino, "Empenho");
    DBEdit3 = erp::forms::fieldEdit(destino, "DBEdit3", ds, "CODIGO_EMPENHO");
    b_empenho = erp::forms::searchButton(destino, "b_empenho");
    DBText2 = named(new erp::ui::DbText(destino), "DBText2");
    DBText2->SetDataSource(ds);
    DBText2->SetDataField(QStringLiteral("DESCRICAO_EMPENHO"));
    grade->addWidget(Label3, 0, 0);
    grade->addWidget(DBEdit3, 0, 1);
    grade->addWidget(b_empenho, 0, 2);
    grade->addWidget(DBText2, 0, 3);
    DBEdit2 = erp::forms::fieldEdit(destino, "DBEdit2", ds, "CODIGO_OBJETO_CUSTO");
    b_objeto = erp::forms::searchButton(destino, "b_objeto");
    DBText1 = named(new erp::ui::DbText(destino), "DBText1");
    DBText1->SetDataSource(ds);
    DBText1->SetDataField(QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    grade->addWidget(erp::forms::label(destino, "Objeto Custo"), 1, 0);
    grade->addWidget(DBEdit2, 1, 1);
    grade->addWidget(b_objeto, 1, 2);
    grade->addWidget(DBText1, 1, 3);
    L_Conta_Contabil = named(new QLabel(destino), "L_Conta_Contabil");
    grade->addWidget(L_Conta_Contabil, 2, 1, 1, 3);
    DBMemo1 = erp::forms::fieldMemo(destino, "DBMemo1", ds, "OBSERVACAO");
    DBMemo1->SetMaxLength(500);
    grade->addWidget(erp::forms::label(destino, "Observaçâo"), 3, 0);
    grade->addWidget(DBMemo1, 3, 1, 1, 3);
    Panelhistorico = named(new QWidget(destino), "Panelhistorico");
    auto* h = new QHBoxLayout(Panelhistorico);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(erp::forms::label(Panelhistorico, "Histórico Contábil"));
    DBEdit4 = erp::forms::fieldEdit(Panelhistorico, "DBEdit4", ds, "CODIGO_HISTORICO");
    btn_historico = erp::forms::searchButton(Panelhistorico, "btn_historico");
    DBText4 = named(new erp::ui::DbText(Panelhistorico), "DBText4");
    DBText4->SetDataSource(ds);
    DBText4->SetDataField(QStringLiteral("DESCRICAO_HISTORICO"));
    h->addWidget(DBEdit4);
    h->addWidget(btn_historico);
    h->addWidget(DBText4, 1);
    grade->addWidget(Panelhistorico, 4, 0, 1, 4);
    grade->setColumnStretch(3, 1);
    coluna->addWidget(destino, 1);
    ClientLayout()->addWidget(corpo, 1);

    // The exit handlers do the checking and fill in the descriptions, so a code gets the same
    // treatment whether it is typed or picked through a search button.
    SetOnExit(DBEdit3, [this](QObject*) { DBEdit3Exit(); });
    SetOnExit(DBEdit2, [this](QObject*) { DBEdit2Exit(); });
    SetOnExit(DBEdit4, [this](QObject*) { DBEdit4Exit(); });
    erp::ui::connectHandler(b_empenho, &QToolButton::clicked, this, [this] { b_empenhoClick(); });
    erp::ui::connectHandler(b_objeto, &QToolButton::clicked, this, [this] { b_objetoClick(); });
    erp::ui::connectHandler(btn_historico, &QToolButton::clicked, this, [this] { btn_historicoClick(); });
    erp::forms::searchKey(DBEdit3, b_empenho);
    erp::forms::searchKey(DBEdit2, b_objeto);
    erp::forms::searchKey(DBEdit4, btn_historico);
}

void TF_Titulo_Pagar_Detalhe_Custo::FormCreate() {
    TF_DetailGrid2::FormCreate();
    // This drops all handlers connected to the button's click so far, so it has to follow the
    // inherited FormCreate. B_GravaClickCusto calls B_GravaClick itself; with another handler left
    // on the button, the save could run twice or skip the commitment test.
    QObject::disconnect(B_Grava, &QToolButton::clicked, nullptr, nullptr);
    erp::ui::connectHandler(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClickCusto(); });
}

void TF_Titulo_Pagar_Detalhe_Custo::MostraTotais(const QString& distribuido, const QString& aDistribuir) {
    DBText13->setText(distribuido);
    DBText12->setText(aDistribuir);
}

// Gives the number of cost objects linked to the account last read. 0 stands both for an account
// without links and for no account at all, be it that the query is closed or found nothing.
int TF_Titulo_Pagar_Detalhe_Custo::possuiObjetoCusto() const {
    return Q_ContaContabil.Active() && !Q_ContaContabil.IsEmpty()
               ? Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger()
               : 0;
}

// 0 is also the answer when no account was found, so verifica_conta_contabil then clears and locks
// the cost object just as it does for an account without cost centre.
int TF_Titulo_Pagar_Detalhe_Custo::possuiCentroCusto() const {
    return Q_ContaContabil.Active() && !Q_ContaContabil.IsEmpty()
               ? Q_ContaContabil.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger()
               : 0;
}

// The order matters: the chart setting must be known before the exit handler and the account check
// run, since both choose their SQL by it, and the fields must be enabled or disabled first because
// DBEdit2Exit behaves differently for a disabled field.
void TF_Titulo_Pagar_Detalhe_Custo::FormShow() {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    B_Grava->setEnabled(true);
    Grava1->setEnabled(true);
    B_Novo->setEnabled(true);
    // An empty or unknown setting reads as the classic chart.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toDouble() == 1 ? 1 : 0;
    // Rows of origin A keep their commitment and cost object. Disabling the fields also makes
    // DBEdit3Exit return at once and limits DBEdit2Exit to showing the ledger account.
    const bool livre = campoLinha("ORIGEM").toString() != QLatin1String("A");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit3, b_empenho, DBEdit2, b_objeto})
        w->setEnabled(livre);
    // A new row has no cost object to look up, so the label left from the row shown before is
    // emptied. For an existing row the exit handler fills it.
    if (linha().State() == erp::db::DataSetState::Insert)
        L_Conta_Contabil->clear();
    else
        DBEdit2Exit();
    // Limited to a row already being edited, because the check would otherwise switch a row that
    // is merely being viewed into edit state and could change its cost object.
    if (linha().State() == erp::db::DataSetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil(campoLinha("CODIGO_EMPENHO"));
    Label3->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil")
                                                : QStringLiteral("Empenho"));
    L_Conta_Contabil->setVisible(plano_contas_unificado != 1);
    // The history line appears only when the parameter is 1; a parameter that is missing or empty
    // reads as 0 and hides it.
    Panelhistorico->setVisible(
        primeiroValor(QStringLiteral("SELECT /*PRG #6101*/ valor_n FROM TORQA_FIS.PARAMETRO_CONTABIL"
                                     " WHERE nome = 'p$_visualiza_historico_titulo_pagar'"))
            .toDouble() == 1);
    m_rateio->ReabreTotal();
}

// The field is made read-only and not disabled, because DBEdit2Exit takes a disabled field as a
// row whose object needs no checking.
void TF_Titulo_Pagar_Detalhe_Custo::travaObjeto(bool travado) {
    b_objeto->setEnabled(!travado);
    DBEdit2->SetReadOnly(travado);
}

// Reads the ledger account of the commitment and adapts the row's cost object to it. With a cost
// centre and exactly 1 linked object, that object is filled in and locked. Without a cost centre
// the object is cleared and locked. With a cost centre and, say, 3 objects the choice is left to
// the user, unless the row is of origin A. It writes to the row, so call it only where a change of
// the cost object is acceptable.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const QVariant& codigo_empenho) {
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName(QStringLiteral("codigo_empenho")).SetValue(codigo_empenho);
    Q_ContaContabil.ParamByName(QStringLiteral("codigo_empresa")).SetValue(empresa());
    Q_ContaContabil.Open();
    erp::db::Query& l = linha();
    // The branches below assign fields, which needs the row in an editing state; a row that is
    // only being browsed is switched here.
    if (!erp::forms::editando(l)) l.Edit();
    if (possuiCentroCusto() == 1 && possuiObjetoCusto() == 1) {
        l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
            ->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
        l.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
            ->SetValue(Q_ContaContabil.FieldByName(QStringLiteral("DESCRICAO"))->Value());
        travaObjeto(true);
    } else if (possuiCentroCusto() == 0) {
        l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
        l.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))->Clear();
        travaObjeto(true);
    } else if (campoLinha("ORIGEM").toString() != QLatin1String("A")) {
        travaObjeto(false);
    }
}

// Offers the same list that DBEdit3Exit later checks against, so a code picked here meets the list
// conditions there. Both statements take EMPRESA, which is why it is bound without looking at the
// chart.
void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick() {
    DBEdit3->setFocus();
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(plano_contas_unificado == 1 ? empenhosUnificado() : empenhosClassico());
    F_PesquisaGlobal->Query.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    // Without a chosen code the row is left as it was and is not put into edit state.
    if (!codigo.isValid() || codigo.isNull()) return;
    if (!erp::forms::editando(linha())) linha().Edit();
    linha().FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(codigo);
    // Called directly because assigning the field from code does not leave the edit control; this
    // runs the check and fills the description at once.
    DBEdit3Exit();
}

// Accepts a commitment only if the search list itself would show it: the list's SQL is wrapped in
// a count with the code added as a further condition. An empty code is let through here, and
// B_GravaClickCusto refuses it on saving.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit() {
    if (!DBEdit3->isEnabled() || linha().FieldByName(QStringLiteral("CODIGO_EMPENHO"))->IsNull()) return;
    const QVariant codigo = campoLinha("CODIGO_EMPENHO");
    // Reads the account before the count, so the cost object has already been filled, cleared or
    // released for the new commitment when the rest of the handler runs.
    if (plano_contas_unificado == 1) verifica_conta_contabil(codigo);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM (") +
                        (plano_contas_unificado == 1 ? empenhosUnificado() : empenhosClassico()) +
                        QStringLiteral(" AND E.CODIGO_EMPENHO = :CODIGO) Q");
    if (contagem(sql, {{"EMPRESA", empresa()}, {"CODIGO", codigo}}) == 0) {
        // Focus goes back before the refusal, because the lines after recusa count on it not
        // returning: they would fill in a description for a code that was turned down.
        DBEdit3->setFocus();
        recusa(plano_contas_unificado == 1
                   ? QStringLiteral(
                         "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar "
                         "marcada como visível para o módulo financeiro! Verifique o cadastro de Conta "
                         "Contábil!")
                   : QStringLiteral(
                         "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode "
                         "não estar ativo ou não ser um empenho financeiro! Verifique no cadastro de "
                         "empenho!"),
               Aviso);
    }
    // Builds the same "(code) description" form that the row query delivers, such as "(12) Fretes"
    // for code 12, so the text looks alike before and after the rows are reloaded.
    linha()
        .FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        ->SetValue(descricaoComCodigo(
            codigo, BuscaValorCampo(QStringLiteral("TORQA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("CODIGO_EMPENHO"), QString(), codigo)
                        .toString()));
}

// Asks the database function for the account that belongs to commitment, company and object, and
// returns it as "account - description", or an empty text when none is found. With
// restritoAoEmpenho the object must also be linked to the commitment for this company.
QString TF_Titulo_Pagar_Detalhe_Custo::contaDoObjeto(bool restritoAoEmpenho) {
    QString sql = QStringLiteral("SELECT C.CONTA || ' - ' || C.DESCRICAO FROM TORQA_FIS.CONTA_CONTABIL C"
                                 " WHERE C.CODIGO_EMPRESA = :EMPRESA AND C.CONTA = "
                                 "TORQA_FIN.PROCURA_CONTA_EMPENHO(:EMPENHO, :EMPRESA, :OBJETO)");
    if (restritoAoEmpenho)
        sql += QStringLiteral(
                   " AND EXISTS (SELECT 1 FROM TORQA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO"
                   " AND EC.ID_OBJETO_CUSTO = :OBJETO AND ") +
               kLigacaoDaEmpresa + QLatin1Char(')');
    return primeiroValor(sql, {{"EMPRESA", empresa()},
                               {"EMPENHO", campoLinha("CODIGO_EMPENHO")},
                               {"OBJETO", campoLinha("CODIGO_OBJETO_CUSTO")}})
        .toString();
}

// For a disabled field it only refreshes the account label. Otherwise it checks the object against
// the search list, fills its description and then the label. An empty object ends the handler
// early, with the description and label left as they are.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit() {
    if (!DBEdit2->isEnabled()) {
        L_Conta_Contabil->setText(contaDoObjeto(true));
        return;
    }
    if (linha().FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->IsNull()) return;
    if (plano_contas_unificado == 1) verifica_conta_contabil(campoLinha("CODIGO_EMPENHO"));
    // Read after the account check, which can replace the object with the account's single one; a
    // value taken earlier could be out of date.
    const QVariant objeto = campoLinha("CODIGO_OBJETO_CUSTO");
    // The list by account is used from two linked objects on. With 3 links the object must be one
    // of those 3; with no links any active object of the user will do.
    const bool porConta = plano_contas_unificado == 1 && possuiObjetoCusto() > 1;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM (") +
                        objetos(plano_contas_unificado == 1, porConta) +
                        QStringLiteral(" AND O.ID_OBJETO_CUSTO = :OBJETO) Q");
    QVariant conta;
    if (porConta) conta = Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value();
    // Each variant of the statement gets just the parameters it contains, so these branches must
    // stay in step with the ones in objetos.
    const int achados = plano_contas_unificado == 1
                            ? (porConta ? contagem(sql, {{"CONTA_CONTABIL", conta}, {"OBJETO", objeto}})
                                        : contagem(sql, {{"OBJETO", objeto}}))
                            : contagem(sql, {{"EMPENHO", campoLinha("CODIGO_EMPENHO")},
                                             {"EMPRESA", empresa()},
                                             {"OBJETO", objeto}});
    if (achados == 0) {
        DBEdit2->setFocus();
        recusa(plano_contas_unificado == 1
                   ? QStringLiteral(
                         "Este objeto de custo pode não estar cadastrado ou então não permitido para o "
                         "usuário, pode não estar ativo ou não pertencer a esta conta contábil! Verifique "
                         "no cadastro de Conta Contábil!")
                   : QStringLiteral(
                         "Este objeto de custo pode não estar cadastrado ou então não permitido para o "
                         "usuário, pode não estar ativo ou não pertencer a este empenho! Verifique no "
                         "cadastro de empenho!"),
               Aviso);
    }
    linha()
        .FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("TORQA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("ID_OBJETO_CUSTO"), QString(), objeto));
    // The link need not be asked for again here: in the classic chart the count above has already
    // required it, and in the unified chart FormShow hides this label.
    L_Conta_Contabil->setText(contaDoObjeto(false));
}

// Reads the account first, because its number of linked objects decides which list is offered and
// which parameters are bound. This can already change the row's object before the search window
// opens, even if the user then picks nothing.
void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick() {
    DBEdit2->setFocus();
    if (plano_contas_unificado == 1) verifica_conta_contabil(campoLinha("CODIGO_EMPENHO"));
    if (!F_PesquisaGlobal) return;
    const bool porConta = plano_contas_unificado == 1 && possuiObjetoCusto() > 1;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(objetos(plano_contas_unificado == 1, porConta));
    if (plano_contas_unificado != 1) {
        F_PesquisaGlobal->Query.ParamByName(QStringLiteral("EMPENHO")).SetValue(campoLinha("CODIGO_EMPENHO"));
        F_PesquisaGlobal->Query.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa());
    } else if (porConta) {
        F_PesquisaGlobal->Query.ParamByName(QStringLiteral("CONTA_CONTABIL"))
            .SetValue(Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
    }
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (!codigo.isValid() || codigo.isNull()) return;
    // Tested again because in the classic chart nothing before this point has put the row into
    // edit state.
    if (!erp::forms::editando(linha())) linha().Edit();
    linha().FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(codigo);
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick() {
    DBEdit4->setFocus();
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(
        QStringLiteral(" SELECT /*PRG #6101*/ codigo_historico \"Código\", descricao"
                       " \"Descrição\" FROM TORQA_FIS.historico ORDER BY descricao"));
    // Unlike the other two searches, this list has the code in its first column.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (!codigo.isValid() || codigo.isNull()) return;
    if (!erp::forms::editando(linha())) linha().Edit();
    linha().FieldByName(QStringLiteral("CODIGO_HISTORICO"))->SetValue(codigo);
    // ID_HISTORICO is the column that the insert and update statements store; the code next to it
    // serves for display and typing. Both are set together so the row does not carry the key of
    // the history chosen before.
    linha()
        .FieldByName(QStringLiteral("ID_HISTORICO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("TORQA_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"),
                                   QStringLiteral("CODIGO_HISTORICO"), QString(), codigo));
    DBEdit4Exit();
}

// Refreshes just the description, and an emptied code empties it too. The key for a typed code is
// not set here but in the last step of ChecaLinha.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit() {
    const QVariant codigo = campoLinha("CODIGO_HISTORICO");
    linha()
        .FieldByName(QStringLiteral("DESCRICAO_HISTORICO"))
        ->SetValue(codigo.isNull()
                       ? QVariant()
                       : BuscaValorCampo(QStringLiteral("TORQA_FIS.HISTORICO"), QStringLiteral("DESCRICAO"),
                                         QStringLiteral("CODIGO_HISTORICO"), QString(), codigo));
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClickCusto() {
    // Runs before the test below, so that the test and the save see the row with whatever the exit
    // handling has changed in it.
    ExecutaOnExit();
    if (linha().FieldByName(QStringLiteral("CODIGO_EMPENHO"))->IsNull()) {
        DBEdit3->setFocus();
        // There is no return after the refusal: the method counts on recusa not coming back, as
        // the next statement goes on to save the row.
        recusa(QStringLiteral("Cadastre um empenho válido!"), Informacao);
    }
    B_GravaClick();
}

void TF_Titulo_Pagar_Detalhe_Custo::FormClose(erp::ui::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Action);
    // The totals are read again after the inherited close has done its work. The test covers a
    // form that is closed without ever having been linked to a page.
    if (m_rateio) m_rateio->ReabreTotal();
}

// Checks the row in steps A to H, and the first refusal ends the check, so the order decides which
// message the user sees. It is not a pure check: step F can fill or clear the cost object and step
// H sets the history key. Most of the steps count matching records, with 0 meaning not allowed.
void TF_Titulo_Pagar_Detalhe_Custo::ChecaLinha() {
    erp::db::Query& l = linha();
    erp::db::Query& t = titulo();
    const QVariant empenho = campoLinha("CODIGO_EMPENHO");
    const QVariant objeto = campoLinha("CODIGO_OBJETO_CUSTO");
    const bool temObjeto = !objeto.isNull();
    const QVariant emp = empresa();
    // Read afresh and not taken over from FormShow, so the result does not depend on the form
    // having been shown first.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toDouble() == 1 ? 1 : 0;
    const bool unificado = plano_contas_unificado == 1;
    // The query is opened directly here, because verifica_conta_contabil would also change the
    // row's cost object before steps A to D have looked at it. Step F makes that call later.
    if (unificado) {
        Q_ContaContabil.Close();
        Q_ContaContabil.ParamByName(QStringLiteral("codigo_empenho")).SetValue(empenho);
        Q_ContaContabil.ParamByName(QStringLiteral("codigo_empresa")).SetValue(emp);
        Q_ContaContabil.Open();
    }
    const bool variosObjetos = possuiObjetoCusto() > 1;
    // In the classic chart a failed check refuses. In the unified chart a check marked soComVarios
    // refuses only if the account has more than one linked object: with 1 link the failure is
    // passed over, with 2 it stops the row.
    auto avisa = [&](bool passa, const QString& mensagem, bool soComVarios) {
        if (!passa && (!unificado || !soComVarios || variosObjetos)) recusa(mensagem, Aviso);
    };
    // Copies taken at the start: steps A to D work on the commitment and object as they were
    // before step F can change them.
    const ParametrosSql p = {{"EMPENHO", empenho}, {"EMPRESA", emp}, {"OBJETO", objeto}};
    const QString ligadoAoUsuarioEEmpenho =
        QStringLiteral("SELECT COUNT(*) FROM TORQA_GER.EMPENHO_CONTA EC WHERE EC.ID_OBJETO_CUSTO = :OBJETO"
                       " AND EC.CODIGO_EMPENHO = :EMPENHO AND ") +
        kLigacaoDaEmpresa + QStringLiteral(" AND ") + doUsuario("EC.ID_OBJETO_CUSTO");
    // Ties all three together for the unified chart: the object is active, is linked to the
    // account of this commitment, and belongs to the connected user.
    const QString objetoDaContaDoUsuario =
        QStringLiteral(
            "SELECT COUNT(*) FROM TORQA_GER.OBJETO_CUSTO O, TORQA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X,"
            " TORQA_FIS.CONTA_CONTABIL C WHERE O.ID_OBJETO_CUSTO = :OBJETO AND O.ATIVO = 1"
            " AND X.ID_OBJETO_CUSTO = O.ID_OBJETO_CUSTO AND X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL"
            " AND C.CONTA = :EMPENHO AND ") +
        doUsuario("O.ID_OBJETO_CUSTO");
    // A: the user's links, unless the billing method is C.
    if (LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() != QLatin1String("METODO_C")) {
        // The classic test wants at least one link of this commitment to an object of the user.
        // The unified one is looser: it wants the account to exist and the user to have some
        // active object, without a link between the two.
        if (!unificado)
            avisa(contagem(QStringLiteral(
                               "SELECT COUNT(*) FROM TORQA_GER.EMPENHO_CONTA EC, TORQA_GER.EMPENHO E"
                               " WHERE EC.CODIGO_EMPENHO = :EMPENHO AND E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO"
                               " AND ") +
                               kLigacaoDaEmpresa + QStringLiteral(" AND ") + doUsuario("EC.ID_OBJETO_CUSTO"),
                           p) > 0,
                  QStringLiteral("Empenho Inexistente ou não permitido para o usuário!"), false);
        else
            avisa(contagem(QStringLiteral(
                               "SELECT COUNT(*) FROM TORQA_GER.OBJETO_CUSTO O, TORQA_FIS.CONTA_CONTABIL C,"
                               " TORQA_GER.EMPENHO E WHERE O.ATIVO = 1 AND C.CONTA = :EMPENHO"
                               " AND E.CODIGO_EMPENHO = C.CONTA AND ") +
                               doUsuario("O.ID_OBJETO_CUSTO"),
                           p) > 0,
                  QStringLiteral("Conta Contábil Inexistente ou não permitida para o usuário!"), true);
        // A row without cost object skips this part. Step B has no such condition: a null object
        // equals nothing in SQL, so the classic chart refuses the row there, and the unified one
        // does so when the account has several objects.
        if (temObjeto) {
            if (!unificado)
                avisa(contagem(ligadoAoUsuarioEEmpenho, p) > 0,
                      QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!"), false);
            else
                avisa(contagem(objetoDaContaDoUsuario, p) > 0,
                      QStringLiteral(
                          "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado "
                          "para a conta, verifique no Plano de Contas Unificado, aba Objeto Custo!"),
                      true);
        }
    }
    // B: the pair belongs together.
    if (!unificado)
        avisa(contagem(
                  QStringLiteral(
                      "SELECT COUNT(*) FROM TORQA_GER.EMPENHO E, TORQA_GER.EMPENHO_CONTA EC"
                      " WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"
                      " AND EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.ID_OBJETO_CUSTO = :OBJETO AND ") +
                      kLigacaoDaEmpresa,
                  p) > 0,
              QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!"), false);
    else
        avisa(contagem(QStringLiteral(
                           "SELECT COUNT(*) FROM TORQA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X,"
                           " TORQA_FIS.CONTA_CONTABIL C WHERE X.ID_OBJETO_CUSTO = :OBJETO"
                           " AND X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL AND C.CONTA = :EMPENHO"),
                       p) > 0,
              QStringLiteral("Conta Contábil não cadastrada ou não permitida para o objeto de custo!"), true);
    // C: the object is the user's.
    if (temObjeto) {
        // In the classic chart this repeats the link test of step A, which matters when METODO_C
        // has skipped that step. The unified test asks that the object is active and the user's
        // and that the account exists; the link between them is covered by steps B and F.
        if (!unificado)
            avisa(contagem(ligadoAoUsuarioEEmpenho, p) > 0,
                  QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"), false);
        else
            avisa(contagem(QStringLiteral(
                               "SELECT COUNT(*) FROM TORQA_GER.OBJETO_CUSTO O, TORQA_FIS.CONTA_CONTABIL C"
                               " WHERE O.ID_OBJETO_CUSTO = :OBJETO AND O.ATIVO = 1 AND C.CONTA = :EMPENHO"
                               " AND ") +
                               doUsuario("O.ID_OBJETO_CUSTO"),
                           p) > 0,
                  QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"), true);
    }
    // D: an expense group.
    if (contagem(QStringLiteral(
                     "SELECT /*PRG #4044*/ COUNT(*) FROM TORQA_GER.EMPENHO E, TORQA_GER.GRUPO_EMPENHO G"
                     " WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                     " AND G.TIPO IN ('D', 'I')"),
                 p) == 0)
        recusa(
            QStringLiteral(
                "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"),
            Erro);
    // E: the minimum term of the due date.
    {
        const QVariant minimoEmpresa =
            primeiroValor(QStringLiteral("SELECT /*PRG #4044*/ DIAS_MINIMO_VENCIMENTO FROM "
                                         "TORQA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :LOCAL"),
                          {{"LOCAL", t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value()}});
        // The database subtracts whole days, so an issue on day 10 at 18:00 and a due date on day
        // 15 at 08:00 give 5 and not 4. If either date is missing the result is null and reads as
        // 0 days.
        const double dias =
            primeiroValor(QStringLiteral("SELECT TRUNC(:VENCIMENTO) - TRUNC(:EMISSAO) FROM DUAL"),
                          {{"VENCIMENTO", t.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->RawValue()},
                           {"EMISSAO", t.FieldByName(QStringLiteral("DATA_EMISSAO"))->RawValue()}})
                .toDouble();
        // The company's minimum counts only while the title has no DATA_BAIXA; otherwise the start
        // value is 0, which means no minimum.
        double minimo = t.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull() ? minimoEmpresa.toDouble() : 0;
        // -1 marks a commitment without a minimum of its own, which keeps it apart from a
        // configured 0.
        const double porConta =
            primeiroValor(
                QStringLiteral("SELECT /*PRG #4044*/ NVL(MIN(E.DIAS_MINIMO_VENCIMENTO), -1)"
                               " FROM TORQA_FIN.PARAMETROS_EMPENHO E, TORQA_FIN.PARAMETROS P"
                               " WHERE P.CODIGO_EMPRESA = :EMPRESA AND E.ID_PARAMETROS = P.ID_PARAMETROS"
                               " AND E.CODIGO_EMPENHO = :EMPENHO"),
                {{"EMPRESA", emp}, {"EMPENHO", empenho.toString()}})
                .toDouble();
        // The commitment's value replaces the company's, even downwards and even when DATA_BAIXA
        // is set. With a company minimum of 5, a result of -1 leaves 5, 0 switches the check off,
        // and 10 raises it to 10.
        if (porConta >= 0) minimo = porConta;
        // A term equal to the minimum passes. The release is looked up last, so it is consulted
        // only for a term that is too short, and a result of 0 means there is none.
        if (minimo > 0 && dias < minimo &&
            VerificaLiberacaoVencimento(emp.toDouble(),
                                        t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat(),
                                        t.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
                                        RetornaUsuarioBanco().trimmed().toUpper(),
                                        t.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime()) == 0)
            recusa(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo),
                   Informacao);
    }
    // F: the unified chart's account and objects.
    if (unificado) {
        // From here on the row itself may change: a single linked object is filled in, or the
        // object is cleared. That is why the object is read again below and the copy from the
        // start is not used.
        verifica_conta_contabil(empenho);
        const QVariant obj = campoLinha("CODIGO_OBJETO_CUSTO");
        // An account without linked objects skips this test. With one or more, the row's object
        // must be active and among them, and here a single link is enough to refuse, unlike in
        // steps A to C.
        if (possuiObjetoCusto() >= 1 &&
            contagem(
                QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM TORQA_GER.OBJETO_CUSTO O,"
                               " TORQA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE O.ID_OBJETO_CUSTO = :OBJETO"
                               " AND O.ATIVO = 1 AND X.ID_OBJETO_CUSTO = O.ID_OBJETO_CUSTO"
                               " AND X.CODIGO_CONTA_CONTABIL = :CONTA"),
                {{"OBJETO", obj},
                 {"CONTA", Q_ContaContabil.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value()}}) ==
                0)
            recusa(
                QStringLiteral(
                    "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
                Erro);
        if (possuiCentroCusto() == 0 && !l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->IsNull())
            l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
        // Repeats the conditions of empenhosUnificado for this one commitment. Change both
        // together, or the search would offer accounts that are refused on saving.
        if (!empenho.isNull() &&
            contagem(
                QStringLiteral(
                    "SELECT /*PRG #1754*/ COUNT(*) FROM TORQA_GER.EMPENHO E, TORQA_GER.GRUPO_EMPENHO G,"
                    " TORQA_FIS.CONTA_CONTABIL C WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1"
                    " AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                    " AND G.TIPO IN ('D', 'I') AND C.CONTA = E.CODIGO_EMPENHO AND ") +
                    kDaEmpresa +
                    QStringLiteral(
                        " AND TORQA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_EMPRESA, C.CONTA) = 0"),
                {{"EMPENHO", empenho}, {"EMPRESA", emp}}) == 0)
            recusa(QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
                                  "configurá-la no cadastro de Plano de Contas! "),
                   Erro);
    }
    // G: an entry invoice's title keeps its rows in line with the invoice.
    if (m_rateio->TravadoPelaNota()) {
        // Compares the loaded and the current value as text, so null and an empty text count as
        // equal and do not pass for a change.
        auto mudou = [&](const char* nome) {
            const erp::db::Field* f = l.FieldByName(QString::fromLatin1(nome));
            return f->OldValue().toString() != f->Value().toString();
        };
        // New rows and a changed commitment or object are refused, while amount, note and history
        // stay editable. Since step F comes first, an object it has replaced counts as a change
        // too: a row loaded with object 7 that now holds 9 is stopped.
        if (l.State() == erp::db::DataSetState::Insert || mudou("CODIGO_EMPENHO") ||
            mudou("CODIGO_OBJETO_CUSTO"))
            recusa(kMensagemTravaNota, Erro);
    }
    // H: the history's key from its code.
    const QVariant historico = campoLinha("CODIGO_HISTORICO");
    // Derives the key from the code whatever way the code was entered, since leaving the field
    // updates just the description. An emptied code clears the key, so the row does not keep
    // pointing at the former history.
    l.FieldByName(QStringLiteral("ID_HISTORICO"))
        ->SetValue(historico.isNull()
                       ? QVariant()
                       : BuscaValorCampo(QStringLiteral("TORQA_FIS.HISTORICO"),
                                         QStringLiteral("ID_HISTORICO"), QStringLiteral("Codigo_Historico"),
                                         QString(), QVariant(historico.toDouble())));
}
