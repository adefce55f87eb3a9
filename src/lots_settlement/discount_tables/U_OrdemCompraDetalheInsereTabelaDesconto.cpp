/*
 * Turns four optional filters into links between one order and its company's discount rows.
 * Leaving a filter edit runs its value through saiFiltro, which refreshes the label beside it; the
 * search buttons reach the same exit handlers through pesquisa. Confirming reads the edits and not
 * the labels, counts the matching rows with Q_Consulta, asks, and then runs one insert block per
 * row before closing. The order and company are fixed at construction, and both queries are closed
 * before their parameters are bound again.
 */
#include "lots_settlement/discount_tables/U_OrdemCompraDetalheInsereTabelaDesconto.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "forms/FormParts.h"
#include "forms/LayoutBuilder.h"
#include "forms/NumEdit.h"
#include "forms/Recusa.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/discount_tables/TabelaDescontoRegras.h"
#include "lots_settlement/discount_tables/TabelaDescontoSql.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"

using namespace erp::forms;
using namespace erp::forms::layout;
using namespace erp::lots_settlement;
using erp::ui::connectHandler;
namespace sqld = erp::lots_settlement::sql_desconto;

namespace {

const int kPrograma = 8968;

// A filter holds a key, so it shows no decimals and no thousands separator.
TNumEdit* filtro(QWidget* pai, const char* nome) {
    auto* e = named(new TNumEdit(pai), nome);
    e->SetDecimals(0);
    e->SetShowSeparator(false);
    e->setMaximumWidth(80);
    return e;
}

// The starting text is Todas, without a trailing blank; leaving the edit at 0 or less shows
// TodasSaida, which has one. Do not compare the label's text to find out whether a filter is set.
QLabel* rotulo(QWidget* pai, const char* nome) {
    auto* l = named(new QLabel(msg_desconto::Todas, pai), nome);
    l->setMinimumWidth(220);
    return l;
}

} // namespace

// The queries get their SQL here but are opened later: Q_Empresa when the form is shown,
// Q_Consulta when the user confirms.
TF_OrdemCompraDetalheInsereTabelaDesconto::TF_OrdemCompraDetalheInsereTabelaDesconto(double ordem,
                                                                                     double empresa,
                                                                                     QWidget* parent)
    : TF_Single_Form5(parent), m_ordem(ordem), m_empresa(empresa) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheInsereTabelaDesconto"));
    SetCaption(QStringLiteral("Ordem Compra Inserir Tabela Desconto"));
    setUpQuery(Q_Empresa, "Q_Empresa", sqld::Empresa);
    setUpQuery(Q_Consulta, "Q_Consulta", sqld::Consulta);
    btnConfirma = addBarButton(ToolBar1, QStringLiteral("btnConfirma"), QStringLiteral("&Confirma"),
                               QStringLiteral("Fechar a tela"));
    setBoldNavy(btnConfirma);
    btnConfirma->setProperty("tag", 0);
    B_Sair->setProperty("tag", 1);

    auto* p = new QWidget(this);
    lblEmpresa = named(new QLabel(p), "lblEmpresa");
    setBoldNavy(lblEmpresa);
    nedtEspecie = filtro(p, "nedtEspecie");
    btnEspecie = searchButton(p, "btnEspecie");
    lblEspecie = rotulo(p, "lblEspecie");
    nedtClassificacao = filtro(p, "nedtClassificacao");
    btnClassificacao = searchButton(p, "btnClassificacao");
    lblClassificacao = rotulo(p, "lblClassificacao");
    nedtTipificacao = filtro(p, "nedtTipificacao");
    btnTipificacao = searchButton(p, "btnTipificacao");
    lblTipificacao = rotulo(p, "lblTipificacao");
    nedtQualidade = filtro(p, "nedtQualidade");
    btnQualidade = searchButton(p, "btnQualidade");
    lblQualidade = rotulo(p, "lblQualidade");
    barraDeProgresso = named(new QProgressBar(p), "barraDeProgresso");
    // The grid has four columns: caption, edit, search button and description. The company name
    // spans the last three and the progress bar spans the whole row; column 3, the description,
    // takes the spare width.
    Grid{"Empresa",
         Span(3, lblEmpresa),
         br,
         "Espécie",
         nedtEspecie,
         btnEspecie,
         lblEspecie,
         br,
         "Classificação",
         nedtClassificacao,
         btnClassificacao,
         lblClassificacao,
         br,
         "Tipificação",
         nedtTipificacao,
         btnTipificacao,
         lblTipificacao,
         br,
         "Qualidade",
         nedtQualidade,
         btnQualidade,
         lblQualidade,
         br,
         Span(4, barraDeProgresso)}
        .columnStretch(3, 1)
        .attachTo(p);
    ClientLayout()->addWidget(p);
    ClientLayout()->addStretch(1);
    resize(520, 250);

    connectHandler(btnConfirma, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalheInsereTabelaDesconto::btnConfirmaClick);
    const std::pair<TNumEdit*, QToolButton*> pares[] = {{nedtEspecie, btnEspecie},
                                                        {nedtClassificacao, btnClassificacao},
                                                        {nedtTipificacao, btnTipificacao},
                                                        {nedtQualidade, btnQualidade}};
    for (const auto& [edit, botao] : pares)
        searchKey(edit, botao);
    connectHandler(btnEspecie, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalheInsereTabelaDesconto::btnEspecieClick);
    connectHandler(btnClassificacao, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalheInsereTabelaDesconto::btnClassificacaoClick);
    connectHandler(btnTipificacao, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalheInsereTabelaDesconto::btnTipificacaoClick);
    connectHandler(btnQualidade, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalheInsereTabelaDesconto::btnQualidadeClick);
    // Qt emits editingFinished on Return as well as on loss of focus, so an exit handler can run
    // while its edit still has the focus. Running it again for the same value just sets the same
    // label.
    connectHandler(nedtEspecie, &QLineEdit::editingFinished, this,
                   &TF_OrdemCompraDetalheInsereTabelaDesconto::nedtEspecieExit);
    connectHandler(nedtClassificacao, &QLineEdit::editingFinished, this,
                   &TF_OrdemCompraDetalheInsereTabelaDesconto::nedtClassificacaoExit);
    connectHandler(nedtTipificacao, &QLineEdit::editingFinished, this,
                   &TF_OrdemCompraDetalheInsereTabelaDesconto::nedtTipificacaoExit);
    connectHandler(nedtQualidade, &QLineEdit::editingFinished, this,
                   &TF_OrdemCompraDetalheInsereTabelaDesconto::nedtQualidadeExit);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::FormShow() {
    TF_Single_Form5::FormShow();
    OrganizaBotoesBarra(ToolBar1);
    if (nedtEspecie->isEnabled()) nedtEspecie->setFocus();
    // Closed first so that a repeated show reads the company again instead of keeping the old
    // result.
    Q_Empresa.Close();
    Q_Empresa.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(m_empresa);
    Q_Empresa.Open();
    // The '09' format in the SQL pads the code to two digits behind a blank for the sign: company
    // 1 reads " 01 - " and its name. A company without a row leaves the heading empty.
    lblEmpresa->setText(Q_Empresa.IsEmpty() ? QString()
                                            : Q_Empresa.FieldByName(QStringLiteral("EMPRESA"))->AsString());
    barraDeProgresso->setValue(0);
}

