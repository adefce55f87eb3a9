/*
 * Joins the lots logic object to the widgets of the order detail form. The constructor fills a
 * ContextoLotes with lambdas that read the detail's datasets and open its dialogs, hands it to
 * TLotesOrdemCompra, and gets button states, cell locks and focus requests back through callbacks.
 * Lots live in two datasets, the page's and the detail's; acompanhaDetalhe and segueDetalhe make
 * each follow the other, and m_sincronizando keeps that from looping. The grids are laid out once
 * during construction, and abre then loads the rows.
 */
#include "lots_settlement/lots/PaginaLotes.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>

#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "platform/core/Format.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/dialogs/U_JustificativasOrdemCompra.h"
#include "purchase_orders/dialogs/U_LoginOrdemCompra.h"
#include "purchase_orders/list/U_OrdemCompra.h"

namespace erp::lots_settlement {

using db::DataSet;
using ui::DbGrid;
using ui::GridColumn;

namespace {

// A missing, closed or empty dataset and an unknown field give the same null value. Callers
// convert it straight away, so "no row" reads as 0 or as an empty text.
QVariant valorDe(const DataSet* d, const QString& campo) {
    if (!d || !d->Active() || d->IsEmpty()) return {};
    const db::Field* f = d->FindField(campo);
    return f ? f->Value() : QVariant();
}

// Columns start read-only. The few that may be typed in are opened afterwards, one by one, so a
// new column stays locked unless someone unlocks it.
GridColumn coluna(const char* campo, const QString& titulo, int largura, int banda = -1) {
    GridColumn c;
    c.fieldName = QString::fromUtf8(campo);
    c.caption = titulo;
    c.width = largura;
    c.band = banda;
    c.readOnly = true;
    return c;
}

// The layout that holds `w` among `raiz` and its nested layouts.
QBoxLayout* layoutCom(QLayout* raiz, QWidget* w) {
    // Items that hold a widget or a spacer have no layout, so the recursion below arrives here
    // with null for them.
    if (!raiz) return nullptr;
    // indexOf sees direct children alone, which is why nested layouts need the loop. A holder that
    // is not a box layout gives null, and the caller then skips placing its buttons.
    if (raiz->indexOf(w) >= 0) return qobject_cast<QBoxLayout*>(raiz);
    for (int i = 0; i < raiz->count(); ++i)
        if (QBoxLayout* l = layoutCom(raiz->itemAt(i)->layout(), w)) return l;
    return nullptr;
}

// A typed number as the grid's cells take it ("1.234,5"); a text that is none refuses the value.
double numeroDigitado(const QVariant& v) {
    QString t = v.toString().trimmed();
    // Dots go out as thousands separators, so "1.234,5" reaches StrToFloat as "1234,5". Blank text
    // counts as zero and is not refused.
    t.remove(QLatin1Char('.'));
    return t.isEmpty() ? 0 : core::StrToFloat(t);
}

} // namespace

// Ties each cell of the edit rules to its dataset field. The texts must match the field names
// given to the columns in montaGradePrecos, spaces and underscores included, because aplicaEdicao
// looks the columns up by them.
QString PaginaLotes::campoPreco(ColunaPreco c) {
    switch (c) {
    case ColunaPreco::Especie:
        return QStringLiteral("ESPECIE PESAGEM");
    case ColunaPreco::DescontoPadrao:
        return QStringLiteral("DESCONTO");
    case ColunaPreco::PesoLiquido:
        return QStringLiteral("PESO_LIQUIDO");
    case ColunaPreco::Total:
        return QStringLiteral("TOTAL");
    case ColunaPreco::EspeciePauta:
        return QStringLiteral("ESPECIE_PAUTA");
    case ColunaPreco::EspecieNota:
        return QStringLiteral("ID_ESPECIE_GADO_NOTA");
    case ColunaPreco::QtdeNota:
        return QStringLiteral("QUANTIDADE_ACERTO");
    case ColunaPreco::VlrFunrural:
        return QStringLiteral("VALOR_DESCONTO_FUNRURAL");
    case ColunaPreco::DescontoEfetuado:
        return QStringLiteral("DESCONTO EFETUADO");
    case ColunaPreco::Clas:
        return QStringLiteral("CLASSIFICACAO");
    case ColunaPreco::Tipif:
        return QStringLiteral("TIPIFICACAO");
    case ColunaPreco::Qualid:
        return QStringLiteral("DESCRICAO");
    case ColunaPreco::Qtde:
        return QStringLiteral("QUANTIDADE");
    case ColunaPreco::PesoBruto:
        return QStringLiteral("PESO");
    case ColunaPreco::UnitAjustado:
        return QStringLiteral("VALOR_UNITARIO");
    // The count is no column. Naming it here, with no default branch, lets the compiler warn when
    // a new enumerator has no field.
    case ColunaPreco::Quantas:
        break;
    }
    return {};
}

PaginaLotes::PaginaLotes(TF_OrdemCompraDetalhe& d) : m_d(d) {
    // Reads the order's current row at the moment of the call, so the context follows the order
    // without being refilled. The lambdas below hold a copy of this one, since the local is gone
    // when the constructor returns; the detail itself is held by reference and has to outlive
    // them.
    auto ordem = [&d](const char* campo) { return valorDe(d.MainTable, QString::fromUtf8(campo)); };
    ContextoLotes c;
    c.ordem = [ordem] { return ordem("Número Ordem Compra").toDouble(); };
    c.empresa = [ordem] { return ordem("Empresa").toDouble(); };
    // An order without a row or a value reads as 0 and therefore as live weight.
    c.pesoMorto = [ordem] { return ordem("Peso Morto").toInt() == 1; };
    c.funruralLivre = [ordem] { return ordem("Funrural").toInt() != 0; };
    c.situacaoOrdem = [ordem] { return ordem("Situação").toString(); };
    c.idContratoMp = [ordem] { return ordem("id_contrato_mp").toDouble(); };
    c.participaProgramaBonus = [ordem] { return ordem("PARTICIPA_PROGRAMA_BONUS").toInt(); };
    c.aliquotaFunrural = [&d] { return d.v_aliquota_funrural; };
    c.parametro = [&d](const QString& n) { return valorDe(&d.Q_Parametros, n); };
    // The list form is a global that may be null, so it is tested at each call and not once during
    // construction.
    c.parametroCompra = [](const QString& n) {
        return F_OrdemCompra ? valorDe(&F_OrdemCompra->Q_Parametro_Compra, n) : QVariant();
    };
    c.linhaProducao = [](const QString& n) {
        return F_OrdemCompra ? valorDe(&F_OrdemCompra->Q_Empresa, n) : QVariant();
    };
    c.liberaDadosNegociacao = [&d](bool libera) { d.liberaDadosNegociacao(libera); };
    c.habilitaValorComissao = [&d](bool habilita) { d.HabilitaValorComissao(habilita); };
    // An empty user name is the sign of a refused or abandoned login; a name comes back when
    // conectou is 1.
    c.login = [&d]() -> QString {
        const std::unique_ptr<TF_LoginOrdemCompra> login(new TF_LoginOrdemCompra(&d));
        // The global points at this dialog before AfterConstruction and ShowModal run, so code
        // they reach can find it there.
        F_LoginOrdemCompra = login.get();
        login->AfterConstruction();
        login->ShowModal();
        return login->conectou == 1 ? login->current_user : QString();
    };
    c.justificativa = [&d](double idLoteAbatePreco) {
        const std::unique_ptr<TF_OrdemCompraDetalheJustificativa> f(
            new TF_OrdemCompraDetalheJustificativa(&d));
        F_OrdemCompraDetalheJustificativa = f.get();
        f->AfterConstruction();
        // Set before the dialog is shown, so that it opens with the price row it has to justify.
        // Just mrOk counts as justified.
        f->id_lote_abate_preco = idLoteAbatePreco;
        return f->ShowModal() == ui::mrOk;
    };
    c.pesquisa = [](const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores) {
        // Without the search form the answer is a null value, the same as having nothing to offer.
        if (!F_PesquisaGlobal5) return QVariant();
        return valores.empty() ? F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch)
                               : F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, valores);
    };
    // The context is moved into the logic object, so c must not be used from here on.
    m_lotes = std::make_unique<TLotesOrdemCompra>(std::move(c));
    DS_LoteAbate.SetDataSet(&m_lotes->Q_LoteAbate);
    DS_LoteAbatePreco.SetDataSet(&m_lotes->Q_LoteAbatePreco);
    // The way back from logic to screen. These callbacks capture the page, which owns the logic
    // object, so they go away together with it.
    m_lotes->aplicaBotoes = [this](const BotoesFocoLote& b) { aplicaBotoes(b); };
    m_lotes->aplicaEdicao = [this](const EdicaoPrecos& e) { aplicaEdicao(e); };
    m_lotes->focaPreco = [this](const QString& campo) { focaPreco(campo); };

    // A price row being edited is saved before another lot's prices replace it; a refused save keeps the
    // focus on its lot.
    auto antesDeRolar = m_lotes->Q_LoteAbate.BeforeScroll;
    m_lotes->Q_LoteAbate.BeforeScroll = [this, antesDeRolar](DataSet& ds) {
        db::Query& precos = m_lotes->Q_LoteAbatePreco;
        if (precos.Active() && (precos.State() == db::DataSetState::Edit)) precos.Post();
        if (antesDeRolar) antesDeRolar(ds);
    };
    // Comes before the button connections below, because it creates the cancel and return buttons
    // they refer to.
    montaGradeLotes();
    // Before anything else that watches the lot grid's focus: the detail's lot row moves first.
    connect(d.cxGrid2->dataModel(), &ui::DataSetModel::currentRowChanged, this,
            [this] { acompanhaDetalhe(); });
    // The detail's own reaction to the scroll is kept and runs first; the page then compares
    // itself with the row the detail has reached.
    auto detalheRolou = d.Q_LoteAbate.AfterScroll;
    d.Q_LoteAbate.AfterScroll = [this, detalheRolou](DataSet& ds) {
        if (detalheRolou) detalheRolou(ds);
        segueDetalhe();
    };
    montaGradePrecos();
    montaGradeNegociacao();

    ui::connectHandler(d.SpeedButton1, &QToolButton::clicked, this, [this] {
        if (m_d.SpeedButton1->isEnabled()) m_lotes->SpeedButton1Click();
    });
    ui::connectHandler(btnCancelaLote, &QToolButton::clicked, this,
                       [this] { m_lotes->btnCancelaLoteClick(); });
    ui::connectHandler(btnRetornaLote, &QToolButton::clicked, this,
                       [this] { m_lotes->btnRetornaLoteClick(); });
    ui::connectHandler(d.PageControlPrecosLote, &QTabWidget::currentChanged, this,
                       [this] { PageControlPrecosLoteChange(); });
    // bNegociacaoPesoVivoLoteClick: the negotiation rows go into edit.
    ui::connectHandler(d.bNegociacaoPesoVivoLote, &QPushButton::clicked, this, [this] {
        // Nothing happens while the negotiation is closed or has no row, as there would be nothing
        // to edit.
        db::Query& q = m_lotes->Q_LoteAbateNegociacao;
        if (q.Active() && !q.IsEmpty()) q.Edit();
    });
}

