/*
 * Builds the contract price page of an order and connects it to `precos`, which handles the hedge
 * buttons and owns the two queries shown in the grids. `contexto` packs what `precos` needs from
 * the detail and list forms into pointers and callbacks, so it reaches them without knowing the
 * forms. The constructor lays out the controls, then hooks the buttons, the caption callback and
 * the detail's `Q_ContratoVenda`; the destructor takes that last hook off again. The page keeps
 * references to both forms through its callbacks, so they have to stay alive for as long as those
 * can be called.
 */
#include "lots_settlement/contracts/C_PrecoContratual.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>

#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/payment/PaginaFormaPagamento.h"
#include "purchase_orders/list/U_OrdemCompra.h"

namespace erp::lots_settlement {

using namespace erp::forms;
using namespace erp::forms::layout;

namespace {

// Makes a display-only field: besides being read-only it takes no focus, so neither Tab nor a
// click stops on it. `largura` is an upper limit, not a fixed width, so a layout may still make
// the field narrower.
ui::DbEdit* mostra(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo, int largura) {
    ui::DbEdit* e = fieldEdit(pai, nome, fonte, campo);
    e->SetReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(largura);
    return e;
}

QToolButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
    auto* b = named(new QToolButton(pai), nome);
    b->setText(texto);
    b->setToolTip(dica);
    return b;
}

// Takes `w` out of whatever layout under `l` holds it, so that another may take it without a warning.
bool tiraDoLayout(QLayout* l, QWidget* w) {
    // The null test also ends the recursion: `item->layout()` is null for an item that holds a
    // widget or a spacer. It covers a parent widget that has no layout as well.
    if (!l) return false;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget() == w) {
            // `takeAt` hands the layout item to the caller, so it is deleted here; the widget it
            // wraps survives and keeps its parent. Taking an item shifts the indexes after it,
            // which does no harm because the search stops at once.
            delete l->takeAt(i);
            return true;
        }
        // Rows nested in columns are layouts inside layouts, so the search goes depth first and
        // stops at the first hit.
        if (tiraDoLayout(item->layout(), w)) return true;
    }
    return false;
}

} // namespace

// Runs while the constructor is still initialising `precos`, so it must work from its two
// parameters and not from the page's own controls. The lambdas capture the forms by reference and
// read their datasets at each call, so they see the current record and not the one present at
// construction.
ContextoContratos TPaginaPrecoContratual::contexto(TF_OrdemCompraDetalhe& detalhe, TF_OrdemCompra& lista) {
    ContextoContratos c;
    c.ordem = detalhe.MainTable;
    c.contratoMP = &lista.Q_ContratoMP;
    // A closed query, an empty one and an unknown field name all give an invalid `QVariant`, so
    // the caller cannot tell these cases apart.
    c.parametroCompra = [&lista](const QString& nome) {
        db::Query& p = lista.Q_Parametro_Compra;
        if (!p.Active() || p.IsEmpty()) return QVariant();
        db::Field* f = p.FindField(nome);
        return f ? f->Value() : QVariant();
    };
    // Follows the same rule as `parametroCompra`, with an empty string standing for "no payment
    // form available".
    c.formaPagamento = [&detalhe] {
        db::Query& f = detalhe.pagamento().Q_Forma_Pagamento;
        if (!f.Active() || f.IsEmpty()) return QString();
        db::Field* campo = f.FindField(QStringLiteral("FORMA_PAGAMENTO"));
        return campo ? campo->AsString() : QString();
    };
    // Saves in two stages. `Post` comes first so that an edit in progress is already among the
    // pending updates when `UpdatesPending` is asked; tested the other way round, that edit could
    // be missed. `CommitUpdates` follows `ApplyUpdates` because it drops the cached changes, which
    // must not happen before they are written. With no edit and nothing pending the call does
    // nothing. `MainTable` must be set, as it is dereferenced without a test.
    c.gravaOrdem = [&detalhe] {
        db::Query& t = *detalhe.MainTable;
        if (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert) t.Post();
        if (t.UpdatesPending()) {
            t.ApplyUpdates();
            t.CommitUpdates();
        }
    };
    // Without the global search form the result is an invalid `QVariant`, the same kind of
    // "nothing" that `parametroCompra` returns.
    c.pesquisa = [](const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores) {
        if (!F_PesquisaGlobal5) return QVariant();
        return F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, valores);
    };
    return c;
}

