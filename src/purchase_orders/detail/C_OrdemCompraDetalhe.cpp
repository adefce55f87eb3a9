// The controls of the order detail: header, state bar and the negotiation page.
#include "purchase_orders/detail/C_OrdemCompraDetalhe.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "forms/FormParts.h"
#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "platform/ui/controls/DbText.h"
#include "purchase_orders/detail/OrdemCompraDetalheSql.h"

using namespace erp::ui;
using namespace erp::forms;
using namespace erp::forms::layout;
namespace sql = erp::purchase_orders::sql::detalhe;

namespace {

// Builds the order detail: its queries, the header with people, property and dates, the bar of
// state buttons, and a negotiation page split between terms on the left and items, payment,
// transport and discounts on the right. The constructor prepares the queries, then calls the
// builders in screen order; each creates its controls first and arranges them afterwards with the
// Row, Column and Grid helpers. Header and negotiation fields are bound to the order row passed
// in, while the item grid shows the form's own item query. Several controls start hidden or
// disabled, waiting for code that knows the order's state.
DbText* texto(QWidget* pai, const char* nome, erp::db::DataSource* source, const char* campo) {
    auto* t = named(new DbText(pai), nome);
    t->SetDataSource(source);
    t->SetDataField(QString::fromUtf8(campo));
    t->setFrameShape(QFrame::StyledPanel);
    t->setMinimumWidth(80);
    return t;
}

// A button with text only. The tool tip is optional; with none given it is set to an empty text.
QToolButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {}) {
    auto* b = named(new QToolButton(pai), nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Sets an upper limit, not a fixed width, so the field can still shrink. Returning the same edit
// lets the call wrap the one that creates it.
DbEdit* estreito(DbEdit* e, int largura = 70) {
    e->setMaximumWidth(largura);
    return e;
}

} // namespace

// The source carries the order row and is passed to the builders. Queries come first because the
// item grid is attached to one of their data sources later on.
TCF_OrdemCompraDetalhe::TCF_OrdemCompraDetalhe(erp::db::DataSource* source, QWidget* parent)
    : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalhe"));
    SetCaption(QStringLiteral("Detalhe das Ordens de Compra de Matéria Prima"));

    setUpQuery(Q_Item_Ordem_Compra_Gado, "Q_Item_Ordem_Compra_Gado", sql::Itens, &DS_Item_Ordem_Compra_Gado);
    // Changes to the items are collected in the query's cache and go to the database through these
    // three statements, so an item column that is to be saved has to appear in them as well as in
    // the select.
    setUpCachedUpdates(Q_Item_Ordem_Compra_Gado, Upd_Item_Ordem_Compra, sql::ItemInsere, sql::ItemModifica,
                       sql::ItemExclui);
    // A typed head count stays as typed, so that the item dialog refuses a fraction instead of cutting it.
    Q_Item_Ordem_Compra_Gado.DeclareFieldType(QStringLiteral("Quantidade"), erp::db::FieldType::Float);
    // Queries set up without a data source are read by code only. Q_LoteAbate is the exception in
    // this group: it gets one, so controls can show its rows.
    setUpQuery(Q_Parametros, "Q_Parametros", sql::Parametros);
    setUpQuery(Q_Funcionario, "Q_Funcionario", sql::Funcionario);
    setUpQuery(Q_Tipo_Entidade, "Q_Tipo_Entidade", sql::TipoEntidade);
    setUpQuery(Q_LoteAbate, "Q_LoteAbate", sql::LoteAbate, &DS_LoteAbate);
    setUpQuery(Q_Entidade, "Q_Entidade", sql::Entidade);
    setUpQuery(Q_PecuaristaCartaoAssinatura, "Q_PecuaristaCartaoAssinatura", sql::PecuaristaCartaoAssinatura);
    setUpQuery(Q_ContratoVenda, "Q_ContratoVenda", sql::ContratoVenda);

    // Belongs to no menu here. Adding it to the form is what makes Ctrl+Shift+F12 work, and the
    // window context lets it fire whichever control of the window has the focus.
    Visualizar1 = new QAction(QStringLiteral("Visualizar Tudo"), this);
    Visualizar1->setObjectName(QStringLiteral("Visualizar1"));
    Visualizar1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    Visualizar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Visualizar1);

    bVisualizarCartaoAssinatura = addBarButton(ToolBar1, QStringLiteral("bVisualizarCartaoAssinatura"),
                                               QStringLiteral("&Cartão Assinatura"), {}, QSize(130, 26));
    bVisualizarCartaoAssinatura->setToolTip(QStringLiteral("Visualizar Cartão de Assinatura"));
    // Hidden from the start; code has to show it when there is a signature card to look at.
    bVisualizarCartaoAssinatura->setVisible(false);

    // Header and state bar enter the client area before the tabs and therefore stand above them.
    montaCabecalho(source);
    PageControl2 = named(new QTabWidget(this), "PageControl2");
    ClientLayout()->addWidget(PageControl2, 1);
    // These builders need PageControl2, and the order in which they add their pages is the order
    // of the tabs.
    montaNegociacao(source);
    montaPaginasLotes(source);
    montaPrecos(source);

    // DBEdit1 is created in montaCabecalho, so this cannot move above that call.
    FirstTabField = DBEdit1;
    resize(1340, 720);
}