PaginaLotes::~PaginaLotes() {
    // The grids outlive this page on the detail: they let go of its datasets first.
    m_d.cxGrid2->setDataSource(nullptr);
    m_d.cxGrid1->setDataSource(nullptr);
    // This grid was created by the page but is a child of the detail's tab, so Qt deletes it with
    // that tab and it too must drop its source here.
    cxGrid6->setDataSource(nullptr);
}

void PaginaLotes::montaGradeLotes() {
    DbGrid* g = m_d.cxGrid2;
    g->setDataSource(&DS_LoteAbate);
    // Opens the grid as a whole, while the columns stay read-only from coluna. The EU check box is
    // the one unlocked below.
    g->setReadOnly(false);
    g->setColumns({coluna("ID_LOTE_ABATE", QStringLiteral("Id"), 60),
                   coluna("NUMERO_LOTE", QStringLiteral("Lote"), 60),
                   coluna("PECUARISTA", QStringLiteral("Pecuarista"), 200),
                   coluna("PROCEDENCIA", QStringLiteral("Procedência"), 180),
                   coluna("ESPECIE", QStringLiteral("Espécie(s)"), 54),
                   coluna("QUANTIDADE", QStringLiteral("Qtde Recebida"), 90),
                   coluna("QUANTIDADE_GRAXARIA", QStringLiteral("Graxaria"), 70),
                   coluna("DATA", QStringLiteral("Data Abate"), 90),
                   coluna("SEQUENCIA", QStringLiteral("Sequência"), 70),
                   coluna("SITUACAO_LOTE_GRID", QStringLiteral("Situação"), 80),
                   coluna("HABILITADO_UE", QStringLiteral("Habilitado União Européia"), 90),
                   coluna("SITUACAO_LOTE_DESCRICAO", QStringLiteral("Cancelado"), 70),
                   coluna("DATA_LIBERACAO_FAT", QStringLiteral("Situação  Faturamento"), 120)});
    g->setColumnVisible(g->columnIndex(QStringLiteral("ID_LOTE_ABATE")), false);
    g->setColumnVisible(g->columnIndex(QStringLiteral("DATA_LIBERACAO_FAT")), false);
    const int ue = g->columnIndex(QStringLiteral("HABILITADO_UE"));
    g->setCheckBoxColumn(ue);
    g->setColumnEditable(ue, true);
    g->setCheckBoxPostsAtOnce(ue);
    // A lock per row: where the property is not EU-enabled, or the value is null and reads as 0,
    // the box cannot be ticked. aplicaBotoes adds a lock on the whole column for the focused lot.
    g->setColumnRowReadOnly(ue, [g](int row) {
        return g->dataModel()->valueAt(row, QStringLiteral("PROPRIEDADE_HABILITADO_UE")).toInt() == 0;
    });
    g->setMultiSelect(true);
    // Cancelled lots red, but where the selection would hide it.
    g->setCellColorHook([g](int row, db::Field*, ui::CellColors& cores) {
        if (g->dataModel()->valueAt(row, QStringLiteral("SITUACAO_LOTE_ABATE")).toString() ==
                QLatin1String("C") &&
            !cores.selected)
            cores.foreground = Qt::red;
    });
    // Goes through the button itself, so a double click and a press run the same handler and obey
    // the same enabled state.
    QObject::connect(g, &DbGrid::recordDoubleClicked, this, [this] {
        if (m_d.SpeedButton39->isEnabled()) m_d.SpeedButton39->click();
    });
    QObject::connect(g, &QAbstractItemView::clicked, this, [this, g] {
        // With several lots selected the remembered id is left alone, so it keeps naming the last
        // lot that was clicked by itself.
        const std::vector<int> linhas = g->selectedRows();
        if (linhas.size() == 1)
            m_lotes->id_lote_abate =
                valorDe(&m_lotes->Q_LoteAbate, QStringLiteral("ID_LOTE_ABATE")).toDouble();
    });

    btnCancelaLote = forms::named(new QToolButton(m_d.TabSheet4), "btnCancelaLote");
    btnCancelaLote->setText(QStringLiteral("Cancelar Lote"));
    btnCancelaLote->setToolTip(QStringLiteral("Cancelar o Lote para o faturamento"));
    btnRetornaLote = forms::named(new QToolButton(m_d.TabSheet4), "btnRetornaLote");
    btnRetornaLote->setText(QStringLiteral("Retornar Lote"));
    btnRetornaLote->setToolTip(QStringLiteral("Retornar o Lote para o faturamento"));
    // Both stay hidden until a focus on a lot reports, through aplicaBotoes, which of them fits
    // its status.
    btnCancelaLote->hide();
    btnRetornaLote->hide();
    if (QBoxLayout* linha = layoutCom(m_d.TabSheet4->layout(), m_d.SpeedButton39)) {
        // Both buttons go in at the same index. The second insertion pushes the first one to the
        // right, so the row reads SpeedButton39, cancel, return.
        const int depois = linha->indexOf(m_d.SpeedButton39) + 1;
        linha->insertWidget(depois, btnRetornaLote);
        linha->insertWidget(depois, btnCancelaLote);
    }
}

