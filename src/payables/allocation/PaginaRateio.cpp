/*
 * Builds the cost-allocation tab of the title detail and keeps its rows, totals and generated
 * costs in step with the title. The allocation query belongs to the detail: cria gives it its SQL
 * and event handlers, and the destructor takes the handlers off; the totals query is the page's
 * own. Inserting or scrolling reopens the totals, whose AfterOpen refreshes the labels and the
 * editor. A post leads to cost generation, which is put off while the title is being saved and
 * resumed by TituloAplicado. cria has to run before the button handlers, since m_detalhe is set
 * there.
 */
#include "payables/allocation/PaginaRateio.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "forms/EditorSupport.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal.h"
#include "frame/U_Funcoes.h"
#include "payables/allocation/RateioSql.h"
#include "payables/allocation/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/detail/ConsultasTitulo.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbText.h"

namespace erp::payables {

namespace {
QVariant campo(db::Query& q, const char* nome) {
    return q.FieldByName(QString::fromLatin1(nome))->Value();
}
// Starts at the widget itself and climbs its parents. cria uses the result without a null check,
// so the page must be created inside a title detail.
TF_Titulo_Pagar_Detalhe* detalheDe(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* d = qobject_cast<TF_Titulo_Pagar_Detalhe*>(w)) return d;
    return nullptr;
}
// Used for the row values, and for the totals when the title has no mask of its own.
const QString kMascara = QStringLiteral("##,###,##0.00");
} // namespace

// One callback shared by all pages, set through the returned reference; Verifica_Rateio runs it,
// when set, before it refuses a title.
std::function<void()>& PaginaRateio::AoRecusarRateio() {
    static std::function<void()> aviso;
    return aviso;
}

// The row source starts without a dataset because the query belongs to the detail, which is known
// only in cria.
PaginaRateio::PaginaRateio() : DS_Custo_Titulo_Pagar(nullptr), DS_Total_Custo(&Q_Total_Custo) {
    forms::setUpQuery(Q_Total_Custo, "Q_Total_Custo", sql_rateio::TotalCusto, &DS_Total_Custo);
}

// The handlers capture this page but sit on the detail's query, which can live longer; left in
// place, the next insert, post or scroll would call into a destroyed page. If cria never ran there
// is no detail and nothing to undo.
PaginaRateio::~PaginaRateio() {
    if (m_detalhe) {
        db::Query& q = m_detalhe->Q_Custo_Titulo_Pagar;
        q.AfterInsert = nullptr;
        q.BeforePost = nullptr;
        q.AfterPost = nullptr;
        q.BeforeDelete = nullptr;
        q.AfterScroll = nullptr;
        q.AfterOpen = nullptr;
    }
}

// Needs m_detalhe to be set. Methods that events can reach early, such as ReabreTotal and gera,
// test it before coming here.
db::Query& PaginaRateio::Q_Custo_Titulo_Pagar() const {
    return m_detalhe->Q_Custo_Titulo_Pagar;
}

db::Query& PaginaRateio::titulo() const {
    return *m_detalhe->TituloDataset();
}