// Creates the panels from the inside out: the fields of Panel25, then the small panels for the
// right side, then the grid that arranges Panel25, and last the button bar. Qt's default tab order
// follows the order of creation, so moving these lines can change where Tab goes.
void TCF_OrdemCompraDetalhe::montaCabecalho(erp::db::DataSource* source) {
    Panel25 = named(new QFrame(this), "Panel25");
    QWidget* p = Panel25;
    // The three code, button and name groups that start here share one pattern: fieldEdit makes
    // the code that is typed, shownName the text displayed beside it. Both read the same order
    // row.
    DBEdit1 = estreito(fieldEdit(p, "DBEdit1", source, "Código Assessor"));
    SpeedButton12 = searchButton(p, "SpeedButton12");
    SpeedButton12->setToolTip(QStringLiteral("Pesquisa Acessores"));
    DBEditAssessor = shownName(p, "DBEditAssessor", source, "Assessor Pecuário");
    DBEdit2 = estreito(fieldEdit(p, "DBEdit2", source, "Código Pecuarista"));
    SpeedButton9 = searchButton(p, "SpeedButton9");
    SpeedButton9->setToolTip(QStringLiteral("Pesquisa Pecuaristas"));
    DBEditPecuarista = shownName(p, "DBEditPecuarista", source, "Pecuarista");
    DBEdit3 = estreito(fieldEdit(p, "DBEdit3", source, "ID_PROPRIEDADE_RURAL"));
    SpeedButton10 = searchButton(p, "SpeedButton10");
    SpeedButton10->setToolTip(QStringLiteral("Pesquisa Propriedades Rurais"));
    DBEditPropriedade = shownName(p, "DBEditPropriedade", source, "Propriedade Rural");
    DBEditCidade = shownName(p, "DBEditCidade", source, "Cidade");
    // Two letters need less than the default 70 pixels.
    DBEditUF = estreito(shownName(p, "DBEditUF", source, "UF"), 40);
    DBEditDistanciaAsfalto = estreito(shownName(p, "DBEditDistanciaAsfalto", source, "Distância Asfalto"));
    DBEditDistanciaTerra = estreito(shownName(p, "DBEditDistanciaTerra", source, "Distância Terra"));
    DBEditDistanciaTotal = estreito(shownName(p, "DBEditDistanciaTotal", source, "Distância Total"));
    // Kept in a field, unlike the captions given to the grid as plain text, so that code can reach
    // the label together with DBCar.
    LbCar = label(p, "CAR");
    DBCar = shownName(p, "DBCar", source, "NUMERO_CAR");
    DBEditLatitude = estreito(shownName(p, "DBEditLatitude", source, "latitude"), 90);
    DBEditLongitude = estreito(shownName(p, "DBEditLongitude", source, "longitude"), 90);

    // The responsible party's controls have a panel of their own, so one call shows or hides
    // caption, code, button and name together.
    PNL_ResponsavelAbate = named(new QFrame(p), "PNL_ResponsavelAbate");
    DBEDT_ResponsavelAbate = estreito(
        fieldEdit(PNL_ResponsavelAbate, "DBEDT_ResponsavelAbate", source, "CODIGO_RESPONSAVEL_ABATE"));
    BTN_ResponsavelAbate = searchButton(PNL_ResponsavelAbate, "BTN_ResponsavelAbate");
    BTN_ResponsavelAbate->setToolTip(QStringLiteral("Pesquisa Propriedades Rurais"));
    DBEditResponsavelAbate =
        shownName(PNL_ResponsavelAbate, "DBEditResponsavelAbate", source, "RESPONSAVEL_ABATE");
    Row{"Responsável Abate", searchLine(DBEDT_ResponsavelAbate, BTN_ResponsavelAbate, DBEditResponsavelAbate)}
        .noMargins()
        .attachTo(PNL_ResponsavelAbate);
    // While it is hidden, its row at the bottom of the header grid takes up no space of its own.
    PNL_ResponsavelAbate->setVisible(false);

    Panel4 = named(new QFrame(this), "Panel4");
    Panel4->setFrameShape(QFrame::StyledPanel);
    DBText5 = texto(Panel4, "DBText5", source, "Número Ordem Compra");
    // Changes a copy of the font and sets it back. The size is raised by 4 points, so 9 becomes
    // 13. This needs a font sized in points, since pointSize() returns -1 for one sized in pixels.
    QFont grande = DBText5->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    DBText5->setFont(grande);
    DBText5->setAlignment(Qt::AlignCenter);
    Column{Aligned(Qt::AlignHCenter, "Ordem de Compra"), DBText5}.attachTo(Panel4);

    Panel5 = named(new QFrame(this), "Panel5");
    DBEdit7 = estreito(fieldEdit(Panel5, "DBEdit7", source, "Código Funcionário"));
    SpeedButton14 = searchButton(Panel5, "SpeedButton14");
    SpeedButton14->setToolTip(QStringLiteral("Pesquisa Acessores"));
    DBText26 = texto(Panel5, "DBText26", source, "Comprador Ordem Compra");
    // The buyer's name is the only stretched part, so it fills the line while code and button keep
    // their size.
    Row{"Comprador", DBEdit7, SpeedButton14, Stretched(1, DBText26)}.noMargins().attachTo(Panel5);
    // This line is put together by hand and not by searchLine, so the edit is tied to its search
    // button with a call of its own.
    searchKey(DBEdit7, SpeedButton14);

    Panel64 = named(new QFrame(this), "Panel64");
    DBTextAbertura = texto(Panel64, "DBTextAbertura", source, "Data");
    DBTextFechamento = texto(Panel64, "DBTextFechamento", source, "DATA_FECHAMENTO");
    // Shows the state's text as the opening words it, without touching the row.
    DBTextSituacao = texto(Panel64, "DBTextSituacao", nullptr, "");
    DBTextAprovacao = texto(Panel64, "DBTextAprovacao", source, "DATA_APROVACAO");
    DBTextUsuarioFechamento = texto(Panel64, "DBTextUsuarioFechamento", source, "USUARIO_FECHAMENTO");
    DBTextUsuarioAprovacao = texto(Panel64, "DBTextUsuarioAprovacao", source, "USUARIO_APROVACAO");
    // Named and kept in a field so that the caption can be handled together with DBTextValidade.
    lblValidadeOc = named(label(Panel64, "Validade"), "lblValidadeOc");
    DBTextValidade = texto(Panel64, "DBTextValidade", source, "data_validade");
    Grid{"Abertura",    DBTextAbertura,   "Situação", DBTextSituacao,          br, //
         "Fechamento",  DBTextFechamento, "Usuário",  DBTextUsuarioFechamento, br, //
         "Aprovação",   DBTextAprovacao,  "Usuário",  DBTextUsuarioAprovacao,  br, //
         lblValidadeOc, DBTextValidade}
        .noMargins()
        .attachTo(Panel64);

    // br ends a row. The grid has four columns: a caption plus a span of 3, or a span of 4 for the
    // panel without a caption. A new row must add up to the same four, or it widens the grid for
    // the others.
    Grid{"Assessor",
         Span(3, searchLine(DBEdit1, SpeedButton12, DBEditAssessor)),
         br,
         "Pecuarista",
         Span(3, searchLine(DBEdit2, SpeedButton9, DBEditPecuarista)),
         br,
         "Propriedade",
         Span(3, searchLine(DBEdit3, SpeedButton10, DBEditPropriedade)),
         br,
         "Cidade",
         Span(3, Row{Stretched(1, DBEditCidade), "UF", DBEditUF, "Asfalto", DBEditDistanciaAsfalto, "Terra",
                     DBEditDistanciaTerra, "Total", DBEditDistanciaTotal}
                     .noMargins()),
         br,
         LbCar,
         Span(3,
              Row{Stretched(1, DBCar), "Latitude", DBEditLatitude, "Longitude", DBEditLongitude}.noMargins()),
         br,
         Span(4, PNL_ResponsavelAbate)}
        .noMargins()
        .columnStretch(1, 1)
        .attachTo(Panel25);

    auto* topo = new QWidget(this);
    // Panel25 gets the stretch, so extra width goes to the names on the left. The stretch at the
    // foot of the right column holds the three small panels at the top when the left side is
    // taller.
    Row{Stretched(3, Panel25), Column{Panel4, Panel5, Panel64, stretch}.noMargins()}.noMargins().attachTo(
        topo);
    ClientLayout()->addWidget(topo);

    ToolBar2 = named(new QFrame(this), "ToolBar2");
    SpeedButton25 = botao(ToolBar2, "SpeedButton25", QStringLiteral("&Fechar"));
    SpeedButton28 = botao(ToolBar2, "SpeedButton28", QStringLiteral("&Cancelar"));
    SpeedButton38 = botao(ToolBar2, "SpeedButton38", QStringLiteral("A&provar"));
    btnModificar = botao(ToolBar2, "btnModificar", QStringLiteral("&Modificar"));
    btnCalcularAcerto_OLD = botao(ToolBar2, "btnCalcularAcerto_OLD", QStringLiteral("Calcular Acerto"));
    // Hidden, but still created and placed in the bar, so code that refers to it finds a valid
    // button.
    btnCalcularAcerto_OLD->setVisible(false);
    for (QToolButton* b :
         {SpeedButton25, SpeedButton28, SpeedButton38, btnModificar, btnCalcularAcerto_OLD}) {
        // The buttons start disabled, so no state operation can be started before code has looked
        // at the order and enabled those that fit. A button added to the bar should join this list
        // too, or it would be usable at once.
        b->setEnabled(false);
        b->setMinimumWidth(90);
        setBoldNavy(b);
    }
    Row{SpeedButton25, SpeedButton28, SpeedButton38, btnModificar, btnCalcularAcerto_OLD, stretch}
        .noMargins()
        .attachTo(ToolBar2);
    ClientLayout()->addWidget(ToolBar2);
}