void PaginaLotes::montaGradePrecos() {
    DbGrid* g = m_d.cxGrid1;
    g->setDataSource(&DS_LoteAbatePreco);
    g->setReadOnly(false);
    // The bands come first because the columns below are given their indexes.
    const int pesagem = g->addBand(QStringLiteral("Pesagem"));
    const int nota = g->addBand(QStringLiteral("Nota Fiscal de Entrada"));
    // Captions such as "Qtde" and "Desc(%)" occur twice, so code that needs a column has to find
    // it by field name and not by its title.
    g->setColumns({
        coluna("ESPECIE PESAGEM", QStringLiteral("Espécie"), 90, pesagem),
        coluna("CLASSIFICACAO", QStringLiteral("Clas."), 80, pesagem),
        coluna("DESCONTO_CLASSIFICACAO", QStringLiteral("Desc"), 50, pesagem),
        coluna("TIPIFICACAO", QStringLiteral("Tipif."), 50, pesagem),
        coluna("DESCONTO", QStringLiteral("Desc(%)"), 50, pesagem),
        coluna("DESCRICAO", QStringLiteral("Qualid"), 70, pesagem),
        coluna("DESC_IDADE", QStringLiteral("Idade"), 60, pesagem),
        coluna("QUANTIDADE", QStringLiteral("Qtde"), 50, pesagem),
        coluna("PESO", QStringLiteral("Peso Bruto"), 80, pesagem),
        coluna("DESCONTO_PESO", QStringLiteral("Desc(Kg)"), 60, pesagem),
        coluna("DESCONTO EFETUADO", QStringLiteral("Desc(%)"), 50, pesagem),
        coluna("VALOR_BONUS", QStringLiteral("Bônus"), 50, pesagem),
        coluna("PESO_LIQUIDO", QStringLiteral("Peso Líq.(Kg)"), 90, pesagem),
        coluna("RASTREADO", QStringLiteral("Ras."), 35, pesagem),
        coluna("QUANTIDADE_ACERTO", QStringLiteral("Qtde"), 50, nota),
        coluna("ESPECIE_PAUTA", QStringLiteral("Espécie Pauta"), 80, nota),
        coluna("ID_ESPECIE_GADO_NOTA", QStringLiteral("Espécie Nota"), 80, nota),
        coluna("LINHA_ABATE", QStringLiteral("Classificação"), 90, nota),
        coluna("HABILITACAO", QStringLiteral("Habilitação"), 80, nota),
        coluna("VALOR_NEGOCIADO", QStringLiteral("Unit. Negociado"), 90, nota),
        coluna("UNITARIO_CALCULADO", QStringLiteral("Unit. Calculado"), 90, nota),
        coluna("VALOR_UNITARIO", QStringLiteral("Unit. Ajustado"), 90, nota),
        coluna("TOTAL", QStringLiteral("Total"), 100, nota),
        coluna("VALOR_DESCONTO_FUNRURAL", QStringLiteral("Vlr.Funrural"), 80, nota),
    });
    g->setColumnFooter(g->columnIndex(QStringLiteral("PESO_LIQUIDO")), ui::FooterKind::Sum,
                       QStringLiteral("##,###,##0.00"));
    g->setColumnFooter(g->columnIndex(QStringLiteral("PESO")), ui::FooterKind::Sum,
                       QStringLiteral("##,###,##0.00"));
    g->setCellColorHook([g](int row, db::Field*, ui::CellColors& cores) {
        if (g->dataModel()->valueAt(row, QStringLiteral("SITUACAO_APROVACAO")).toString() ==
                QLatin1String("R") &&
            !cores.selected)
            cores.foreground = Qt::red;
    });

    // The typed values go through the page's checks before they reach the row.
    auto checa = [g](const char* campo, std::function<void(double)> regra) {
        // The text is turned into a number before the rule sees it, so a text that is no number
        // fails without reaching the rule. The rule gets a plain double and returns nothing: it
        // can object to the value but not change it.
        g->setColumnCheck(g->columnIndex(QString::fromUtf8(campo)),
                          [regra = std::move(regra)](QVariant& v) { regra(numeroDigitado(v)); });
    };
    checa("QUANTIDADE", [this](double v) { m_lotes->QuantidadeValidate(v); });
    // Gross weight and applied discount share one check, told apart by the field name passed
    // along.
    checa("PESO", [this](double v) { m_lotes->PesoOuDescontoValidate(QStringLiteral("PESO"), v); });
    checa("DESCONTO EFETUADO",
          [this](double v) { m_lotes->PesoOuDescontoValidate(QStringLiteral("DESCONTO EFETUADO"), v); });
    checa("QUANTIDADE_ACERTO", [this](double v) { m_lotes->QuantidadeAcertoValidate(v); });
    checa("VALOR_UNITARIO", [this](double v) { m_lotes->ValorUnitarioValidate(v); });

    // Display formats as the rows open.
    auto depoisDeAbrir = m_lotes->Q_LoteAbatePreco.AfterOpen;
    // Runs at each opening of the prices and ends by calling the handler that was there before, so
    // that handler finds the formats already set.
    m_lotes->Q_LoteAbatePreco.AfterOpen = [depoisDeAbrir](DataSet& ds) {
        for (int i = 0; i < ds.FieldCount(); ++i) {
            db::Field* f = ds.Fields(i);
            // Upper case makes the comparisons below independent of how the query spells its
            // names.
            const QString nome = f->FieldName().toUpper();
            // Keys (the price list's species and the age band among them) show as they are.
            if (!db::isNumericType(f->DataType()) || nome.startsWith(QLatin1String("ID_")) ||
                nome == QLatin1String("ESPECIE_PAUTA") || nome == QLatin1String("FAIXA_IDADE") ||
                nome == QLatin1String("HABILITACAO"))
                continue;
            // Heads show one decimal. The unit price shows at least two and up to eight, so 10.5
            // appears with two decimals while 10.123456 keeps its six. Numeric fields not named
            // here fall to the plain two-decimal format.
            f->DisplayFormat =
                nome == QLatin1String("QUANTIDADE") || nome == QLatin1String("QUANTIDADE_ACERTO")
                    ? QStringLiteral("##,###,##0.0")
                : nome == QLatin1String("VALOR_UNITARIO") ? QStringLiteral("##,########,##0.00######")
                : nome == QLatin1String("TOTAL")          ? QStringLiteral("##,###,##0.0000")
                                                          : QStringLiteral("##,###,##0.00");
        }
        if (depoisDeAbrir) depoisDeAbrir(ds);
    };
}

