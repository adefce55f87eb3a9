// Report positions in millimetres inside the margins of an A4 portrait page (197.3 mm wide).
#include "payables/history/HistoricoPagamento.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/EditorSupport.h"
#include "forms/ScreenKit.h"
#include "forms/U_Preview.h"
#include "frame/U_Funcoes.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/history/HistoricoRegras.h"
#include "payables/history/HistoricoSql.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "payables/values/Apoio.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

namespace erp::payables {

namespace {
// Mask of the amounts on screen. The report uses the next one, which has a separate part for
// negatives with its own minus sign.
const QString kMascara = QStringLiteral("##,###,##0.00");
const QString kMascaraRelatorio = QStringLiteral("#,0.00;-#,0.00");
// Page width less both margins: 210 - 6.35 - 6.35 = 197.3. A change of the margins in
// montaRelatorio must be carried over here and to the column positions.
constexpr double kLargura = 197.3;
// Height of a printed text line, and also of the detail band, so payments follow each other
// without a gap.
constexpr double kLinha = 4;
// The summary's rows, from the top of its band.
constexpr double linhas[] = {9.26, 13.49, 17.73, 21.96, 26.19};

// Sets up the query without a data source; the constructor links the four that feed grids.
void prepara(db::Query& q, const char* nome, const QString& texto) {
    q.DatabaseName = QStringLiteral("Data_Base");
    q.Name = QString::fromLatin1(nome);
    q.SetSQL(texto);
}

// Null and zero look different on purpose: a null or absent field gives an empty text, a zero
// gives a formatted amount.
QString formata(db::Field* f) {
    if (!f || f->IsNull()) return {};
    return core::FormatFloat(kMascara, f->AsFloat());
}

ui::GridColumn coluna(const char* campo, const char* titulo) {
    ui::GridColumn c;
    c.fieldName = QString::fromLatin1(campo);
    c.caption = QString::fromUtf8(titulo);
    c.readOnly = true;
    return c;
}

// Grids made here start under pai, but abaGrade may move them to a page of their own later.
ui::DbGrid* grade(QWidget* pai, const char* nome, db::DataSource* ds,
                  std::initializer_list<std::pair<const char*, const char*>> colunas) {
    auto* g = forms::named(new ui::DbGrid(pai), nome);
    g->setDataSource(ds);
    std::vector<ui::GridColumn> c;
    for (const auto& [campo, titulo] : colunas)
        c.push_back(coluna(campo, titulo));
    g->setColumns(std::move(c));
    return g;
}

report::ReportFont fonte(double pontos = 7, bool negrito = false) {
    return report::ReportFont::sized(pontos, negrito);
}
} // namespace

// Prepares queries and report without opening anything, so it can run before a detail form is
// bound. sql_baixa keeps the unfiltered text, from which ValorPagoSemModalidade derives its own
// and to which restauraBaixa returns.
HistoricoPagamento::HistoricoPagamento() {
    sql_baixa = QString::fromUtf8(sql::Baixa);
    prepara(Q_Baixa, "Q_Baixa", sql_baixa);
    prepara(Q_ConfigTorqa, "Q_ConfigTorqa", QString::fromUtf8(sql::ConfigTorqa));
    prepara(Q_Resumo, "Q_Resumo", QString::fromUtf8(sql::Resumo));
    prepara(Q_HistoricoCancelamentoPagFor, "Q_HistoricoCancelamentoPagFor",
            QString::fromUtf8(sql::HistoricoCancelamentoPagFor));
    prepara(Q_HistoricoCancelamento, "Q_HistoricoCancelamento",
            QString::fromUtf8(sql::HistoricoCancelamento));
    prepara(Q_HistoricoAprovacao, "Q_HistoricoAprovacao", QString::fromUtf8(sql::HistoricoAprovacao));
    for (const char* c : {"DATA", "DATA_CRIACAO"})
        Q_Baixa.DeclareFieldType(QString::fromLatin1(c), db::FieldType::DateTime);
    // Runs for the full and for the filtered text alike, so both must return these columns.
    Q_Baixa.AfterOpen = [this](db::DataSet&) {
        for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO",
                              "VALOR_ABERTO", "VALOR_COTACAO", "VALOR_LIQUIDADO"})
            Q_Baixa.FieldByName(QString::fromLatin1(c))->DisplayFormat = kMascara;
    };
    Q_Resumo.AfterOpen = [this](db::DataSet&) {
        for (const char* c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
            Q_Resumo.FieldByName(QString::fromLatin1(c))->DisplayFormat = QStringLiteral(",0.00");
    };
    m_dsBaixa.SetDataSet(&Q_Baixa);
    m_dsPagFor.SetDataSet(&Q_HistoricoCancelamentoPagFor);
    m_dsCancelamento.SetDataSet(&Q_HistoricoCancelamento);
    m_dsAprovacao.SetDataSet(&Q_HistoricoAprovacao);
    // Just the layout is built now. Title values are fetched by the callbacks when printing
    // starts.
    montaRelatorio();
}