// Sets up the detail's query first, then the widgets, and creates the editor last. The handlers
// are live before the editor exists, which is why BeforePost and mostraTotais test Editor for
// null.
QWidget* PaginaRateio::cria(QWidget* pai, db::DataSource& ds) {
    m_detalhe = detalheDe(pai);
    db::Query& custo = Q_Custo_Titulo_Pagar();
    custo.SetSQL(sql_rateio::Custo);
    forms::setUpCachedUpdates(custo, Upd_Custo_Titulo_Pagar, sql_rateio::CustoInsere, sql_rateio::CustoAltera,
                              sql_rateio::CustoExclui);
    DS_Custo_Titulo_Pagar.SetDataSet(&custo);
    custo.AfterOpen = [this](db::DataSet&) {
        Q_Custo_Titulo_Pagar().FieldByName(QStringLiteral("VALOR"))->DisplayFormat = kMascara;
    };
    // Each handler returns to a method of this page. Any new one added here must also be cleared
    // in the destructor.
    custo.AfterInsert = [this](db::DataSet&) { AfterInsert(); };
    custo.BeforePost = [this](db::DataSet&) {
        if (Editor) Editor->ChecaLinha();
    };
    custo.AfterPost = [this](db::DataSet&) { AfterPost(); };
    custo.BeforeDelete = [this](db::DataSet&) { BeforeDelete(); };
    // Every move to another row queries the totals again, so the labels follow changes without an
    // explicit refresh.
    custo.AfterScroll = [this](db::DataSet&) { ReabreTotal(); };
    Q_Total_Custo.AfterOpen = [this](db::DataSet&) { mostraTotais(); };

    auto* pagina = new QWidget(pai);
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QHBoxLayout;
    topo->addWidget(forms::label(pagina, "Tabela"));
    Edit2 = forms::named(new QLineEdit(pagina), "Edit2");
    Edit2->setValidator(new QIntValidator(0, 999999999, Edit2));
    Edit2->setMaximumWidth(90);
    SpeedButton4 = forms::searchButton(pagina, "SpeedButton4");
    SpeedButton5 = forms::named(new QToolButton(pagina), "SpeedButton5");
    SpeedButton5->setText(QStringLiteral("Aplicar"));
    SpeedButton5->setToolTip(QStringLiteral("Inclui a Distribuição Financeira com base na Tabela"));
    Label44 = forms::named(new QLabel(pagina), "Label44");
    topo->addWidget(Edit2);
    topo->addWidget(SpeedButton4);
    topo->addWidget(SpeedButton5);
    topo->addWidget(Label44, 1);
    coluna->addLayout(topo);
    DBGrid2 = forms::named(new ui::DbGrid(pagina), "DBGrid2");
    DBGrid2->setDataSource(&DS_Custo_Titulo_Pagar);
    DBGrid2->setColumns({forms::gridColumn("VALOR", "Valor", 110, true),
                         forms::gridColumn("DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 260, true),
                         forms::gridColumn("DESCRICAO_EMPENHO", "Empenho", 300, true)});
    coluna->addWidget(DBGrid2, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(forms::label(pagina, "Valor Título"));
    DBTextValor = forms::named(new ui::DbText(pagina), "DBTextValorTitulo");
    DBTextValor->SetDataSource(&ds);
    DBTextValor->SetDataField(QStringLiteral("VALOR"));
    baixo->addWidget(DBTextValor);
    baixo->addSpacing(20);
    baixo->addWidget(forms::label(pagina, "Distribuído"));
    DBText13 = forms::named(new QLabel(pagina), "DBText13");
    baixo->addWidget(DBText13);
    baixo->addSpacing(20);
    baixo->addWidget(forms::label(pagina, "A Distribuir"));
    DBText12 = forms::named(new QLabel(pagina), "DBText12");
    baixo->addWidget(DBText12);
    baixo->addStretch(1);
    coluna->addLayout(baixo);

    // These three buttons sit on the detail, not on this page. A double click on a grid row takes
    // the same path as the modify button, so b_modificaClick has to check for itself whether
    // modifying is enabled.
    ui::connectHandler(m_detalhe->BtnCustoAdiciona, &QToolButton::clicked, pagina,
                       [this] { b_adicionaClick(); });
    ui::connectHandler(m_detalhe->BtnCustoModifica, &QToolButton::clicked, pagina,
                       [this] { b_modificaClick(); });
    ui::connectHandler(m_detalhe->BtnCustoExclui, &QToolButton::clicked, pagina, [this] { b_excluiClick(); });
    ui::connectHandler(DBGrid2, &ui::DbGrid::recordDoubleClicked, pagina, [this](int) { b_modificaClick(); });
    ui::connectHandler(SpeedButton4, &QToolButton::clicked, pagina, [this] { SpeedButton4Click(); });
    ui::connectHandler(SpeedButton5, &QToolButton::clicked, pagina, [this] { SpeedButton5Click(); });
    forms::searchKey(Edit2, SpeedButton4);
    // Shows the description of the typed table, or clears it when the field is empty.
    // SpeedButton4Click emits this signal by hand to get the same lookup.
    QObject::connect(Edit2, &QLineEdit::editingFinished, pagina, [this] {
        Label44->setText(Edit2->text().isEmpty() ? QString()
                                                 : primeiroValor(sql_rateio::DescricaoTabela,
                                                                 {{"ID", Edit2->text().toLongLong()}})
                                                       .toString());
    });

    // The page is linked before AfterConstruction, so the editor already has it when its own
    // set-up runs.
    Editor = new TF_Titulo_Pagar_Detalhe_Custo(m_detalhe);
    Editor->LigaRateio(this);
    Editor->AfterConstruction();
    return pagina;
}

// Opening the totals fires their AfterOpen, which runs mostraTotais; calling this is therefore
// enough to refresh the labels.
void PaginaRateio::abre(double chaveTitulo) {
    Q_Total_Custo.Close();
    Q_Total_Custo.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(chaveTitulo);
    Q_Total_Custo.Open();
}

// Only mode 1 lets the user pick and apply an allocation table; any other value disables the three
// controls.
void PaginaRateio::aplicaModo(int ativaOuDesativa) {
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2, SpeedButton4, SpeedButton5})
        w->setEnabled(ativaOuDesativa == 1);
}