void PaginaLotes::montaGradeNegociacao() {
    DS_LoteAbateNegociacao.SetDataSet(&m_lotes->Q_LoteAbateNegociacao);
    cxGrid6 = forms::named(new DbGrid(m_d.TabPesoVivoLote), "cxGrid6");
    DbGrid* g = cxGrid6;
    g->setDataSource(&DS_LoteAbateNegociacao);
    const int origem = g->addBand(QStringLiteral("Peso Origem"));
    const int abate = g->addBand(QStringLiteral("Abate"));
    const int rendimento = g->addBand(QStringLiteral("Rendimento (%)"));
    // Farm weight and, below, negotiated yield are the two cells the user can type in. They are
    // also the two figures regraNegociacao compares with the stored ones to tell whether a row has
    // changed.
    GridColumn fazenda = coluna("PESO_FAZENDA", QStringLiteral("Fazenda"), 90, origem);
    fazenda.readOnly = false;
    GridColumn negociado = coluna("RENDIMENTO_NEGOCIADO", QStringLiteral("Negociado"), 80, rendimento);
    negociado.readOnly = false;
    g->setColumns({coluna("SEQUENCIA", QStringLiteral("Lote"), 50),
                   coluna("ESPECIE", QStringLiteral("Espécie"), 160), fazenda,
                   coluna("DESCONTO_QUILOS", QStringLiteral("Desconto (Kg)"), 90, origem),
                   coluna("PESO_FAZENDA_LIQUIDO", QStringLiteral("Líquido"), 90, origem),
                   coluna("PESO_ABATE", QStringLiteral("Peso"), 90, abate), negociado,
                   coluna("RENDIMENTO", QStringLiteral("Real"), 80, rendimento)});
    for (const char* campo : {"PESO_FAZENDA", "DESCONTO_QUILOS", "PESO_FAZENDA_LIQUIDO", "PESO_ABATE"})
        g->setColumnFooter(g->columnIndex(QString::fromUtf8(campo)), ui::FooterKind::Sum,
                           QStringLiteral("#,##0.00"));
    // Yields are percentages, so their footer shows an average where the kilograms above are
    // summed.
    for (const char* campo : {"RENDIMENTO_NEGOCIADO", "RENDIMENTO"})
        g->setColumnFooter(g->columnIndex(QString::fromUtf8(campo)), ui::FooterKind::Average,
                           QStringLiteral("#,##0.00"));
    auto depoisDeAbrir = m_lotes->Q_LoteAbateNegociacao.AfterOpen;
    m_lotes->Q_LoteAbateNegociacao.AfterOpen = [depoisDeAbrir](DataSet& ds) {
        // FindField lets a query without one of these columns open normally; its format is simply
        // skipped.
        for (const char* campo : {"PESO_FAZENDA", "DESCONTO_QUILOS", "PESO_FAZENDA_LIQUIDO", "PESO_ABATE",
                                  "RENDIMENTO_NEGOCIADO", "RENDIMENTO"})
            if (db::Field* f = ds.FindField(QString::fromUtf8(campo)))
                f->DisplayFormat = QStringLiteral("##,###,##0.00");
        if (depoisDeAbrir) depoisDeAbrir(ds);
    };
    // Second place in the tab's layout, after its first item, and with the stretch that lets the
    // grid take the spare height.
    if (auto* layout = qobject_cast<QBoxLayout*>(m_d.TabPesoVivoLote->layout()))
        layout->insertWidget(1, g, 1);
}