// `DS_Indice` and `DS_ContratoHedge` point at queries inside `precos`. Members are initialised in
// the order the class declares them, not in the order of this list, so `precos` has to be declared
// ahead of both.
TPaginaPrecoContratual::TPaginaPrecoContratual(TF_OrdemCompraDetalhe& detalhe, TF_OrdemCompra& lista,
                                               QWidget* pagina)
    : precos(contexto(detalhe, lista)), DS_Indice(&precos.Q_Indice),
      DS_ContratoHedge(&precos.Q_ContratoHedge), m_detalhe(detalhe) {
    // Has to come first: it creates the two hedge buttons that are connected below and fetches
    // `btnLiberarAcerto`.
    monta(detalhe, lista, pagina);
    // This assignment replaces whatever handler the query had. It acts on the next opening; if the
    // query is already open, its `VALOR` field stays unhooked until then.
    detalhe.Q_ContratoVenda.AfterOpen = [this](db::DataSet& d) { Q_ContratoVendaAfterOpen(d); };
    ui::connectHandler(btnAddContrato, &QToolButton::clicked, pagina,
                       [this] { precos.btnAddContratoClick(); });
    ui::connectHandler(btnExcluirContrato, &QToolButton::clicked, pagina,
                       [this] { precos.btnExcluirContratoClick(); });
    // The button is taken from the detail and may be null, hence the test at each call.
    precos.aplicaCaption = [this](const QString& c) {
        if (btnLiberarAcerto) btnLiberarAcerto->setText(c);
    };
}

TPaginaPrecoContratual::~TPaginaPrecoContratual() {
    // The detail's dataset outlives this page by a little.
    m_detalhe.Q_ContratoVenda.AfterOpen = {};
    // The field's handler captures this page too, so clearing `AfterOpen` alone would leave the
    // field calling into a destroyed object the next time its text is asked for.
    if (db::Field* valor = m_detalhe.Q_ContratoVenda.FindField(QStringLiteral("VALOR")))
        valor->OnGetText = {};
}

// Picks the settlement grid's columns by whether the order has a contract: an id of 12 counts as
// one, while 0, a missing field or a missing `MainTable` counts as none. Columns that
// `colunasAcerto` does not list keep their present visibility, so a column that differs between
// the two cases must be listed in both.
void TPaginaPrecoContratual::mostraPaginaAcerto() {
    db::Field* contrato =
        m_detalhe.MainTable ? m_detalhe.MainTable->FindField(QStringLiteral("id_contrato_mp")) : nullptr;
    const bool temContrato = contrato && contrato->AsFloat() > 0;
    ui::DbGrid* g = m_detalhe.cxGrid1;
    // Columns the grid does not have stay out.
    for (const ColunaAcerto& c : colunasAcerto(temContrato))
        if (const int i = g->columnIndex(QString::fromLatin1(c.campo)); i >= 0)
            g->setColumnVisible(i, c.visivel);
}

// The hook is set again at every opening, so it also reaches field objects recreated by that
// opening. The formatting itself stays in the detail's `ContratoVendaValorGetText`.
void TPaginaPrecoContratual::Q_ContratoVendaAfterOpen(db::DataSet& d) {
    if (db::Field* valor = d.FindField(QStringLiteral("VALOR")))
        valor->OnGetText = [this](db::Field& f, QString& texto, bool exibe) {
            m_detalhe.ContratoVendaValorGetText(f, texto, exibe);
        };
}