// Fills the negotiation page. The term pages are built completely before they are added to
// PageControl1, then the item pages are built, and a final row puts the two tab controls side by
// side.
void TCF_OrdemCompraDetalhe::montaNegociacao(erp::db::DataSource* source) {
    // Has no parent at first; addTab hands it to PageControl2, which then owns it. The pages
    // inside it are treated the same way.
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl2->addTab(TabSheet2, QStringLiteral("Negociação"));
    PageControl1 = named(new QTabWidget(TabSheet2), "PageControl1");

    TabGeral = named(new QWidget, "TabGeral");
    QWidget* g = TabGeral;
    // The date edits are bound step by step, with the source first and then the column, because
    // fieldEdit only makes plain edits.
    AdrockDBDateTimeEdit1 = named(new DbDateEdit(g), "AdrockDBDateTimeEdit1");
    AdrockDBDateTimeEdit1->SetDataSource(source);
    AdrockDBDateTimeEdit1->SetDataField(QStringLiteral("Data Embarque"));
    AdrockDBDateTimeEdit2 = named(new DbDateEdit(g), "AdrockDBDateTimeEdit2");
    AdrockDBDateTimeEdit2->SetDataSource(source);
    AdrockDBDateTimeEdit2->SetDataField(QStringLiteral("Data Abate"));
    DBEdit4 = estreito(fieldEdit(g, "DBEdit4", source, "Código Moeda"), 50);
    b_moeda = searchButton(g, "b_moeda");
    DBEditMoeda = shownName(g, "DBEditMoeda", source, "Descrição Moeda");
    // The radio group sits in a panel of its own, so that the slaughter type can be shown or
    // hidden without touching the grid around it.
    pnlTipoAbate = named(new QFrame(g), "pnlTipoAbate");
    cxDBRadioGroup1 = fieldRadioGroup(pnlTipoAbate, "cxDBRadioGroup1", "Tipo Abate", source, "TIPO_ABATE",
                                      {QStringLiteral("Próprio"), QStringLiteral("Terceiros")},
                                      {QStringLiteral("P"), QStringLiteral("T")});
    Row{cxDBRadioGroup1}.noMargins().attachTo(pnlTipoAbate);
    // One column carries the choice as a flag: carcass weight stores "1" and live weight "0". The
    // column is named after the first option, so code that tests it for live weight has to look
    // for 0.
    cxDBRadioGroupNegociacao =
        fieldRadioGroup(g, "cxDBRadioGroupNegociacao", "Negociação", source, "Peso Morto",
                        {QStringLiteral("Peso de Carcaça (Morto)"), QStringLiteral("Peso Vivo")},
                        {QStringLiteral("1"), QStringLiteral("0")});
    DBEdt_Procedencia = estreito(fieldEdit(g, "DBEdt_Procedencia", source, "SIGLA"), 60);
    b_destino_abate = searchButton(g, "b_destino_abate");
    DBEditDestino = shownName(g, "DBEditDestino", source, "DESCRICAO_DESTINO_ABATE");
    // Caption, number and request button share this panel and can be hidden in one step.
    pnlNumeroMonitoramentoTac = named(new QFrame(g), "pnlNumeroMonitoramentoTac");
    DBEdtNumeroTAC =
        fieldEdit(pnlNumeroMonitoramentoTac, "DBEdtNumeroTAC", source, "NUMERO_MONITORAMENTO_TAC");
    btnIntegracaoNicePlanet = pushButton(pnlNumeroMonitoramentoTac, "btnIntegracaoNicePlanet",
                                         QStringLiteral("Solicitar Monitoramento"));
    Row{"Nº Monitoramento", Stretched(1, DBEdtNumeroTAC), btnIntegracaoNicePlanet}.noMargins().attachTo(
        pnlNumeroMonitoramentoTac);
    pnlCartaoAssinatura = named(new QFrame(g), "pnlCartaoAssinatura");
    lblCartaoAssinatura =
        named(label(pnlCartaoAssinatura, "Cartão de assinatura não cadastrado"), "lblCartaoAssinatura");
    Row{lblCartaoAssinatura, stretch}.noMargins().attachTo(pnlCartaoAssinatura);
    // The futures group pairs the check box the user sets with a status text that is only
    // displayed.
    gbNegociacaoMercadoFuturo = groupBox(g, "gbNegociacaoMercadoFuturo", QStringLiteral("Mercado Futuro"));
    ckbNegociacaoMercadoFuturo =
        fieldCheckBox(gbNegociacaoMercadoFuturo, "ckbNegociacaoMercadoFuturo", "Negociação Mercado Futuro",
                      source, "NEGOCIACAO_MERCADO_FUTURO");
    // Held in a local variable only. The widget lives on under its parent group, but other methods
    // can reach it only by its object name.
    auto* situacaoFuturo =
        shownName(gbNegociacaoMercadoFuturo, "DBEditSituacaoFuturo", source, "DESCR_SIT_NEGOCIACAO_M_FUTURO");
    Row{ckbNegociacaoMercadoFuturo, Stretched(1, situacaoFuturo)}.attachTo(gbNegociacaoMercadoFuturo);
    DBCheckBox2 = fieldCheckBox(g, "DBCheckBox2", "Pesar no Balanção", source, "Pesar Balança");
    DBCheckBox4 = fieldCheckBox(g, "DBCheckBox4", "Funrural Livre", source, "Funrural");
    DBCheckRastreado = fieldCheckBox(g, "DBCheckRastreado", "Rastreado", source, "RASTREADO");
    // The tool tip tells the user that the value follows from the origin; the check box itself is
    // still bound like its neighbours.
    DBCheckRastreado->setToolTip(QStringLiteral("Preenchido automaticamente conforme Procedência"));
    DBCheckDesconsideraDespesaAcessoria =
        fieldCheckBox(g, "DBCheckDesconsideraDespesaAcessoria", "Desconsidera Despesas Acessórias", source,
                      "desconsidera_despesa_acessoria");
    DBCheckBox1 = fieldCheckBox(g, "DBCheckBox1", "Compra/Transferência", source, "COMPRA_TRANSFERENCIA");
    DBCheckBox5 = fieldCheckBox(g, "DBCheckBox5", "Participa Programa Bônus Fidelidade/Qualidade", source,
                                "PARTICIPA_PROGRAMA_BONUS");
    DBCheckBoxEtiquetaCouro = fieldCheckBox(g, "DBCheckBoxEtiquetaCouro", "Imprimir Etiqueta do Couro",
                                            source, "imprimir_etiqueta_couro");
    // Both labels start empty and are filled by code. They sit side by side under the right-hand
    // check boxes, with Label27 first.
    lblFunrural = named(label(g, ""), "lblFunrural");
    Label27 = named(label(g, ""), "Label27");

    // Again four columns. Dates use them as two pairs, searches as a caption plus 3, and the group
    // boxes and check box columns as halves of 2 or the full 4. The stretch on column 3 gives
    // extra width to the right end, where the names finish.
    Grid{"Data Embarque",
         AdrockDBDateTimeEdit1,
         "Data Abate",
         AdrockDBDateTimeEdit2,
         br,
         "Moeda",
         Span(3, searchLine(DBEdit4, b_moeda, DBEditMoeda)),
         br,
         "Procedência",
         Span(3, searchLine(DBEdt_Procedencia, b_destino_abate, DBEditDestino)),
         br,
         Span(4, pnlNumeroMonitoramentoTac),
         br,
         Span(2, pnlTipoAbate),
         Span(2, cxDBRadioGroupNegociacao),
         br,
         Span(4, gbNegociacaoMercadoFuturo),
         br,
         Span(2, Column{DBCheckBox2, DBCheckBox4, DBCheckRastreado, DBCheckDesconsideraDespesaAcessoria}
                     .noMargins()),
         Span(2, Column{DBCheckBox1, DBCheckBox5, DBCheckBoxEtiquetaCouro, Row{Label27, lblFunrural, stretch}}
                     .noMargins()),
         br,
         Span(4, pnlCartaoAssinatura)}
        .columnStretch(3, 1)
        .attachTo(g);

    TabPesoVivo = named(new QWidget, "TabPesoVivo");
    {
        // The short name is limited to this block, as is r in the next one, so a control cannot
        // end up on the wrong page by mistake.
        QWidget* v = TabPesoVivo;
        edtPesoOrigem = estreito(fieldEdit(v, "edtPesoOrigem", source, "PESO_ORIGEM"), 120);
        // Made by shownName and so display only, like the real yield and the two per-head losses.
        // The origin weight, the negotiated yield and the two result fields come from fieldEdit
        // and accept typing.
        edtPesoLiquidoBalancao =
            estreito(shownName(v, "edtPesoLiquidoBalancao", source, "PESO_LIQUIDO_BALANCAO"), 120);
        edtRendimentoNegociado =
            estreito(fieldEdit(v, "edtRendimentoNegociado", source, "RENDIMENTO_NEGOCIADO"), 120);
        edtRendimentoReal = estreito(shownName(v, "edtRendimentoReal", source, "RENDIMENTO_REAL"), 120);
        edtQuebraPesoViagem =
            estreito(shownName(v, "edtQuebraPesoViagem", source, "QUEBRA_PESO_VIAGEM_CB"), 120);
        edtQuebraSobra = estreito(shownName(v, "edtQuebraSobra", source, "QUEBRA_SOBRA_CB"), 120);
        edtLucroLote = estreito(fieldEdit(v, "edtLucroLote", source, "PREJUIZO_LUCRO_LOTE"), 120);
        edtReducaoCusto = estreito(fieldEdit(v, "edtReducaoCusto", source, "AUMENTO_DIMINUICAO_CUSTO"), 120);
        // Captions and fields fill columns 0 and 1. The stretch goes to column 2, which is empty,
        // so the fields stay next to their captions instead of spreading across the page. The last
        // row, a bare stretch, pushes the others to the top.
        Grid{"Peso Origem",
             edtPesoOrigem,
             br,
             "Peso Líquido Balanção",
             edtPesoLiquidoBalancao,
             br,
             "Rendimento Negociado (%)",
             edtRendimentoNegociado,
             br,
             "Rendimento Real (%)",
             edtRendimentoReal,
             br,
             "Quebra de Peso em Viagem por Cb",
             edtQuebraPesoViagem,
             br,
             "Quebra / Sobra por Cabeça",
             edtQuebraSobra,
             br,
             "Prejuízo / Lucro no Lote",
             edtLucroLote,
             br,
             "Aumento / Redução do Custo",
             edtReducaoCusto,
             br,
             Span(2, stretch)}
            .columnStretch(2, 1)
            .attachTo(v);
    }
    tbPropriedadeRecebimento = named(new QWidget, "tbPropriedadeRecebimento");
    {
        QWidget* r = tbPropriedadeRecebimento;
        edtPecuaristaReceb = estreito(fieldEdit(r, "edtPecuaristaReceb", source, "CODIGO_ENTIDADE_RECEB"));
        btnPecuaristaReceb = searchButton(r, "btnPecuaristaReceb");
        btnPecuaristaReceb->setToolTip(QStringLiteral("Pesquisa Proprietários"));
        // The three displayed texts of this page are locals, since nothing else in this method
        // needs them; their parent page owns them. The codes and buttons are fields of the form
        // because code has to react to them.
        auto* nome = shownName(r, "DBEditNomeRecebimento", source, "NOME_ENTIDADE_RECEB");
        edtPropriedadeReceb =
            estreito(fieldEdit(r, "edtPropriedadeReceb", source, "ID_PROPRIEDADE_RURAL_RECEB"));
        btnPropriedadeReceb = searchButton(r, "btnPropriedadeReceb");
        btnPropriedadeReceb->setToolTip(QStringLiteral("Pesquisa Propriedades Rurais"));
        auto* desc = shownName(r, "DBEditDescPropriedadeRecebimento", source, "DESC_PROPRIEDADE_RECEBIMENTO");
        auto* tac = shownName(r, "DBEditMonitoramentoRecebimento", source, "NUMERO_MONIT_TAC_RECEB");
        // Rows 0 to 2 hold the fields. The row stretch goes to row 3, the spacer, which keeps them
        // at the top of the page.
        Grid{"Pecuarista",
             searchLine(edtPecuaristaReceb, btnPecuaristaReceb, nome),
             br,
             "Propriedade",
             searchLine(edtPropriedadeReceb, btnPropriedadeReceb, desc),
             br,
             "Nº Monitoramento",
             tac,
             br,
             Span(2, stretch)}
            .columnStretch(1, 1)
            .rowStretch(3, 1)
            .attachTo(r);
    }
    TabPesoVivoLote = named(new QWidget, "TabPesoVivoLote");
    bNegociacaoPesoVivoLote =
        pushButton(TabPesoVivoLote, "bNegociacaoPesoVivoLote", QStringLiteral("Negociar Peso Vivo do Lote"));
    Column{Row{bNegociacaoPesoVivoLote, stretch}, stretch}.attachTo(TabPesoVivoLote);
    // The tab order is set here, not by the order in which the pages were built. Two pages carry
    // the caption "Peso Vivo", at index 1 and index 3, so code has to tell them apart by their
    // page pointers and never by the title.
    PageControl1->addTab(TabGeral, QStringLiteral("Geral"));
    PageControl1->addTab(TabPesoVivo, QStringLiteral("Peso Vivo"));
    PageControl1->addTab(tbPropriedadeRecebimento, QStringLiteral("Propriedade Recebimento"));
    PageControl1->addTab(TabPesoVivoLote, QStringLiteral("Peso Vivo"));

    // Must exist before montaItens, which adds its pages to it.
    pageControlItens = named(new QTabWidget(TabSheet2), "pageControlItens");
    montaItens(source);

    // The item and payment grids need the width more than the negotiation fields.
    Row{Stretched(2, PageControl1), Stretched(3, pageControlItens)}.margins(4, 4, 4, 4).attachTo(TabSheet2);
}