void PaginaLotes::abre() {
    // The bonus programme shows the EU column and narrows the species.
    const bool bonus =
        F_OrdemCompra &&
        valorDe(&F_OrdemCompra->Q_Parametro_Compra, QStringLiteral("PROGRAMA_BONUS")).toInt() == 1;
    DbGrid* g = m_d.cxGrid2;
    g->setColumnVisible(g->columnIndex(QStringLiteral("HABILITADO_UE")), bonus);
    // Without the EU column its 90 pixels are free, and the species column grows from 54 to 154.
    g->setColumnWidth(g->columnIndex(QStringLiteral("ESPECIE")), bonus ? 54 : 154);
    m_lotes->BloqueiaGradePrecoLote();
    {
        // Loading moves the current lot, and the flag makes both followers return at once
        // meanwhile. The inner braces matter: the flag has to be back to false before
        // acompanhaDetalhe runs, or that call would do nothing.
        const QScopedValueRollback guarda(m_sincronizando, true);
        m_lotes->AbreLotes();
    }
    acompanhaDetalhe();
    m_lotes->AbreNegociacao();
}

// Brings the detail to the page's current lot. It is called after loading and whenever the current
// row of the lot grid changes.
void PaginaLotes::acompanhaDetalhe() {
    if (m_sincronizando) return;
    db::Query& q = m_d.Q_LoteAbate;
    const QVariant lote = valorDe(&m_lotes->Q_LoteAbate, QStringLiteral("ID_LOTE_ABATE"));
    // The equality test avoids a needless move, which would fire the detail's scroll handlers
    // again. A null lot means the page has no row to follow.
    if (!q.Active() || lote.isNull() || valorDe(&q, QStringLiteral("ID_LOTE_ABATE")) == lote) return;
    // A detail row being edited or inserted is not moved away from, so the two datasets may stand
    // on different lots for a while.
    if (q.State() != db::DataSetState::Browse) return;
    // The Locate below fires the detail's AfterScroll and so segueDetalhe, which sees the flag and
    // returns.
    const QScopedValueRollback guarda(m_sincronizando, true);
    q.Locate(QStringLiteral("ID_LOTE_ABATE"), lote);
}