// The display fields bind to the list's `DS_MainTable`, whereas `precos` works on the detail's
// `MainTable`. Each group box gets its own layout first, and the page's layout takes the finished
// boxes at the end.
void TPaginaPrecoContratual::monta(TF_OrdemCompraDetalhe& detalhe, TF_OrdemCompra& lista, QWidget* pagina) {
    db::DataSource* o = &lista.DS_MainTable;
    auto* contrato = mostra(pagina, "DBEditContrato", o, "id_contrato_mp", 90);
    auto* inicio = mostra(pagina, "DBEditVigenciaInicial", o, "data_vigencia_inicial", 100);
    auto* fim = mostra(pagina, "DBEditVigenciaFinal", o, "data_vigencia_final", 100);
    auto* fornecedor = mostra(pagina, "DBEditFornecedor", o, "Pecuarista", 420);
    fornecedor->setMinimumWidth(320);

    QGroupBox* media = groupBox(pagina, "gbMediaIndicadores", QStringLiteral("Média de Indicadores"));
    auto* dias = mostra(media, "DBEditDiasMedia", o, "dias_media_indicadores", 50);
    auto* abate = mostra(media, "DBEditDataAbate", o, "Data Abate", 100);
    auto* mediaIndicadores = mostra(media, "DBEditMediaIndicadores", o, "media_indicadores", 110);
    auto* pesoIndicadores = mostra(media, "DBEditPesoIndicadores", o, "peso_aplicado_indicadores", 110);
    cxGridIndicadores = named(new ui::DbGrid(media), "cxGridIndicadores");
    cxGridIndicadores->setReadOnly(true);
    cxGridIndicadores->setDataSource(&DS_Indice);
    cxGridIndicadores->setColumns(
        {gridColumn("DATA_INDICADOR", "Data", 90, true), gridColumn("DESCRICAO_INDICE", "Índice", 180, true),
         gridColumn("UF", "UF", 40, true), gridColumn("REGIAO", "Região", 150, true),
         gridColumn("VALOR_MACHO", "Macho", 100, true)});
    {
        // Bands are assigned by column position, so these numbers depend on the order given to
        // `setColumns`: 0 to 3 (date, index, UF, region) go under "Indicadores" and 4
        // (`VALOR_MACHO`) under "Cotação". Inserting a column means adjusting both the loop limit
        // and the last index.
        const int indicadores = cxGridIndicadores->addBand(QStringLiteral("Indicadores"));
        const int cotacao = cxGridIndicadores->addBand(QStringLiteral("Cotação"));
        for (int i = 0; i < 4; ++i)
            cxGridIndicadores->setColumnBand(i, indicadores);
        cxGridIndicadores->setColumnBand(4, cotacao);
    }
    Column{Row{"Indicadores referente aos último", dias, "anteriores à data de abate", abate, stretch},
           Row{"Média Indicadores", "R$", mediaIndicadores, "Peso Aplicado", "@", pesoIndicadores, stretch},
           Stretched(1, cxGridIndicadores)}
        .attachTo(media);

    QGroupBox* hedge = groupBox(pagina, "gbContratosHedge", QStringLiteral("Contratos HEDGE"));
    auto* mediaHedge = mostra(hedge, "DBEditMediaHedge", o, "media_hedge", 110);
    auto* pesoHedge = mostra(hedge, "DBEditPesoHedge", o, "PESO_APLICADO_CONTRATO", 110);
    btnAddContrato = botao(hedge, "btnAddContrato", QStringLiteral("+"),
                           QStringLiteral("Inclui Adiantamento na Ordem de Compra"));
    btnExcluirContrato = botao(hedge, "btnExcluirContrato", QStringLiteral("-"),
                               QStringLiteral("Exclui Adiantamento da Ordem de Compra"));
    cxGridHedge = named(new ui::DbGrid(hedge), "cxGridHedge");
    cxGridHedge->setReadOnly(true);
    cxGridHedge->setDataSource(&DS_ContratoHedge);
    cxGridHedge->setColumns({gridColumn("ID_CONTRATO_HEDGE", "ID", 60, true),
                             gridColumn("CODIGO_HEDGE", "Código", 90, true),
                             gridColumn("OBSERVACAO", "Observação", 200, true),
                             gridColumn("VALOR_ARROBA", "Negociação", 90, true),
                             gridColumn("VALOR_ARROBA_LIBERADO", "Valor@", 90, true),
                             gridColumn("PESO_UTILIZADO", "Peso@", 90, true)});
    {
        // The limit of 6 matches the six columns set above; a seventh would stay outside the band
        // until it is raised.
        const int aplicado = cxGridHedge->addBand(QStringLiteral("Aplicado"));
        for (int i = 0; i < 6; ++i)
            cxGridHedge->setColumnBand(i, aplicado);
    }
    Column{Row{"Média Hedge", "R$", mediaHedge, "Peso Aplicado", "@", pesoHedge, stretch, btnAddContrato,
               btnExcluirContrato},
           Stretched(1, cxGridHedge)}
        .attachTo(hedge);

    QGroupBox* valor = groupBox(pagina, "gbValorArroba", QStringLiteral("Valor Arroba para Faturamento"));
    auto* base = mostra(valor, "DBEditValorBase", o, "VALOR_BASE_MACHO", 110);
    auto* ajuste = mostra(valor, "DBEditAjustePrazo", o, "AJUSTE_MACHO_PRAZO", 110);
    auto* funrural = mostra(valor, "DBEditAjusteFunrural", o, "PERCENTUAL_ACRESCIMO_FUNRURAL", 80);
    auto* acerto = mostra(valor, "DBEditValorAcerto", o, "valor_fat_acerto", 110);
    // The button is not created here but borrowed from the detail form. It is first removed from
    // the layout that holds it, because a widget may sit in only one layout, and is then placed at
    // the end of the row below.
    btnLiberarAcerto = detalhe.btnLiberarAcerto;
    if (btnLiberarAcerto && btnLiberarAcerto->parentWidget())
        tiraDoLayout(btnLiberarAcerto->parentWidget()->layout(), btnLiberarAcerto);
    Column{Row{"Macho", "Base", base, "Ajuste Prazo", "R$", ajuste, "Ajuste Funrural", funrural, "%",
               "Valor Acerto (à Vista)", acerto, stretch, btnLiberarAcerto.data()}}
        .attachTo(valor);

    // Only the two boxes that contain grids are given a stretch, 3 for the indicators and 2 for
    // the hedge contracts; the contract row and the price box are added without one.
    Column{Row{"Contrato", contrato, "Vigência", inicio, "à", fim, "Fornecedor", fornecedor, stretch},
           Stretched(3, media), Stretched(2, hedge), valor}
        .attachTo(pagina);
}

// The caller owns the returned page and must destroy it before `detalhe`, since the destructor
// still reaches into the detail's `Q_ContratoVenda`.
std::unique_ptr<purchase_orders::PaginaPrecoContratual>
criaPaginaPrecoContratual(TF_OrdemCompraDetalhe& detalhe, TF_OrdemCompra& lista, QWidget* pagina) {
    return std::make_unique<TPaginaPrecoContratual>(detalhe, lista, pagina);
}

} // namespace erp::lots_settlement