// Builds the pages on the right-hand side and adds them as it goes: negotiated prices, items,
// payment, transport and discount table. Only the transport page is bound to the order row passed
// in; the item grid uses the form's item query.
void TCF_OrdemCompraDetalhe::montaItens(erp::db::DataSource* source) {
    TabSheetPrecosNegociados = named(new QWidget, "TabSheetPrecosNegociados");
    cxButtonAlteraPrecoNegociado = botao(TabSheetPrecosNegociados, "cxButtonAlteraPrecoNegociado",
                                         QStringLiteral("Altera Preço Negociado"));
    pageControlItens->addTab(TabSheetPrecosNegociados, QStringLiteral("Preços Negociados"));

    tabItens = named(new QWidget, "tabItens");
    SpeedButton6 = botao(tabItens, "SpeedButton6", QStringLiteral("Incluir"), QStringLiteral("Inclui Item"));
    SpeedButton11 =
        botao(tabItens, "SpeedButton11", QStringLiteral("Alterar"), QStringLiteral("Altera Item"));
    SpeedButton13 =
        botao(tabItens, "SpeedButton13", QStringLiteral("Excluir"), QStringLiteral("Exclui Item"));
    DBGrid13 = named(new DbGrid(tabItens), "DBGrid13");
    // Shows the cached item query, so the grid reflects added, changed and deleted items before
    // they have been written to the database.
    DBGrid13->setDataSource(&DS_Item_Ordem_Compra_Gado);
    DBGrid13->setColumns(
        {gridColumn("Código", "Código", 45), gridColumn("Espécie do Gado", "Espécie do Gado", 110),
         gridColumn("Quantidade", "Quantidade", 72), gridColumn("Média de Peso", "Média de Peso", 88),
         gridColumn("Valor Pauta", "Valor Pauta", 70), gridColumn("Valor Arroba", "Valor Unitário", 85),
         gridColumn("DESCRICAO_SITUACAO", "Situação Preço", 155),
         gridColumn("ALIQUOTA_COMISSAO", "Comissão (%)", 80, true)});
    // The column is found by field name, so reordering the list does not hide a different one.
    // This has to follow setColumns, as there is no column to find before that.
    DBGrid13->setColumnVisible(DBGrid13->columnIndex(QStringLiteral("ALIQUOTA_COMISSAO")), false);
    // Items cannot be typed over in the grid; the three buttons above it are the way to change
    // them.
    DBGrid13->setReadOnly(true);
    // The texts "Cabeças: 0" and "0,00" are the starting state for an order without items. The
    // labels are not bound to a column, so code must rewrite them whenever the items change.
    LabelCabecas = named(label(tabItens, "Cabeças: 0"), "LabelCabecas");
    Label75 = named(label(tabItens, "Valor Total"), "Label75");
    LabelTotalCompra = named(label(tabItens, "0,00"), "LabelTotalCompra");
    Column{Row{SpeedButton6, SpeedButton11, SpeedButton13, stretch}, Stretched(1, DBGrid13),
           Row{LabelCabecas, stretch, Label75, LabelTotalCompra}}
        .attachTo(tabItens);
    pageControlItens->addTab(tabItens, QStringLiteral("&Itens"));

    tabFormaPagamento = named(new QWidget, "tabFormaPagamento");
    SpeedButton15 = botao(tabFormaPagamento, "SpeedButton15", QStringLiteral("Incluir"),
                          QStringLiteral("Inclui Forma de Pagamento"));
    SpeedButton16 = botao(tabFormaPagamento, "SpeedButton16", QStringLiteral("Excluir"),
                          QStringLiteral("Exclui Forma de Pagamento"));
    btnDisponibilidadeCaixa =
        pushButton(tabFormaPagamento, "btnDisponibilidadeCaixa", QStringLiteral("Disponibilidade de Caixa"));
    // Hidden at first, like the three cash columns of the grid below, which belong to the same
    // feature and should be shown along with it.
    btnDisponibilidadeCaixa->setVisible(false);
    grd_FormaPagamento = named(new DbGrid(tabFormaPagamento), "grd_FormaPagamento");
    // Bound by the payment-forms page.
    grd_FormaPagamento->setColumns(
        {gridColumn("Código", "Código", 50), gridColumn("Descrição", "Descrição", 110, true),
         gridColumn("Data", "Vencimento Previsto", 135), gridColumn("Percentual", "Percentual", 75),
         gridColumn("ESPECIE_TITULO", "Espécie", 55), gridColumn("DIAS", "Dias", 40, true),
         gridColumn("DESCRICAO_FORMA_PAGAMENTO", "Tipo", 65, true),
         gridColumn("VALOR_PARCELA", "Valor da Parcela", 115, true),
         gridColumn("CAIXA_DISPONIVEL", "Caixa Disponível", 115, true),
         gridColumn("STATUS_CX", "Status Cx", 70, true)});
    // Hides the instalment value and the two cash columns by field name, after setColumns has
    // created them. The other seven stay visible.
    for (const char* c : {"VALOR_PARCELA", "CAIXA_DISPONIVEL", "STATUS_CX"})
        grd_FormaPagamento->setColumnVisible(grd_FormaPagamento->columnIndex(QString::fromLatin1(c)), false);
    Column{Row{SpeedButton15, SpeedButton16, btnDisponibilidadeCaixa, stretch},
           Stretched(1, grd_FormaPagamento)}
        .attachTo(tabFormaPagamento);
    pageControlItens->addTab(tabFormaPagamento, QStringLiteral("Forma de Pagamento"));

    tabTransporte = named(new QWidget, "tabTransporte");
    DBEdit6 = estreito(fieldEdit(tabTransporte, "DBEdit6", source, "Código Transportadora"));
    b_transportadora = searchButton(tabTransporte, "b_transportadora");
    DBEditTransportadora =
        shownName(tabTransporte, "DBEditTransportadora", source, "Razão Social Transportadora");
    // "C" means the buyer pays the freight and "P" the producer; the letters are what the "Tipo
    // Frete" column stores.
    AdrockDBRadioGroup1 = fieldRadioGroup(tabTransporte, "AdrockDBRadioGroup1", "Frete", source, "Tipo Frete",
                                          {QStringLiteral("Comprador"), QStringLiteral("Produtor")},
                                          {QStringLiteral("C"), QStringLiteral("P")});
    // The edit line and the freight group take the first two rows, and the stretch in the last row
    // keeps them at the top.
    Grid{"Transportadora",
         searchLine(DBEdit6, b_transportadora, DBEditTransportadora),
         br,
         Span(2, AdrockDBRadioGroup1),
         br,
         Span(2, stretch)}
        .columnStretch(1, 1)
        .attachTo(tabTransporte);
    pageControlItens->addTab(tabTransporte, QStringLiteral("Transporte"));

    tabTabelaDesconto = named(new QWidget, "tabTabelaDesconto");
    btnIncluirTabelaDesconto =
        botao(tabTabelaDesconto, "btnIncluirTabelaDesconto", QStringLiteral("Incluir"));
    btnAlterarTabelaDesconto =
        botao(tabTabelaDesconto, "btnAlterarTabelaDesconto", QStringLiteral("Alterar"));
    tbvTabelaDesconto = named(new DbGrid(tabTabelaDesconto), "tbvTabelaDesconto");
    // The buttons keep their size on the left, and the grid takes the remaining height of the
    // page.
    Column{Row{btnIncluirTabelaDesconto, btnAlterarTabelaDesconto, stretch}, Stretched(1, tbvTabelaDesconto)}
        .attachTo(tabTabelaDesconto);
    pageControlItens->addTab(tabTabelaDesconto, QStringLiteral("&Tabela de Descontos"));
}