// The detail moved its lot row, or an operation there (a release or its undo) changed the lot: the page
// follows, reading its lots again when the lot's release differs from what it shows.
void PaginaLotes::segueDetalhe() {
    // The detail can scroll before abre has loaded the page's lots; there is nothing to position
    // then.
    if (m_sincronizando || !m_lotes->Q_LoteAbate.Active()) return;
    const QScopedValueRollback guarda(m_sincronizando, true);
    const QVariant lote = valorDe(&m_d.Q_LoteAbate, QStringLiteral("ID_LOTE_ABATE"));
    if (lote.isNull()) return;
    db::Query& pagina = m_lotes->Q_LoteAbate;
    // Moving the page's lot goes through its BeforeScroll, so a price row still in edit is posted
    // first.
    if (valorDe(&pagina, QStringLiteral("ID_LOTE_ABATE")) != lote)
        pagina.Locate(QStringLiteral("ID_LOTE_ABATE"), lote);
    const QString liberacao = QStringLiteral("DATA_LIBERACAO_FAT");
    // What counts is whether a release date exists, not which date it is. If the detail has lost
    // its date through an undo while the page still shows one, the lots are read again. The lot is
    // compared once more because Locate may not have found it in the page.
    if (valorDe(&pagina, QStringLiteral("ID_LOTE_ABATE")) == lote &&
        valorDe(&pagina, liberacao).isNull() != valorDe(&m_d.Q_LoteAbate, liberacao).isNull()) {
        m_lotes->AbreLotes();
        // Reading the lots again may leave another row current, so the lot is looked up a second
        // time.
        pagina.Locate(QStringLiteral("ID_LOTE_ABATE"), lote);
    }
}