// Scroll events can arrive while the title is closed; there is no key to read then, so the totals
// stay as they are.
void PaginaRateio::ReabreTotal() {
    if (!m_detalhe || !titulo().Active()) return;
    abre(campo(titulo(), "SEQUENCIAL_TITULO_PAGAR").toDouble());
}

// Without a totals row nothing counts as distributed yet, so a title of 1000 shows the whole 1000
// as still to distribute.
QString PaginaRateio::aDistribuirTexto() const {
    const QString mascara = titulo().FieldByName(QStringLiteral("MASCARA"))
                                ? titulo().FieldByName(QStringLiteral("MASCARA"))->AsString()
                                : QString();
    const QString m = mascara.isEmpty() ? kMascara : mascara;
    if (Q_Total_Custo.Active() && !Q_Total_Custo.IsEmpty())
        return core::FormatFloat(m, Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat());
    return core::FormatFloat(m, titulo().FieldByName(QStringLiteral("VALOR"))->AsFloat());
}

// Runs each time the totals open. The formats go on first because DisplayText below uses them.
// With no totals row the distributed label is blank, while the other one falls back on the title's
// value.
void PaginaRateio::mostraTotais() {
    const db::Field* m = titulo().FindField(QStringLiteral("MASCARA"));
    const QString mascara = m && !m->AsString().isEmpty() ? m->AsString() : kMascara;
    for (const char* nome : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        Q_Total_Custo.FieldByName(QString::fromLatin1(nome))->DisplayFormat = mascara;
    const bool tem = !Q_Total_Custo.IsEmpty();
    DBText13->setText(tem ? Q_Total_Custo.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->DisplayText()
                          : QString());
    DBText12->setText(aDistribuirTexto());
    if (Editor) Editor->MostraTotais(DBText13->text(), DBText12->text());
}

// Compares the value in the table with the one in the title's row, in whole cents: 10.00 against
// 10.004 gives 1000 both times and is unchanged, while 10.01 gives 1001 and is a change. Null
// differs from zero, so a title not yet in the table counts as changed as soon as it has a value.
bool PaginaRateio::valorMudou() const {
    db::Query& t = titulo();
    const QVariant gravado = primeiroValor(
        QStringLiteral("SELECT VALOR FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K"),
        {{"K", campo(t, "SEQUENCIAL_TITULO_PAGAR")}});
    const QVariant atual = campo(t, "VALOR");
    if (gravado.isNull() != atual.isNull()) return true;
    return std::llround(gravado.toDouble() * 100) != std::llround(atual.toDouble() * 100);
}

// Collects the employee's rights, the approval setting and the title's state, and lets
// permissaoRateio decide; an empty message means allowed. Callers get no result back, so stopping
// them on a refusal is left to recusa.
void PaginaRateio::VerificaPermissaoDistribuicao(AcaoRateio acao) {
    auto q = abreConsulta(sql_rateio::PermissaoFuncionario);
    EntradaPermissaoRateio e;
    e.acao = acao;
    if (!q->IsEmpty()) {
        e.permiteExcluirDistribFin = campo(*q, "PERMITE_EXCLUIR_DISTRIB_FIN");
        // A null right becomes an empty text, which keeps an employee without the right apart from
        // no employee row at all, where the fields keep their initial value.
        if (e.permiteExcluirDistribFin.isNull()) e.permiteExcluirDistribFin = QVariant(QString());
        e.alterarDistribuicao = campo(*q, "ALTERAR_DISTRIBUICAO");
        if (e.alterarDistribuicao.isNull()) e.alterarDistribuicao = QVariant(QString());
    }
    e.aprovacaoPagamento = LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toDouble() == 1;
    e.situacaoAprovacao = campo(titulo(), "SITUACAO_APROVACAO").toString();
    e.origem = campo(titulo(), "ORIGEM").toString();
    const QString mensagem = permissaoRateio(e);
    if (!mensagem.isEmpty()) recusa(mensagem, Informacao);
}

// The permission check comes before the guard, so a refusal leaves the title's state alone. The
// title is then saved before the new row is started, because the row refers to it by key.
void PaginaRateio::b_adicionaClick() {
    VerificaPermissaoDistribuicao(AcaoRateio::Adicionar);
    db::Query& t = titulo();
    // Puts an open title back into editing on every way out, including an exception from Grava.
    struct EmEdicao {
        db::Query& t;
        ~EmEdicao() {
            if (t.Active() && !forms::editando(t)) t.Edit();
        }
    } fim{t};
    if (forms::editando(t) || valorMudou()) {
        m_detalhe->Grava();
        // Saving can take the title out of editing, and the user goes on working on it.
        if (!forms::editando(t)) t.Edit();
        Editor->NovoRegistro(Q_Custo_Titulo_Pagar());
    }
}

void PaginaRateio::b_modificaClick() {
    VerificaPermissaoDistribuicao(AcaoRateio::Alterar);
    // Needed because the grid's double click also comes here, whatever the state of the button.
    if (!m_detalhe->BtnCustoModifica->isEnabled() || Q_Custo_Titulo_Pagar().IsEmpty()) return;
    db::Query& t = titulo();
    // A new title, or one whose value differs from the table, is saved first so that the row is
    // edited against the stored value. A title in plain editing with the same value goes straight
    // to the editor.
    if (t.State() == db::DataSetState::Insert || valorMudou()) {
        m_detalhe->Grava();
        if (!forms::editando(t)) t.Edit();
        Q_Custo_Titulo_Pagar().Edit();
    }
    Editor->AlteraRegistro(Q_Custo_Titulo_Pagar());
}

// Deletes through the editor, then reopens the totals so that the warning uses the figures left
// after the delete.
void PaginaRateio::b_excluiClick() {
    VerificaPermissaoDistribuicao(AcaoRateio::Excluir);
    if (Q_Custo_Titulo_Pagar().IsEmpty()) return;
    Editor->ExcluiRegistro(Q_Custo_Titulo_Pagar());
    ReabreTotal();
    const double falta = Q_Total_Custo.IsEmpty()
                             ? titulo().FieldByName(QStringLiteral("VALOR"))->AsFloat()
                             : Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat();
    // Warns with the missing amount: 300 left of 1000 gives a warning for 300. With no totals row
    // it warns with the full title value; a remainder of zero or below gives none.
    if (Q_Total_Custo.IsEmpty() || falta > 0)
        ui::dialogs().MessageDlg(
            QStringLiteral("Atenção! Faltam %1 a serem distribuídos na apuração dos custos!!!")
                .arg(core::FloatToStr(falta)),
            ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok);
}

// Gives the new row its key from the sequence and its title, then proposes the amount. The totals
// are reopened before the amount is set, so with 400 still to distribute the row starts at 400;
// without a totals row it starts at the full title value.
void PaginaRateio::AfterInsert() {
    db::Query& custo = Q_Custo_Titulo_Pagar();
    custo.FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR"))
        ->SetValue(ProximoValorSequencia(QStringLiteral("TORQA_FIN.SQ_CUSTO_TITULO_PAGAR")));
    custo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(campo(titulo(), "SEQUENCIAL_TITULO_PAGAR"));
    ReabreTotal();
    custo.FieldByName(QStringLiteral("VALOR"))
        ->SetValue(Q_Total_Custo.IsEmpty() ? campo(titulo(), "VALOR") : campo(Q_Total_Custo, "A_DISTRIBUIR"));
}

// Answers false at once for titles without an entry note or with an origin other than "M", and
// also when the note is not found. Only the remaining cases are put to rateioTravadoPelaNota.
bool PaginaRateio::TravadoPelaNota() {
    db::Query& t = titulo();
    EntradaTravaNota e;
    e.temNota = !t.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull();
    e.origemTitulo = campo(t, "ORIGEM").toString();
    if (!e.temNota || e.origemTitulo != QLatin1String("M")) return false;
    auto nota = abreConsulta(sql_rateio::NotaEntrada,
                             {{"SEQUENCIAL_NOTA_ENTRADA", campo(t, "SEQUENCIAL_NOTA_ENTRADA")}});
    if (nota->IsEmpty()) return false;
    e.origemNota = campo(*nota, "ORIGEM").toString();
    e.dataEntrada = campo(*nota, "DATA_ENTRADA");
    e.dataSistema = LeConfiguracao(QStringLiteral("DATA_SISTEMA_CUSTO_NE"));
    // The setting and the entry date may come as date-times; both are turned into day numbers so
    // that the rule compares like with like.
    if (e.dataSistema.typeId() == QMetaType::QDateTime)
        e.dataSistema = core::DateTimeToDays(e.dataSistema.toDateTime());
    if (e.dataEntrada.typeId() == QMetaType::QDateTime)
        e.dataEntrada = core::DateTimeToDays(e.dataEntrada.toDateTime());
    return rateioTravadoPelaNota(e);
}

// Sitting on the query's own event, this check also covers deletes that do not start at
// b_excluiClick.
void PaginaRateio::BeforeDelete() {
    if (TravadoPelaNota()) recusa(kMensagemTravaNota, Erro);
}

void PaginaRateio::AfterPost() {
    GeraCustoTituloPagar();
}

// Entry point for generation after a post. m_gerando turns away calls that arise from gera itself,
// which saves the title and reopens the rows. The work is put off only when the title has pending
// updates and its database is in a transaction; otherwise it runs now.
void PaginaRateio::GeraCustoTituloPagar() {
    if (!m_detalhe || !titulo().Active() || m_gerando) return;
    // Inside the title's save the procedure must read the value being saved: it runs once the row is written.
    if (titulo().UpdatesPending() && titulo().database() && titulo().database()->InTransaction()) {
        m_adiado = true;
        return;
    }
    gera();
}

// Does nothing unless a generation was put off. The flag is cleared first, so a failure in gera or
// a nested call does not start the same work again.
void PaginaRateio::TituloAplicado() {
    if (!m_adiado) return;
    m_adiado = false;
    gera();
}

// Generates the allocation from the entry note. It goes ahead only for a title with a note, when
// rows are missing or the value changed, and when the issue date is not before the configured
// start day. Each return along the way leaves the existing rows untouched.
void PaginaRateio::gera() {
    if (!m_detalhe || !titulo().Active() || m_gerando) return;
    // Resets the flag on every return and on exceptions. It is built after the re-entry test, so a
    // nested call that is turned away cannot clear the flag of the outer one.
    struct Guarda {
        bool& b;
        ~Guarda() { b = false; }
    } guarda{m_gerando};
    m_gerando = true;
    db::Query& t = titulo();
    // The value field's exit runs first.
    if (m_detalhe->DBEdit7->hasFocus()) m_detalhe->DBEdit_PercMulta->setFocus();
    if (t.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull()) return;
    const QVariant chave = campo(t, "SEQUENCIAL_TITULO_PAGAR");
    const bool temLinhas = !primeiroValor(QStringLiteral("SELECT 1 FROM TORQA_FIN.CUSTO_TITULO_PAGAR"
                                                         " WHERE SEQUENCIAL_TITULO_PAGAR = :K"),
                                          {{"K", chave}})
                                .isNull();
    // Rows already there are kept while the value is the same, so a distribution entered by hand
    // is not overwritten by a later post.
    if (temLinhas && !valorMudou()) return;
    QVariant dataSistema = LeConfiguracao(QStringLiteral("DATA_SISTEMA_CUSTO_NE"));
    if (dataSistema.isNull() || t.FieldByName(QStringLiteral("DATA_EMISSAO"))->IsNull()) return;
    const double sistema = dataSistema.typeId() == QMetaType::QDateTime
                               ? core::DateTimeToDays(dataSistema.toDateTime())
                               : dataSistema.toDouble();
    // Compares whole days: with a start day of 45000, an issue at 45000.75 floors to 45000 and
    // goes on, while 44999.9 floors to 44999 and stops here.
    if (std::floor(sistema) >
        std::floor(core::DateTimeToDays(t.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime())))
        return;
    // The direct update brings the stored value level with the edited one before Grava runs, so
    // valorMudou finds no difference from here on.
    if (t.State() == db::DataSetState::Edit) {
        executaSql(QStringLiteral(
                       "UPDATE TORQA_FIN.TITULO_PAGAR SET VALOR = :VALOR WHERE SEQUENCIAL_TITULO_PAGAR = :K"),
                   {{"VALOR", campo(t, "VALOR")}, {"K", chave}});
        m_detalhe->Grava();
    }
    // An empty or invalid due date is passed on as null.
    const QDate dia = m_detalhe->DBDateEdit3->Date();
    const QVariant vencimento = dia.isValid() ? QVariant(core::DateToDays(dia)) : QVariant();
    // No commit of its own: inside the title's save the rows land with it, else in a transaction here.
    emTransacao([&] {
        executaSql(sql_rateio::GeraCusto, {{"SEQUENCIAL_NOTA_ENTRADA", campo(t, "SEQUENCIAL_NOTA_ENTRADA")},
                                           {"SEQUENCIAL_TITULO_PAGAR", chave},
                                           {"DATA_VENCIMENTO", vencimento}});
    });
    // The rows were written by SQL behind the query's back, so it has to be reopened to show them.
    Q_Custo_Titulo_Pagar().Close();
    Q_Custo_Titulo_Pagar().ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(chave);
    Q_Custo_Titulo_Pagar().Open();
}

// Checks before the title is accepted that a species with mandatory allocation is distributed as
// conferenciaRateio requires; an empty message means it is. It applies only in mode 1 and to an
// open title with a value other than zero.
void PaginaRateio::Verifica_Rateio() {
    if (!m_detalhe || m_detalhe->AtivaOuDesativa != 1 || !titulo().Active()) return;
    db::Query& t = titulo();
    const double valor = t.FieldByName(QStringLiteral("VALOR"))->AsFloat();
    if (valor == 0) return;
    const QVariant obrigatorio =
        primeiroValor(QStringLiteral("SELECT OBRIGATORIO_RATEIO_CUSTO_PAGAR FROM TORQA_FIN.ESPECIE_TITULO"
                                     " WHERE CODIGO_ESPECIE = :ESPECIE"),
                      {{"ESPECIE", campo(t, "CODIGO_ESPECIE")}});
    // A species that is not found, or whose flag is null, converts to 0 and so counts as not
    // mandatory.
    if (obrigatorio.toDouble() != 1) return;
    const double soma = primeiroValor(sql_rateio::SomaCusto,
                                      {{"SEQUENCIAL_TITULO_PAGAR", campo(t, "SEQUENCIAL_TITULO_PAGAR")}})
                            .toDouble();
    const QString mensagem = conferenciaRateio(valor, soma);
    if (mensagem.isEmpty()) return;
    // The refusal comes last: by then the callback has run and the title is back in editing, ready
    // for the user to correct the rows.
    if (AoRecusarRateio()) AoRecusarRateio()();
    if (!forms::editando(t)) t.Edit();
    recusa(mensagem, Erro);
}

// Without the global search form only the focus moves. A search closed without a choice leaves the
// typed table as it was.
void PaginaRateio::SpeedButton4Click() {
    Edit2->setFocus();
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(sql_rateio::PesquisaTabela);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant tabela = F_PesquisaGlobal->Open();
    if (tabela.isNull() || !tabela.isValid()) return;
    Edit2->setText(QString::number(tabela.toLongLong()));
    // setText does not emit editingFinished, so it is sent by hand to fill in the table's
    // description.
    emit Edit2->editingFinished();
}

// Applies the chosen allocation table to the title. The title is saved first, because the
// statement works on the stored row by its key; a title in editing without a DATA_BAIXA is saved
// even when its value is unchanged.
void PaginaRateio::SpeedButton5Click() {
    db::Query& t = titulo();
    if (t.State() == db::DataSetState::Insert || valorMudou() ||
        (t.State() == db::DataSetState::Edit && t.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull())) {
        m_detalhe->Grava();
        if (!forms::editando(t)) t.Edit();
    }
    // Checked after the save, so a click without a table still stores the title.
    if (Edit2->text().trimmed().isEmpty()) return;
    if (ui::dialogs().MessageDlg(
            QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela %1?")
                .arg(Label44->text()),
            ui::MsgDlgType::Confirmation, ui::MsgDlgButtons::YesNo) != ui::DialogResult::Yes)
        return;
    const QVariant chave = campo(t, "SEQUENCIAL_TITULO_PAGAR");
    emTransacao([&] {
        executaSql(sql_rateio::IncluiTabela, {{"p_id_tabela_rateio", Edit2->text().toLongLong()},
                                              {"p_sequencial_titulo_pagar", chave}});
    });
    // Reopened with the title's key so that the grid shows the rows the statement inserted.
    Q_Custo_Titulo_Pagar().Close();
    Q_Custo_Titulo_Pagar().ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(chave);
    Q_Custo_Titulo_Pagar().Open();
}

} // namespace erp::payables