// Shared exit of the four filters: `tabela` and `chave` name the table in TORQA_PEC and its key
// column. With 3 typed as the species, DESCRICAO is read from ESPECIE_GADO where ID_ESPECIE_GADO
// is 3; with 0 the lambda is not called and no query runs.
void TF_OrdemCompraDetalheInsereTabelaDesconto::saiFiltro(TNumEdit* edit, QLabel* rotulo, const char* tabela,
                                                          const char* chave) {
    const SaidaFiltro s = saidaFiltro(edit->Value(), [&](const QVariant& valor) -> std::optional<QString> {
        const QVariant d = BuscaValorCampo(QStringLiteral("TORQA_PEC.") + QString::fromLatin1(tabela),
                                           QStringLiteral("DESCRICAO"), QString::fromLatin1(chave), QString(),
                                           valor.toLongLong());
        // A null result is taken to mean that no row has this key.
        if (d.isNull()) return std::nullopt;
        return d.toString();
    });
    // For an unknown key just the label is emptied; the code stays in the edit for the user to
    // correct, and it would still be bound if the user confirmed.
    rotulo->setText(s.rotulo);
    if (s.voltaFoco) edit->setFocus();
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtEspecieExit() {
    saiFiltro(nedtEspecie, lblEspecie, "ESPECIE_GADO", "ID_ESPECIE_GADO");
}

// The band is looked up by its key alone; the species and the company come into play when
// Q_Consulta combines the filters.
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtClassificacaoExit() {
    saiFiltro(nedtClassificacao, lblClassificacao, "CLASSIFICACAO_PESAGEM", "ID_CLASSIFICACAO_PESAGEM");
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtTipificacaoExit() {
    saiFiltro(nedtTipificacao, lblTipificacao, "TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO");
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtQualidadeExit() {
    saiFiltro(nedtQualidade, lblQualidade, "QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA");
}

// A code chosen goes into the edit, whose exit then shows its description; a search closed without a
// choice changes nothing.
void TF_OrdemCompraDetalheInsereTabelaDesconto::pesquisa(
    TNumEdit* edit, const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores) {
    // The searches without bind variables take the shorter call; the band search passes its
    // company and species.
    const QVariant v = valores.empty() ? F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch)
                                       : F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, valores);
    if (v.isNull() || !v.isValid()) return;
    edit->SetValue(v.toDouble());
    edit->setFocus();
    // Setting a value from code does not emit editingFinished, so the exit handler is called here
    // to bring the label in line with the new code. A new filter edit needs its own line in this
    // chain, or its label stays stale after a search.
    if (edit == nedtEspecie) nedtEspecieExit();
    if (edit == nedtClassificacao) nedtClassificacaoExit();
    if (edit == nedtTipificacao) nedtTipificacaoExit();
    if (edit == nedtQualidade) nedtQualidadeExit();
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnEspecieClick() {
    // A disabled button sends no click, so this check matters when the public handler is called
    // directly.
    if (!btnEspecie->isEnabled()) return;
    pesquisa(nedtEspecie, sqld::PesquisaEspecie.arg(kPrograma));
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnClassificacaoClick() {
    if (!btnClassificacao->isEnabled()) return;
    // The test is on the text, not the value: an empty edit is refused, while a typed 0 passes and
    // lists the bands of any species through the DECODE in the SQL.
    if (nedtEspecie->text().trimmed().isEmpty()) {
        // The focus moves before the refusal because recusa is expected not to return; no return
        // statement follows it, and the search would otherwise open without a species.
        nedtEspecie->setFocus();
        recusa(msg_desconto::InformeEspecie);
    }
    pesquisa(nedtClassificacao, sqld::PesquisaClassificacao.arg(kPrograma),
             {{QStringLiteral("CODIGO_EMPRESA"), m_empresa},
              {QStringLiteral("ID_ESPECIE_GADO"), nedtEspecie->Value()}});
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnTipificacaoClick() {
    if (!btnTipificacao->isEnabled()) return;
    pesquisa(nedtTipificacao, sqld::PesquisaTipificacao.arg(kPrograma));
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnQualidadeClick() {
    if (!btnQualidade->isEnabled()) return;
    pesquisa(nedtQualidade, sqld::PesquisaQualidade.arg(kPrograma));
}

// Links the matching rows to the order. For example, species 2 with the other filters at 0 offers
// the company's rows of species 2 that the order does not have yet; if there are 5, the question
// names 5 and the bar runs from 0 to 5.
void TF_OrdemCompraDetalheInsereTabelaDesconto::btnConfirmaClick() {
    Q_Consulta.Close();
    auto param = [this](const char* nome, const QVariant& v) {
        Q_Consulta.ParamByName(QString::fromLatin1(nome)).SetValue(v);
    };
    param("CODIGO_EMPRESA", m_empresa);
    // A filter bound as 0 makes its DECODE compare the column with itself, so it excludes no row
    // that has a value there.
    param("ID_ESPECIE_GADO", nedtEspecie->Value());
    param("ID_CLASSIFICACAO_PESAGEM", nedtClassificacao->Value());
    param("ID_TIPIFICACAO_GADO", nedtTipificacao->Value());
    param("ID_QUALIDADE_CARCACA", nedtQualidade->Value());
    // Feeds the NOT EXISTS of the query: rows already linked to this order are left out, so
    // confirming a second time does not offer them again.
    param("ID_ORDEM_COMPRA_GADO", m_ordem);
    Q_Consulta.Open();
    const int n = Q_Consulta.RecordCount();
    // Relies on recusa leaving the handler; otherwise the user would be asked about 0 rows.
    if (n == 0) recusa(msg_desconto::NadaAGerar);
    // Any answer but Yes returns with nothing inserted and the dialog still open, filters as
    // typed.
    if (erp::ui::dialogs().MessageDlg(perguntaGeracao(n), erp::ui::MsgDlgType::Confirmation,
                                      erp::ui::MsgDlgButtons::YesNo) != erp::ui::DialogResult::Yes)
        return;
    barraDeProgresso->setRange(0, n);
    barraDeProgresso->setValue(0);
    erp::db::Query insere;
    insere.DatabaseName = QStringLiteral("Data_Base");
    // The statement is set once; the loop just binds new values before each run.
    insere.SetSQL(sqld::InsereVinculo);
    // Each link is committed by its own block: those made before a failure stay made.
    for (Q_Consulta.First(); !Q_Consulta.Eof(); Q_Consulta.Next()) {
        insere.ParamByName(QStringLiteral("ID_TABELA_DESCONTO"))
            .SetValue(Q_Consulta.FieldByName(QStringLiteral("ID_TABELA_DESCONTO"))->Value());
        insere.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetValue(m_ordem);
        // The percentage is copied into the link, which from then on holds its own value apart
        // from the discount table's.
        insere.ParamByName(QStringLiteral("PERCENTUAL_DESCONTO"))
            .SetValue(Q_Consulta.FieldByName(QStringLiteral("PERCENTUAL_DESCONTO"))->Value());
        insere.ExecSQL();
        // Counts rows handled, not rows inserted: the block inserts nothing for a row linked
        // elsewhere since the query was opened, yet the bar still advances and reaches n.
        barraDeProgresso->setValue(barraDeProgresso->value() + 1);
    }
    // Reached after the whole loop. An exception from an insert skips it, so the dialog stays open
    // and another confirmation picks up the rows still unlinked.
    Close();
}