void PaginaLotes::aplicaBotoes(const BotoesFocoLote& b) {
    m_d.SpeedButton1->setEnabled(b.alteraPrecos);
    m_d.SpeedButton2->setEnabled(b.geraPesagem);
    m_d.SpeedButton3->setEnabled(b.romaneio);
    m_d.b_LiberaFaturamento->setEnabled(b.liberaFaturamento);
    // An empty hint means no change, and the button keeps the tip of the lot focused before.
    if (!b.dica.isEmpty()) m_d.b_LiberaFaturamento->setToolTip(b.dica);
    // Visibility and enabling are separate: a button that fits the lot's status still shows greyed
    // out when heads were received or prices exist.
    btnCancelaLote->setVisible(b.cancelaVisivel);
    btnCancelaLote->setEnabled(b.cancelaHabilitado);
    btnRetornaLote->setVisible(b.retornaVisivel);
    btnRetornaLote->setEnabled(b.retornaHabilitado);
    DbGrid* g = m_d.cxGrid2;
    g->setColumnEditable(g->columnIndex(QStringLiteral("HABILITADO_UE")), !b.ueSomenteLeitura);
}

void PaginaLotes::aplicaEdicao(const EdicaoPrecos& e) {
    DbGrid* g = m_d.cxGrid1;
    for (int i = 0; i < kColunasPreco; ++i) {
        // Without a decision the column keeps the state an earlier call gave it.
        if (!e[size_t(i)]) continue;
        const int col = g->columnIndex(campoPreco(ColunaPreco(i)));
        // The two flags are passed on separately because a cell locked by aplicaSegmentacao can
        // stay focusable without being editable.
        g->setColumnEditable(col, e[size_t(i)]->editavel);
        g->setColumnFocusable(col, e[size_t(i)]->focavel);
    }
    // The keys' searches (the cell's button or F3) show where they can change the row.
    const std::pair<ColunaPreco, void (TLotesOrdemCompra::*)()> pesquisas[] = {
        {ColunaPreco::Clas, &TLotesOrdemCompra::ClassificacaoButtonClick},
        {ColunaPreco::Tipif, &TLotesOrdemCompra::TipificacaoButtonClick},
        {ColunaPreco::Qualid, &TLotesOrdemCompra::QualidadeButtonClick}};
    for (const auto& [coluna, pesquisa] : pesquisas) {
        const auto& celula = e[size_t(coluna)];
        if (!celula) continue;
        // Stays empty when the cell is locked or the order is by carcass weight, and is passed on
        // even so, which takes away a button left from the previous row.
        std::function<void()> botao;
        if (celula->editavel && !m_lotes->pesoMorto())
            botao = [this, p = pesquisa] { (m_lotes.get()->*p)(); };
        g->setColumnButton(g->columnIndex(campoPreco(coluna)), std::move(botao));
    }
}