HistoricoPagamento::~HistoricoPagamento() = default;

// Follows both pointers without a test. abre and restauraBaixa check them first; other callers
// must be sure that a detail form with its list is bound.
db::Query& HistoricoPagamento::titulo() const {
    return m_detalhe->lista()->Q_TituloPagar;
}

// Builds the payments grid, the currency summary and three further history tabs. m_detalhe must be
// set before, as its tab control receives those tabs. Only the panel with the payments and the
// summary is returned; the other pages go straight to the tab control.
QWidget* HistoricoPagamento::cria(QWidget* pai, db::DataSource&) {
    auto* painel = new QWidget(pai);
    auto* coluna = new QVBoxLayout(painel);
    coluna->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QHBoxLayout;
    DBGrid1 = grade(painel, "DBGrid1", &m_dsBaixa,
                    {{"CONCILIADO", "Conc."},
                     {"DATA", "Data"},
                     {"CODIGO_TIPO_BAIXA", "Tipo"},
                     {"CIFRA", "Moeda"},
                     {"VALOR_BRUTO", "Bruto"},
                     {"ACRESCIMOS", "Acréscimos"},
                     {"DESCONTOS", "Descontos"},
                     {"VALOR_LIQUIDO", "Líquido"},
                     {"VALOR_COTACAO", "Cotação"},
                     {"CODIGO_BANCO", "Banco"},
                     {"CODIGO_AGENCIA", "Agência"},
                     {"NUMERO_CONTA", "Conta"},
                     {"SITUACAO", "Situação"},
                     {"DOCUMENTO", "Documento"},
                     {"OBSERVACAO", "Observações"},
                     {"USUARIO", "Usuário"},
                     {"DATA_CRIACAO", "Data Criação"},
                     {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem"}});
    // A reversal in red; the selected cell of the focused grid in white.
    DBGrid1->setCellColorHook([this](int row, db::Field*, ui::CellColors& cores) {
        if (cores.selected && DBGrid1->hasFocus()) return;
        cores.foreground = DBGrid1->dataModel()->valueAt(row, QStringLiteral("ESTORNO")).toInt() == 1
                               ? QColor(Qt::red)
                               : QColor(Qt::black);
    });
    auto* imprime = new QAction(QStringLiteral("Imprime"), DBGrid1);
    imprime->setObjectName(QStringLiteral("MenuItem6"));
    imprime->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    DBGrid1->addAction(imprime);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    topo->addWidget(DBGrid1, 1);
    b_imprimir = forms::named(new QToolButton(painel), "b_imprimir");
    b_imprimir->setText(QStringLiteral("Im&prime"));
    b_imprimir->setToolTip(QStringLiteral("Imprime Histórico Pagamento"));
    b_imprimir->setToolButtonStyle(Qt::ToolButtonTextOnly);
    topo->addWidget(b_imprimir, 0, Qt::AlignTop);
    coluna->addLayout(topo, 1);
    ui::connectHandler(b_imprimir, &QToolButton::clicked, m_detalhe, [this] { b_imprimirClick(); });
    // Goes through the button, so the shortcut does nothing while abre has the button disabled for
    // an empty history.
    ui::connectHandler(imprime, &QAction::triggered, m_detalhe, [this] {
        if (b_imprimir->isEnabled()) b_imprimir->click();
    });

    // The summary: a legend, then the national, rate and foreign panels, one line per row.
    auto* resumo = new QHBoxLayout;
    // Adds one panel and stores its labels in column coluna of m_celulas: 0 captions, 1 national,
    // 2 rate, 3 foreign. Each panel has the same number of labels, so a row lines up across the
    // panels. The int parameter hides the layout of the same name outside.
    auto painelResumo = [&](const char* nome, const QString& titulo, int coluna) {
        auto* g = forms::named(new QGroupBox(titulo, painel), nome);
        auto* v = new QVBoxLayout(g);
        v->setContentsMargins(4, 2, 4, 2);
        for (int l = 0; l < Linhas; ++l) {
            auto* t = new QLabel(g);
            // The object name joins panel and row, for example pCotacao_0 for the first rate.
            t->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(nome)).arg(l));
            t->setAlignment(coluna == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                        : Qt::AlignRight | Qt::AlignVCenter);
            v->addWidget(t);
            m_celulas[l][coluna] = t;
        }
        // The national panel gets twice the stretch of the others.
        resumo->addWidget(g, coluna == 1 ? 2 : 1);
        return g;
    };
    pLegenda = forms::named(new QGroupBox(QStringLiteral("Legenda"), painel), "pLegenda");
    auto* legenda = new QVBoxLayout(pLegenda);
    legenda->addWidget(new QLabel(QStringLiteral("Liquidação"), pLegenda));
    auto* estorno = new QLabel(QStringLiteral("Estorno"), pLegenda);
    estorno->setStyleSheet(QStringLiteral("color: red"));
    legenda->addWidget(estorno);
    resumo->addWidget(pLegenda);
    auto* rotulos = painelResumo("pRotulos", QString(), 0);
    rotulos->setFlat(true);
    pMoedaNacional = painelResumo("pMoedaNacional", QStringLiteral("Moeda Nacional"), 1);
    pCotacao = painelResumo("pCotacao", QStringLiteral("Cotação"), 2);
    pMoedaEstrangeira = painelResumo("pMoedaEstrangeira", QString(), 3);
    // One caption per row, in the order of the Linha enumeration and of the table in montaResumo;
    // the three must change together. montaResumo later replaces the captions of Liquidado1 and
    // Liquidado2.
    const char* const captions[] = {"Original",  "Atualizado", "Liquidado",
                                    "Liquidado", "Liquidado",  "Em Aberto"};
    for (int l = 0; l < Linhas; ++l)
        m_celulas[l][0]->setText(QString::fromLatin1(captions[l]));
    coluna->addLayout(resumo);

    // The other histories, each a tab of its own on the detail.
    QTabWidget* abas = m_detalhe->PageControl1;
    // The grid is created under the tab control and moved here to its page, which then owns it.
    // The page is returned so that abre can find its tab by widget, independent of the tab's
    // position.
    auto abaGrade = [&](const char* nome, const char* titulo, ui::DbGrid* g) {
        auto* pagina = forms::named(new QWidget(abas), nome);
        auto* v = new QVBoxLayout(pagina);
        g->setParent(pagina);
        v->addWidget(g);
        abas->addTab(pagina, QString::fromUtf8(titulo));
        return pagina;
    };
    TabSheet7 = abaGrade("TabSheet7", "Histórico Cancelamento PagFor",
                         grade(abas, "DBGridCancelamentoPagFor", &m_dsPagFor,
                               {{"SEQUENCIAL_PAGAMENTO", "Chave"},
                                {"NUMERO_PAGAMENTO", "Número Pagamento"},
                                {"DATA_PAGAMENTO", "Data Pagamento"},
                                {"MODALIDADE_PAGAMENTO", "Modalidade"},
                                {"RETORNO", "Retorno"},
                                {"DATA_BAIXA", "Data Baixa"},
                                {"USUARIO_CANCELAMENTO", "Usuário"}}));
    tbHistoricoCancelamentoBaixa = abaGrade("tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa",
                                            grade(abas, "DBGridCancelamentoBaixa", &m_dsCancelamento,
                                                  {{"DATA_CRIACAO", "Cancelamento"},
                                                   {"USUARIO", "Usuário"},
                                                   {"DATA", "Baixa"},
                                                   {"VALOR", "Valor"}}));
    tbsHistoricoAprovacao =
        abaGrade("tbsHistoricoAprovacao", "Histórico Aprovação",
                 grade(abas, "DBGridAprovacao", &m_dsAprovacao,
                       {{"TIPO_DESCRICAO", "Tipo"}, {"USUARIO", "Usuário"}, {"DATA", "Data"}}));
    // Refreshes the currency panels whenever the user comes back to this tab. The panel's parent
    // is the page, which is what the tab control reports as current. With painel as context, Qt
    // drops the connection when the panel dies.
    QObject::connect(abas, &QTabWidget::currentChanged, painel, [this, painel] {
        if (m_detalhe->PageControl1->currentWidget() == painel->parentWidget()) AjustaPaineisMoedaDoTitulo();
    });
    return painel;
}

// Leaves the SQL text alone, so it serves the full and the filtered history. HOJE comes from the
// server's clock with the time cut off, so a wrong date on the workstation does not affect the
// result.
void HistoricoPagamento::abreBaixa(const QVariant& chave) {
    Q_Baixa.Close();
    Q_Baixa.ParamByName(QStringLiteral("sequencial")).SetValue(chave);
    Q_Baixa.ParamByName(QStringLiteral("HOJE")).SetValue(core::DateToDays(RetornaDataHoraServidor().date()));
    Q_Baixa.Open();
}

// Brings back the full history for the current title. Needed after ValorPagoSemModalidade, which
// leaves its filtered text in the query.
void HistoricoPagamento::restauraBaixa() {
    if (!m_detalhe || !m_detalhe->lista()) return;
    Q_Baixa.Close();
    Q_Baixa.SetSQL(sql_baixa);
    abreBaixa(titulo().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
}

// Sums the gross value of the payments that pass the filter, counting reversals as negative.
// Payments of 100 and 40 and a reversal of 40 give 100 + 40 - 40 = 100. Q_Baixa stays filtered
// afterwards, and so does the grid, until restauraBaixa runs. The grid must exist, so cria comes
// first.
double HistoricoPagamento::ValorPagoSemModalidade() {
    const QVariant chave = titulo().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    Q_Baixa.Close();
    // Starts again from the full text, so the marker is there to be replaced even when the last
    // call already filtered the query.
    Q_Baixa.SetSQL(sql_baixa);
    SubstituiTextoSQL(Q_Baixa, QStringLiteral("/*FILTRO*/"), QString::fromLatin1(sql::FiltroSemModalidade));
    abreBaixa(chave);
    double total = 0;
    // Remembered because the loop ends past the last row. On an empty result there is no row to
    // return to, hence the test after the loop.
    const int atual = Q_Baixa.RecNo();
    // Keeps the grid from repainting while the loop moves through the rows it displays.
    DBGrid1->setUpdatesEnabled(false);
    for (Q_Baixa.First(); !Q_Baixa.Eof(); Q_Baixa.Next()) {
        const double bruto = apoio::numero(Q_Baixa.FieldByName(QStringLiteral("VALOR_BRUTO")));
        // ESTORNO other than 0 marks a reversal, whose gross value is taken off the total.
        total += apoio::numero(Q_Baixa.FieldByName(QStringLiteral("ESTORNO"))) != 0 ? -bruto : bruto;
    }
    if (atual > 0) Q_Baixa.SetRecNo(atual);
    DBGrid1->setUpdatesEnabled(true);
    return total;
}

// Legend and national panel are shown in both cases; rate and foreign amounts mean something only
// for a foreign currency and go together.
void HistoricoPagamento::AjustaPaineisMoeda(bool mostraEstrangeira) {
    pLegenda->setVisible(true);
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(mostraEstrangeira);
    pMoedaEstrangeira->setVisible(mostraEstrangeira);
}

// Decides from the title's index code and the configured national currency. With national code 1,
// a title with code 2 is foreign; one with code 1, or with either code null, is national.
void HistoricoPagamento::AjustaPaineisMoedaDoTitulo() {
    db::Query& t = titulo();
    if (!t.Active()) return;
    const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    const QVariant indice = t.FieldByName(QStringLiteral("CODIGO_INDICE"))->Value();
    const bool estrangeira =
        !nacional.isNull() && !indice.isNull() && indice.toDouble() != nacional.toDouble();
    AjustaPaineisMoeda(estrangeira);
    // Looked up only for a foreign title, since otherwise the panel that bears this heading is
    // hidden.
    if (estrangeira)
        pMoedaEstrangeira->setTitle(
            apoio::primeiroValor(
                QStringLiteral("SELECT CIFRA FROM TORQA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA"),
                {{"CODIGO_MOEDA", indice}})
                .toString());
    // Writes to the title record itself, hence the test that it is being edited. With nothing left
    // open, today's rate is set to zero.
    if (forms::editando(t) && apoio::numero(t.FieldByName(QStringLiteral("VALOR_ABERTO"))) == 0)
        t.FieldByName(QStringLiteral("COTACAO_HOJE"))->SetValue(0.0);
}

// Hides or shows a row across all the panels at once, caption included, so the remaining rows stay
// aligned.
void HistoricoPagamento::mostraLinha(Linha l, bool sim) {
    for (QLabel* c : m_celulas[l])
        c->setVisible(sim);
}

// isHidden tells whether the row itself was hidden. isVisible would also be false while another
// tab is in front, and the report, which asks here, would then drop a row that the screen has.
bool HistoricoPagamento::linhaVisivel(Linha l) const {
    return !m_celulas[l][0]->isHidden();
}

// This and the two methods below read back what montaResumo wrote, as formatted text: column 0 is
// the caption, 1 the national value, 3 the foreign one.
QString HistoricoPagamento::rotulo(Linha l) const {
    return m_celulas[l][0]->text();
}

QString HistoricoPagamento::valorNacional(Linha l) const {
    return m_celulas[l][1]->text();
}

QString HistoricoPagamento::valorEstrangeiro(Linha l) const {
    return m_celulas[l][3]->text();
}

// Gathers the currency symbols in a plain structure, lets resumoMoedas decide headings, captions
// and visible rows, then fills the cells. It reads Q_Baixa and Q_Resumo, so abre must have opened
// both for the same title.
void HistoricoPagamento::montaResumo() {
    db::Query& t = titulo();
    const QVariant chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    auto cifras = apoio::consulta(QString::fromUtf8(sql::CifrasMoedas), {{"sequencial_titulo_pagar", chave}});
    EntradaResumoMoedas e;
    e.temConfiguracao = !cifras->IsEmpty();
    if (e.temConfiguracao) {
        e.cifraNacional = cifras->FieldByName(QStringLiteral("cifra_nacional"))->AsString();
        e.cifraEstrangeira1 = cifras->FieldByName(QStringLiteral("cifra_estrangeira1"))->AsString();
        e.contaMoedaInternacional =
            cifras->FieldByName(QStringLiteral("conta_moeda_internacional"))->AsInteger();
        e.cifraInternacional1 = cifras->FieldByName(QStringLiteral("cifra_internacional1"))->AsString();
        e.cifraInternacional2 = cifras->FieldByName(QStringLiteral("cifra_internacional2"))->AsString();
        const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
        // An unknown national currency never makes the title foreign.
        e.tituloEstrangeiro =
            !nacional.isNull() &&
            apoio::numero(t.FieldByName(QStringLiteral("CODIGO_INDICE"))) != nacional.toDouble();
        e.cifraTitulo = t.FieldByName(QStringLiteral("CIFRA"))->AsString();
    }
    const ResumoMoedas r = resumoMoedas(e);
    // Without a configuration row, headings and panel visibility stay as they are. The two
    // optional rows below are set in either case.
    if (e.temConfiguracao) {
        pMoedaNacional->setTitle(r.tituloNacional);
        pMoedaEstrangeira->setTitle(r.tituloEstrangeira);
        AjustaPaineisMoeda(r.mostraEstrangeira);
    }
    mostraLinha(Liquidado1, r.liquidado1);
    mostraLinha(Liquidado2, r.liquidado2);
    m_celulas[Liquidado1][0]->setText(r.rotuloLiquidado1);
    m_celulas[Liquidado2][0]->setText(r.rotuloLiquidado2);

    auto f = [&](const char* c) { return t.FieldByName(QString::fromLatin1(c)); };
    // Blank when the summary has no row, as opposed to a formatted zero.
    auto resumo = [&](const char* c) {
        return Q_Resumo.IsEmpty() ? QString() : formata(Q_Resumo.FieldByName(QString::fromLatin1(c)));
    };
    // With payments, the open value comes from the current row of the history; without any, the
    // title's updated value is what is still open.
    const bool comHistorico = !Q_Baixa.IsEmpty();
    const QString aberto = comHistorico ? formata(Q_Baixa.FieldByName(QStringLiteral("VALOR_ABERTO")))
                                        : formata(f("VALOR_ATUALIZADO"));
    // One line per row of the summary, with the national, rate and foreign values. The settled
    // rows leave the rate blank, and all three repeat the same foreign amount, of which the hidden
    // rows show nothing.
    const QString valores[Linhas][3] = {
        {formata(f("VALOR_TITULO")), formata(f("VALOR_CAMBIO")), formata(f("VALOR_TOTAL"))},
        {formata(f("VALOR_ATUALIZADO")), formata(f("COTACAO_HOJE")), formata(f("VALOR_ATUALIZADO_DOLAR"))},
        {resumo("VALOR_LIQUIDADO_N"), {}, formata(f("VALOR_LIQUIDO_DOLAR"))},
        {resumo("VALOR_LIQUIDADO1_E"), {}, formata(f("VALOR_LIQUIDO_DOLAR"))},
        {resumo("VALOR_LIQUIDADO2_E"), {}, formata(f("VALOR_LIQUIDO_DOLAR"))},
        {aberto, formata(f("COTACAO_HOJE")), formata(f("VALOR_ATUALIZADO_DOLAR"))},
    };
    // The table has no caption column, so its column 0 goes to cell column 1, up to 2 going to 3.
    for (int l = 0; l < Linhas; ++l)
        for (int c = 0; c < 3; ++c)
            m_celulas[l][c + 1]->setText(valores[l][c]);
}

// The order matters: the history first, then the configuration that supplies two currency codes to
// Q_Resumo, and montaResumo once both results are there. The key is taken from the list's current
// row, not from the argument. An inactive list leaves the tab untouched.
void HistoricoPagamento::abre(double chaveTitulo) {
    if (!m_detalhe || !m_detalhe->lista() || !titulo().Active()) return;
    const QVariant chave = titulo().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    (void)chaveTitulo;
    // Also drops a filter left by ValorPagoSemModalidade, so the tab always starts with the full
    // history.
    restauraBaixa();
    b_imprimir->setEnabled(!Q_Baixa.IsEmpty());
    Q_ConfigTorqa.Close();
    Q_ConfigTorqa.ParamByName(QStringLiteral("sequencial_titulo_pagar")).SetValue(chave);
    Q_ConfigTorqa.Open();
    // A missing row or a null code becomes 0.0, so the summary's parameters always receive a
    // number.
    auto moeda = [&](const char* c) {
        db::Field* f = Q_ConfigTorqa.IsEmpty() ? nullptr : Q_ConfigTorqa.FieldByName(QString::fromLatin1(c));
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    Q_Resumo.Close();
    Q_Resumo.ParamByName(QStringLiteral("sequencial")).SetValue(chave);
    Q_Resumo.ParamByName(QStringLiteral("moeda_internacional1")).SetValue(moeda("MOEDA_INTERNACIONAL1"));
    Q_Resumo.ParamByName(QStringLiteral("moeda_internacional2")).SetValue(moeda("MOEDA_INTERNACIONAL2"));
    Q_Resumo.Open();
    montaResumo();

    Q_HistoricoCancelamentoPagFor.Close();
    Q_HistoricoCancelamentoPagFor.ParamByName(QStringLiteral("sequencial_titulo_pagar")).SetValue(chave);
    Q_HistoricoCancelamentoPagFor.Open();
    Q_HistoricoCancelamento.Close();
    Q_HistoricoCancelamento.ParamByName(QStringLiteral("sequencial_titulo")).SetValue(chave);
    Q_HistoricoCancelamento.Open();
    // This query has no AfterOpen handler, so the format is set after the open and must be
    // repeated wherever else it is opened.
    Q_HistoricoCancelamento.FieldByName(QStringLiteral("VALOR"))->DisplayFormat = kMascara;
    Q_HistoricoAprovacao.Close();
    Q_HistoricoAprovacao.ParamByName(QStringLiteral("sequencial_titulo_pagar")).SetValue(chave);
    Q_HistoricoAprovacao.Open();
    QTabWidget* abas = m_detalhe->PageControl1;
    // The tab appears only for titles with such cancellations; the one for cancelled settlements
    // is left visible even when empty.
    abas->setTabVisible(abas->indexOf(TabSheet7), !Q_HistoricoCancelamentoPagFor.IsEmpty());
    // Depends on the title's company, not on its approvals. A result of 1 hides the approval tab
    // and 2 shows it; no result reads as 0 and hides it.
    const double aprovacoes =
        apoio::primeiroValor(
            QString::fromUtf8(sql::QtdeAprovacaoFinanceira),
            {{"CODIGO_EMPRESA", titulo().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}})
            .toDouble();
    abas->setTabVisible(abas->indexOf(tbsHistoricoAprovacao), aprovacoes > 1);
}

// abre disables the button for an empty history, but Q_Baixa can be reopened with a filter after
// that, so the test is made again at the click.
void HistoricoPagamento::b_imprimirClick() {
    if (Q_Baixa.IsEmpty()) {
        ui::dialogs().MessageDlg(QStringLiteral("Não há Dados para Imprimir! "), ui::MsgDlgType::Information,
                                 ui::MsgDlgButtons::Ok);
        // Leaves the click through an exception, so the preview below is not reached.
        throw core::EAbort();
    }
    forms::ShowInOwnPreview(m_detalhe, *m_relatorio);
}

// Uses the same report object as the preview, so the callbacks fill in the current title here too.
// The return value is the one of report::print.
QString HistoricoPagamento::GravaPdf(const QString& arquivo) {
    return report::print(*m_relatorio, report::Device::PDFFile, arquivo);
}

// Builds the layout once. Texts that depend on the title get a name and stay empty; the callback
// at the end finds them by that name before each print. Renaming a label here means changing the
// callback too.
void HistoricoPagamento::montaRelatorio() {
    m_relatorio = std::make_unique<report::BandedReport>(&m_pipeline);
    report::BandedReport& r = *m_relatorio;
    r.setDocumentTitle(QStringLiteral("Histórico Pagamento"));
    report::PageSetup pagina = r.pageSetup();
    pagina.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    r.setPageSetup(pagina);
    // Returns the label so that the caller can name it. The text is bold and left aligned unless
    // told otherwise.
    auto rotulo = [](report::Band& b, const QString& t, double x, double y, double w, bool negrito = true,
                     bool direita = false) -> report::Label& {
        report::Label& l = b.addLabel(t, QRectF(x, y, w, kLinha));
        l.setFont(fonte(7, negrito));
        l.setAlignment((direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return l;
    };
    // Binds a text to a field of the detail rows. Amounts get the report mask and right alignment,
    // other values neither.
    auto campo = [](report::Band& b, const char* f, double x, double y, double w, bool valor = false) {
        report::DataText& t = b.addDataText(QString::fromLatin1(f), QRectF(x, y, w, kLinha));
        t.setFont(fonte());
        if (valor) t.setDisplayFormat(kMascaraRelatorio);
        t.setAlignment((valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return &t;
    };

    report::Band& h = r.pageHeader();
    // Kept in a field because the image is loaded later, when the page header prints.
    m_logo = &h.addImage(QRectF(0, 0, 42.86, 14.82));
    m_logo->setFit(report::ImageFit::Stretch);
    report::Label& nome = h.addLabel(QStringLiteral("Histórico Pagamento"), QRectF(60, 1, 80, 7));
    nome.setFont(fonte(14, true));
    nome.setAlignment(Qt::AlignCenter);
    // Each value starts 19 after its caption, which is 18 wide. The left block thus runs from 45 +
    // 19 = 64 to 134 and stays clear of the right block at 140.
    const struct {
        const char* rotulo;
        const char* nome;
        double x, y, w;
    } cabecalho[] = {{"Empresa:", "hEmpresa", 45, 9, 70},
                     {"Fornecedor:", "hFornecedor", 45, 13, 70},
                     {"Vencimento:", "hVencimento", 140, 9, 30},
                     {"N° Título:", "hNumero", 140, 13, 30},
                     {"Valor:", "hValor", 140, 17, 30}};
    for (const auto& c : cabecalho) {
        rotulo(h, QString::fromUtf8(c.rotulo), c.x, c.y, 18);
        report::Label& v = rotulo(h, QString(), c.x + 19, c.y, c.w, false);
        v.setName(QString::fromLatin1(c.nome));
    }
    h.addLine(QPointF(0, 22), QPointF(kLargura, 22));
    // Positions are worked out by hand: a column mostly starts where the one before ends, as 0 + 7
    // = 7 and 7 + 16 = 23. The last one ends at 175 + 22.3 = 197.3, the full width, so widening
    // one column means narrowing another.
    const struct {
        const char* titulo;
        const char* campo;
        double x, w;
        bool valor;
    } colunas[] = {{"Conc.", "CONCILIADO", 0, 7, false},        {"Data", "DATA", 7, 16, false},
                   {"Tipo", "CODIGO_TIPO_BAIXA", 23, 8, false}, {"Moeda", "CIFRA", 31, 9, false},
                   {"Bruto", "VALOR_BRUTO", 40, 18, true},      {"Acréscimos", "ACRESCIMOS", 58, 16, true},
                   {"Descontos", "DESCONTOS", 74, 16, true},    {"Líquido", "VALOR_LIQUIDO", 90, 18, true},
                   {"Banco", "CODIGO_BANCO", 110, 9, false},    {"Agência", "CODIGO_AGENCIA", 119, 11, false},
                   {"Conta", "NUMERO_CONTA", 130, 15, false},   {"Documento", "DOCUMENTO", 145, 30, false},
                   {"Usuário", "USUARIO", 175, 22.3, false}};
    // Heading and value take position, width and alignment from the same entry and so stay
    // aligned. The headings sit in the page header and are repeated on each page.
    for (const auto& c : colunas) {
        rotulo(h, QString::fromUtf8(c.titulo), c.x, 23, c.w, true, c.valor);
        report::DataText* t = campo(r.detail(), c.campo, c.x, 0, c.w, c.valor);
        // DATA was declared as date and time in the constructor; the report prints the day alone.
        if (QLatin1String(c.campo) == QLatin1String("DATA"))
            t->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    }
    h.addLine(QPointF(0, 27.5), QPointF(kLargura, 27.5));
    // Leaves room for the headings, which end at 23 + 4 = 27, and for the line at 27.5.
    h.setHeight(28);
    r.detail().setHeight(kLinha);

    report::Band& s = r.summary();
    s.addLine(QPointF(0, 1), QPointF(kLargura, 1));
    const char* const textos[] = {"Original", "Atualizado", "Liquidado", "Liquidado", "Em Aberto"};
    // Rows are placed 5 above their entry in linhas: the first at 9.26 - 5 = 4.26, the last at
    // 26.19 - 5 = 21.19, ending at 25.19 inside the band height of 27. The value ends at 150 +
    // 47.3 = 197.3, flush with the page width.
    for (int i = 0; i < 5; ++i) {
        report::Label& l = rotulo(s, QString::fromLatin1(textos[i]), 120, linhas[i] - 5, 30);
        l.setName(QStringLiteral("sRotulo%1").arg(i));
        report::Label& v = rotulo(s, QString(), 150, linhas[i] - 5, 47.3, false, true);
        v.setName(QStringLiteral("sValor%1").arg(i));
    }
    s.setHeight(27);

    report::Band& f = r.pageFooter();
    f.addLine(QPointF(0, 0.5), QPointF(kLargura, 0.5));
    rotulo(f, QStringLiteral("TORQA - Sistemas Corporativos (RB)"), 0, 1, 70, false);
    rotulo(f, QStringLiteral("Emissão :"), 110, 1, 14);
    report::SystemField& emissao =
        f.addSystemField(report::SystemFieldKind::DateTime, QRectF(125, 1, 30, kLinha));
    emissao.setFont(fonte());
    emissao.setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    report::SystemField& pag =
        f.addSystemField(report::SystemFieldKind::PageNofM, QRectF(160, 1, 37.3, kLinha));
    pag.setFont(fonte());
    pag.setDisplayFormat(QStringLiteral("Pág. %1 de %2"));
    pag.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.setHeight(6);

    // Runs at the start of a print and reads the title then, so one report object serves whichever
    // title is current.
    r.setBeforePrint([this](report::BandedReport& rel) {
        db::Query& t = titulo();
        // A name that is not in the header is skipped without an error.
        auto texto = [&](const char* nome, const QString& valor) {
            if (auto* l = rel.pageHeader().find<report::Label>(QString::fromLatin1(nome))) l->setText(valor);
        };
        auto f = [&](const char* c) { return t.FieldByName(QString::fromLatin1(c)); };
        texto("hEmpresa", f("RAZAO_SOCIAL_EMPRESA")->AsString());
        texto("hFornecedor", f("RAZAO_SOCIAL_FORNECEDOR")->AsString());
        texto("hVencimento",
              f("DATA_VENCIMENTO")->IsNull()
                  ? QString()
                  : core::FormatDateTime(QStringLiteral("dd/mm/yyyy"), f("DATA_VENCIMENTO")->AsDateTime()));
        texto("hNumero", f("NUMERO_TITULO")->AsString());
        texto("hValor", core::FormatFloat(kMascaraRelatorio, apoio::numero(f("VALOR"))));
        // The summary: the second "Liquidado" only when the screen shows it; "Em Aberto" moves up then.
        const bool segundo = linhaVisivel(Liquidado1);
        // Index i belongs to the labels sRotulo and sValor with the same number. Values from an
        // empty query stay blank; those of the title are always formatted.
        const QString resumo[] = {
            core::FormatFloat(kMascaraRelatorio, apoio::numero(f("VALOR"))),
            core::FormatFloat(kMascaraRelatorio, apoio::numero(f("VALOR_LIQUIDO"))),
            Q_Resumo.IsEmpty()
                ? QString()
                : core::FormatFloat(kMascaraRelatorio,
                                    apoio::numero(Q_Resumo.FieldByName(QStringLiteral("VALOR_LIQUIDADO_N")))),
            Q_Resumo.IsEmpty()
                ? QString()
                : core::FormatFloat(kMascaraRelatorio, apoio::numero(Q_Resumo.FieldByName(
                                                           QStringLiteral("VALOR_LIQUIDADO1_E")))),
            Q_Baixa.IsEmpty()
                ? QString()
                : core::FormatFloat(kMascaraRelatorio,
                                    apoio::numero(Q_Baixa.FieldByName(QStringLiteral("VALOR_ABERTO"))))};
        report::Band& s = rel.summary();
        for (int i = 0; i < 5; ++i) {
            int linha = i;
            // Without the second settled row, i = 3 is hidden and i = 4 takes place 3: its top
            // becomes 21.96 - 5 = 16.96 instead of 21.19, which closes the gap.
            if (!segundo && i == 3) {
                s.find<report::Label>(QStringLiteral("sRotulo3"))->setVisible(false);
                s.find<report::Label>(QStringLiteral("sValor3"))->setVisible(false);
                continue;
            }
            if (!segundo && i == 4) linha = 3;
            auto* rot = s.find<report::Label>(QStringLiteral("sRotulo%1").arg(i));
            auto* val = s.find<report::Label>(QStringLiteral("sValor%1").arg(i));
            // Visibility and position are set anew at each print, because the same labels may have
            // been hidden or moved for the title printed before.
            rot->setVisible(true);
            val->setVisible(true);
            rot->setGeometry(QRectF(120, linhas[linha] - 5, 30, kLinha));
            val->setGeometry(QRectF(150, linhas[linha] - 5, 47.3, kLinha));
            val->setText(resumo[i]);
        }
    });
    h.setBeforePrint([this](report::Band&) {
        // A missing logo never stops the print.
        try {
            // A hidden logo is not fetched at all. On failure the image keeps its former content.
            if (m_logo->isVisible()) m_logo->setImage(RetornaLogotipoEmpresa());
        } catch (const std::exception&) {
        }
    });
}

// Registers a factory, not an object: each call of it makes a new tab content, whose constructor
// runs before any detail form is bound.
void registraHistoricoPagamento() {
    registraAbaTitulo(AbaTitulo::Historico, [] { return std::make_unique<HistoricoPagamento>(); });
}

} // namespace erp::payables
