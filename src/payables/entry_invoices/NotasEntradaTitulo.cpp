/*
 * Shows which entry invoices a payable title is tied to, and on a second tab the advances that
 * paid it. The constructor sets up four queries and their open events, cria builds the widgets
 * over them, and abre reads the current row of the title list, hands its key to the queries and
 * opens them. Everything hangs on the detail form received in ligaDetalhe, so the calls must go
 * ligaDetalhe, cria, abre. The same widgets serve ordinary and advance titles; abre shows or hides
 * groups by the title's origin. The button and the menu action both end in SpeedButton6Click,
 * which opens a modal list for the current invoice.
 */
#include "payables/entry_invoices/NotasEntradaTitulo.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/ScreenKit.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/entry_invoices/NotasEntradaSql.h"
#include "payables/entry_invoices/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "payables/values/Apoio.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbText.h"

namespace erp::payables {

namespace {
// Builds a read-only grid owned by pai. somaDe names the column that gets a summed footer; left
// null, no column has one. Captions are decoded as UTF-8 because they hold accents, while field
// names are plain Latin-1.
ui::DbGrid* grade(QWidget* pai, const char* nome, db::DataSource* ds,
                  std::initializer_list<std::pair<const char*, const char*>> colunas,
                  const char* somaDe = nullptr) {
    auto* g = forms::named(new ui::DbGrid(pai), nome);
    g->setDataSource(ds);
    std::vector<ui::GridColumn> c;
    for (const auto& [campo, titulo] : colunas) {
        ui::GridColumn col;
        col.fieldName = QString::fromLatin1(campo);
        col.caption = QString::fromUtf8(titulo);
        col.readOnly = true;
        if (somaDe && col.fieldName == QLatin1String(somaDe)) {
            col.footer = ui::FooterKind::Sum;
            col.footerMask = QStringLiteral(",0.00;,0.00;,0.00");
        }
        c.push_back(col);
    }
    g->setColumns(std::move(c));
    return g;
}

// Finds the fields by name in the open result, so it belongs in AfterOpen and the SQL must return
// all the names passed. DisplayFormat affects the text shown, not the stored value.
void formato(db::Query& q, std::initializer_list<const char*> campos, const QString& mascara) {
    for (const char* c : campos)
        q.FieldByName(QString::fromLatin1(c))->DisplayFormat = mascara;
}
} // namespace

// Nothing is opened here: no title is known yet. The events capture this, so the object must stay
// at one address while its queries live.
NotasEntradaTitulo::NotasEntradaTitulo() {
    forms::setUpQuery(Q_Total, "Q_Total", QString::fromUtf8(sql::TotalAdiantamento), &DS_Total);
    forms::setUpQuery(Q_NotaEntrada, "Q_NotaEntrada", QString::fromUtf8(sql::NotaEntrada), &DS_NotaEntrada);
    forms::setUpQuery(Q_TipoBaixa, "Q_TipoBaixa", QString::fromUtf8(sql::TipoBaixa), &DS_TipoBaixa);
    forms::setUpQuery(Q_TitulosAdiantamento, "Q_TitulosAdiantamento",
                      QString::fromUtf8(sql::TitulosAdiantamento), &DS_TitulosAdiantamento);
    Q_Total.AfterOpen = [this](db::DataSet&) {
        formato(Q_Total, {"SALDO", "VALOR_ADIANTAMENTO", "T_RESARCIDO", "T_COMPENSADO"},
                QStringLiteral("##,###,##0.00"));
    };
    // The invoices need more than a format: whether there is a row to act on is known once the
    // query is open, so the attachments button is updated here and again on each scroll.
    Q_NotaEntrada.AfterOpen = [this](db::DataSet&) {
        formato(Q_NotaEntrada, {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"}, QStringLiteral(",0.00"));
        habilitaAnexos();
    };
    Q_NotaEntrada.AfterScroll = [this](db::DataSet&) { habilitaAnexos(); };
    Q_TipoBaixa.AfterOpen = [this](db::DataSet&) {
        formato(Q_TipoBaixa, {"VALOR_PAGO"}, QStringLiteral(",0.00"));
    };
    // The part of the mask after the semicolon formats negative amounts and carries its own minus
    // sign.
    Q_TitulosAdiantamento.AfterOpen = [this](db::DataSet&) {
        formato(Q_TitulosAdiantamento, {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"}, QStringLiteral(",0.00;-,0.00"));
    };
}

// Needs m_detalhe already set, because the handlers and the extra tab are attached to it. The
// returned panel is a child of pai, and the widget pointers kept in the fields belong to Qt
// through their parents.
QWidget* NotasEntradaTitulo::cria(QWidget* pai, db::DataSource&) {
    // The page is remembered because abre finds its tab through it to change the tab's title.
    m_aba = pai;
    auto* painel = new QWidget(pai);
    auto* coluna = new QVBoxLayout(painel);
    coluna->setContentsMargins(0, 0, 0, 0);

    p_Total = forms::named(new QWidget(painel), "p_Total");
    auto* totais = new QHBoxLayout(p_Total);
    totais->setContentsMargins(0, 0, 0, 0);
    // The field name doubles as the object name of its text, so one table drives the caption, the
    // widget name and the data binding.
    for (const auto& [rotulo, campo] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Valor Título", "VALOR_ADIANTAMENTO"},
                                                                    {"Compensado", "T_COMPENSADO"},
                                                                    {"Ressarcido", "T_RESARCIDO"},
                                                                    {"Saldo", "SALDO"}}) {
        totais->addWidget(forms::label(p_Total, rotulo));
        auto* t = forms::named(new ui::DbText(p_Total), campo);
        t->SetDataSource(&DS_Total);
        t->SetDataField(QString::fromLatin1(campo));
        t->setMinimumWidth(90);
        totais->addWidget(t);
    }
    totais->addStretch(1);
    coluna->addWidget(p_Total);

    grpNotaEntrada = forms::named(new QGroupBox(QStringLiteral("Nota Entrada"), painel), "grpNotaEntrada");
    auto* nota = new QVBoxLayout(grpNotaEntrada);
    auto* botoes = new QHBoxLayout;
    SpeedButton6 = forms::named(new QToolButton(grpNotaEntrada), "SpeedButton6");
    SpeedButton6->setText(QStringLiteral("&Vencimentos"));
    btnAnexosNota = forms::named(new QToolButton(grpNotaEntrada), "btnAnexosNota");
    btnAnexosNota->setText(QStringLiteral(" &Anexos"));
    botoes->addWidget(SpeedButton6);
    botoes->addWidget(btnAnexosNota);
    botoes->addStretch(1);
    nota->addLayout(botoes);
    // The last argument puts the sum in the footer of VALOR_PAGO; the invoice total and the
    // advance stay without one.
    DBGridNotaEntrada = grade(grpNotaEntrada, "DBGridNotaEntrada", &DS_NotaEntrada,
                              {{"NOTA_ENTRADA", "Nota Entrada"},
                               {"ESPECIE", "Espécie"},
                               {"SERIE", "Série"},
                               {"DATA_ENTRADA", "Data Entrada"},
                               {"DATA_EMISSAO", "Data Emissão"},
                               {"DESC_CATEGORIA", "Categoria"},
                               {"VALOR_TOTAL", "Valor Total"},
                               {"VALOR_PAGO", "Valor Pago"},
                               {"ADIANTAMENTO", "Valor Adiantamento"},
                               {"ORDEM_COMPRA", "Ordem Compra"}},
                              "VALOR_PAGO");
    nota->addWidget(DBGridNotaEntrada, 1);
    auto* vencimentos = new QAction(QStringLiteral("&Vencimentos"), DBGridNotaEntrada);
    vencimentos->setObjectName(QStringLiteral("Vencimentos1"));
    vencimentos->setShortcut(QKeySequence(Qt::ALT | Qt::Key_V));
    DBGridNotaEntrada->addAction(vencimentos);
    // With this policy Qt builds the context menu from the actions added to the grid, so no menu
    // object is needed.
    DBGridNotaEntrada->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui::connectHandler(SpeedButton6, &QToolButton::clicked, m_detalhe, [this] { SpeedButton6Click(); });
    // The action clicks the button instead of calling the handler, so disabling the button also
    // blocks the menu and the shortcut.
    ui::connectHandler(vencimentos, &QAction::triggered, m_detalhe, [this] {
        if (SpeedButton6->isEnabled()) SpeedButton6->click();
    });
    coluna->addWidget(grpNotaEntrada, 1);

    grpTipoBaixa = forms::named(new QGroupBox(QStringLiteral("Tipo Baixa"), painel), "grpTipoBaixa");
    auto* tipo = new QVBoxLayout(grpTipoBaixa);
    DBGridTipoBaixa = grade(grpTipoBaixa, "DBGridTipoBaixa", &DS_TipoBaixa,
                            {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                             {"NUMERO_TITULO", "Número"},
                             {"RAZAO_SOCIAL", "Fornecedor"},
                             {"DATA_BAIXA", "Data Baixa"},
                             {"VALOR_PAGO", "Valor Pago"}},
                            "VALOR_PAGO");
    tipo->addWidget(DBGridTipoBaixa);
    // The stretch factors share the spare height 1 to 2 between invoices and settlements. For an
    // advance title abre fixes the height of the invoice group, and the settlements then take what
    // remains.
    coluna->addWidget(grpTipoBaixa, 2);

    // This page goes straight into the detail's tab control, beside the page that holds the
    // returned panel.
    QTabWidget* abas = m_detalhe->PageControl1;
    tabTitulosAdiantamento = forms::named(new QWidget(abas), "tabTitulosAdiantamento");
    auto* adiantamentos = new QVBoxLayout(tabTitulosAdiantamento);
    DBGridTitulosAdiantamento =
        grade(tabTitulosAdiantamento, "DBGridTitulosAdiantamento", &DS_TitulosAdiantamento,
              {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
               {"NUMERO_TITULO", "Número Título"},
               {"VALOR", "Valor Título"},
               {"DATA_BAIXA", "Data Baixa"},
               {"RAZAO_SOCIAL", "Fornecedor"},
               {"VALOR_PAGO", "Valor Pago"}});
    adiantamentos->addWidget(DBGridTitulosAdiantamento, 1);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(forms::label(tabTitulosAdiantamento, "Total Pago"));
    auto* totalPago = forms::named(new ui::DbText(tabTitulosAdiantamento), "lblTotalPago");
    // TOTAL_PAGO is read from the current row of the same query as the grid, so the total needs no
    // query of its own.
    totalPago->SetDataSource(&DS_TitulosAdiantamento);
    totalPago->SetDataField(QStringLiteral("TOTAL_PAGO"));
    total->addWidget(totalPago);
    adiantamentos->addLayout(total);
    abas->addTab(tabTitulosAdiantamento, QStringLiteral("Títulos de Adiantamento"));
    // Hidden until abre has opened the query and knows whether there are advances to list.
    abas->setTabVisible(abas->indexOf(tabTitulosAdiantamento), false);
    return painel;
}

// The button is null until cria has run, while the query events exist from the constructor on,
// hence the test. IsEmpty is asked only of an active query.
void NotasEntradaTitulo::habilitaAnexos() {
    if (btnAnexosNota) btnAnexosNota->setEnabled(Q_NotaEntrada.Active() && !Q_NotaEntrada.IsEmpty());
}

// Takes the key from the list's current row, so a caller needs no argument and the other three
// queries keep their rows.
void NotasEntradaTitulo::reabreNotas() {
    if (!m_detalhe || !m_detalhe->lista()) return;
    Q_NotaEntrada.Close();
    Q_NotaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .SetValue(m_detalhe->lista()
                      ->Q_TituloPagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
                      ->Value());
    Q_NotaEntrada.Open();
}

// The argument is ignored: key and origin both come from the current row of the title list, which
// must be active. cria must have run, because the groups are used without a null test.
void NotasEntradaTitulo::abre(double) {
    if (!m_detalhe || !m_detalhe->lista() || !m_detalhe->lista()->Q_TituloPagar.Active()) return;
    db::Query& t = m_detalhe->lista()->Q_TituloPagar;
    // Held as a copy and shared by the queries below, so they all describe the same title.
    const QVariant chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    // Origin "A" marks an advance title; any other value, blank included, takes the ordinary
    // layout.
    const bool adiantamento = t.FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A");
    QTabWidget* abas = m_detalhe->PageControl1;
    abas->setTabText(abas->indexOf(m_aba),
                     adiantamento ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));
    p_Total->setVisible(adiantamento);
    grpTipoBaixa->setVisible(adiantamento);
    if (adiantamento) {
        // setFixedHeight sets the minimum and the maximum to 132, so the other branch must release
        // both. Without that, an ordinary title opened after an advance would keep the small
        // invoice group.
        grpNotaEntrada->setFixedHeight(132);
    } else {
        grpNotaEntrada->setMinimumHeight(0);
        grpNotaEntrada->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    // Close, set the key, open: the same order for each query, so no rows of the former title stay
    // on screen. Parameter names differ from query to query and must match the SQL text.
    Q_Total.Close();
    Q_Total.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
    Q_Total.Open();
    reabreNotas();
    Q_TipoBaixa.Close();
    Q_TipoBaixa.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
    Q_TipoBaixa.Open();
    Q_TitulosAdiantamento.Close();
    Q_TitulosAdiantamento.ParamByName(QStringLiteral("sequencial_titulo_pagar")).SetValue(chave);
    Q_TitulosAdiantamento.Open();
    // Decided after the open, since the result itself tells whether the tab has anything to show.
    abas->setTabVisible(abas->indexOf(tabTitulosAdiantamento), !Q_TitulosAdiantamento.IsEmpty());
}

// Lists the titles of the invoice under the cursor. Without an open query or a row there is no
// current invoice, and the call returns quietly.
void NotasEntradaTitulo::SpeedButton6Click() {
    if (!Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty()) return;
    const double nota = apoio::numero(Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    // Keys start at 1 here; a smaller value means no invoice, and the conversion to int further
    // down would turn 0.5 into 0.
    if (nota < 1) return;
    QPointer<TF_Titulo_Pagar_Vencimentos_Notas_Entrada> lista =
        new TF_Titulo_Pagar_Vencimentos_Notas_Entrada();
    // Deletes the form on every way out, also when ShowModal throws. The QPointer becomes null if
    // the form was destroyed earlier, and deleting null does nothing.
    struct Fim {
        QPointer<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>& f;
        ~Fim() { delete f.data(); }
    } fim{lista};
    lista->AfterConstruction();
    // Must be set before the form is shown: its query reads the key at the moment it opens.
    lista->pb_Sequencial_Nota_Entrada = int(nota);
    lista->ShowModal();
}

} // namespace erp::payables