void PaginaLotes::focaPreco(const QString& campo) {
    DbGrid* g = m_d.cxGrid1;
    // An unknown field or a grid without a current row still gives the grid the keyboard focus;
    // just the choice of cell is skipped.
    const int col = g->columnIndex(campo);
    const int linha = g->dataModel()->currentRow();
    g->setFocus(Qt::OtherFocusReason);
    if (col >= 0 && linha >= 0) g->setCurrentIndex(g->dataModel()->index(linha, col));
}

void PaginaLotes::PageControlPrecosLoteChange() {
    const bool vivo = m_d.PageControlPrecosLote->currentWidget() == m_d.TabSheetPesoVivo;
    // One grid serves both tabs: it goes where the user looks.
    QWidget* pagina = m_d.PageControlPrecosLote->currentWidget();
    DbGrid* g = m_d.cxGrid1;
    // Nothing moves when the grid already sits in the shown tab. Otherwise insertWidget makes that
    // tab its new parent and takes it out of the old one.
    if (g->parentWidget() != pagina && pagina) {
        auto* layout = qobject_cast<QBoxLayout*>(pagina->layout());
        // A tab that has no box layout yet gets one here, so its first visit is enough to prepare
        // it.
        if (!layout) layout = new QVBoxLayout(pagina);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->insertWidget(0, g, 1);
    }
    for (const char* campo :
         {"CLASSIFICACAO", "DESCONTO_CLASSIFICACAO", "DESCRICAO", "DESC_IDADE", "RASTREADO", "VALOR_BONUS"})
        g->setColumnVisible(g->columnIndex(QString::fromUtf8(campo)), !vivo);
    // The discount in kilograms takes the opposite setting to the columns above: it shows in the
    // live-weight tab and hides in the other.
    g->setColumnVisible(g->columnIndex(QStringLiteral("DESCONTO_PESO")), vivo);
    // The band is addressed by position. montaGradePrecos adds the weighing band first, so a band
    // added ahead of it would receive this width instead.
    g->setBandWidth(0, vivo ? 397 : 696);
    // The logic object hears of the change last, once the grid stands in its tab with the right
    // columns.
    m_lotes->PageControlPrecosLoteChange(vivo);
}

} // namespace erp::lots_settlement
