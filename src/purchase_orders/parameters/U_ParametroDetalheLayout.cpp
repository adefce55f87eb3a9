// The controls of the purchasing-parameter editor.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/parameters/ParametroSql.h"
#include "purchase_orders/parameters/U_ParametroDetalhe.h"

using namespace erp::ui;
using namespace erp::forms;
using namespace erp::forms::layout;
namespace sql = erp::purchase_orders::sql;

// Prepares the queries first, then the header, then the tab control and its pages. `source`
// carries the parameter record being edited, while the lookup lists and the payment grid work on
// queries of this window. The order of the monta calls below is the order of the tabs on screen,
// since each one appends its page to PageControl1.
TCF_ParametroDetalhe::TCF_ParametroDetalhe(erp::db::DataSource* source, QWidget* parent)
    : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_ParametroDetalhe"));
    SetCaption(QStringLiteral("Detalhe dos Parâmetros para Ordem de Compra"));

    setUpQuery(Q_Empresa, "Q_Empresa", sql::Empresa, &DS_Empresa);
    setUpQuery(Q_EspecieTitulo, "Q_EspecieTitulo", sql::EspecieTitulo, &DS_EspecieTitulo);
    setUpQuery(Q_Categoria_Entrada, "Q_Categoria_Entrada", sql::CategoriaEntrada, &DS_Categoria_Entrada);
    // Q_Porcentagem is the only one of the five set up without a data source, so no control built
    // here shows its rows.
    setUpQuery(Q_Porcentagem, "Q_Porcentagem", sql::Porcentagem);
    setUpQuery(Q_Pagamento, "Q_Pagamento", sql::Pagamento, &DS_Pagamento);
    // Q_Pagamento alone gets insert, update and delete statements, because its rows are edited in
    // the grid of the first tab. The other queries are only read from here.
    setUpCachedUpdates(Q_Pagamento, UPD_Pagamento, sql::PagamentoInsert, sql::PagamentoUpdate,
                       sql::PagamentoDelete);
    // The format is set after every opening rather than once, because FieldByName needs the field
    // to be there. The mask keeps two decimals at all times and shows at least one digit before
    // them.
    Q_Pagamento.AfterOpen = [](erp::db::DataSet& d) {
        d.FieldByName(QStringLiteral("Porcentagem"))->DisplayFormat = QStringLiteral("##,###,##0.00%");
    };

    // Must run before PageControl1 is added, as the widgets stand in ClientLayout in the order
    // they are added. It also creates the combo that FirstTabField takes further down.
    montaCabecalho(source);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // The stretch of 1 gives the spare room to the tabs; the header is added without one and so
    // keeps to the size it needs.
    ClientLayout()->addWidget(PageControl1, 1);
    montaFormaPagamento();
    montaPrecificacao(source);
    montaNicePlanet(source);
    montaRecebimento(source);
    montaMercadoFuturo(source);

    // Copies the pointer as it is now, so this has to stay after montaCabecalho, which creates the
    // combo.
    FirstTabField = DBLookupComboBox_Empresa;
    resize(760, 640);
}

// Creates the controls first and places them all in the single Grid expression at the end, so a
// new control needs both a creation here and a cell there. The lookup combos are handed their list
// source, key field and shown field, whereas the other controls are handed `source` and the field
// of the record they edit.
void TCF_ParametroDetalhe::montaCabecalho(erp::db::DataSource* source) {
    Panel_Cabecalho = named(new QFrame(this), "Panel_Cabecalho");
    ClientLayout()->addWidget(Panel_Cabecalho);
    QWidget* p = Panel_Cabecalho;

    DBLookupComboBox_Empresa =
        lookupCombo(p, "DBLookupComboBox_Empresa", &DS_Empresa, "CODIGO_EMPRESA", "NOME");
    DBLookupComboBox_EspecieTitulo = lookupCombo(p, "DBLookupComboBox_EspecieTitulo", &DS_EspecieTitulo,
                                                 "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE");
    DBComboBox_UnidadeCompra = named(new DbComboBox(p), "DBComboBox_UnidadeCompra");
    // These two units are the whole choice offered; "@" is the usual Brazilian sign for the
    // arroba.
    DBComboBox_UnidadeCompra->addItems({QStringLiteral("@"), QStringLiteral("KG")});
    DBComboBox_UnidadeCompra->SetDataSource(source);
    DBComboBox_UnidadeCompra->SetDataField(QStringLiteral("Unidade Compra"));

    GroupBox_NotasFrete = groupBox(p, "GroupBox_NotasFrete", QStringLiteral("Notas de Frete"));
    // The controls of this group have the group box as parent, not the panel, and are laid out by
    // the inner Grid given to Group below.
    QWidget* g = GroupBox_NotasFrete;
    DBEdit_NaturezaOperacao = fieldEdit(g, "DBEdit_NaturezaOperacao", source, "NATUREZA_OPERACAO_CT");
    SB_NaturezaOperacao = searchButton(g, "SB_NaturezaOperacao");
    // The code and its name are separate fields of `source`: the edit above holds
    // NATUREZA_OPERACAO_CT and this one shows "Natureza Operacao". Choosing a new code therefore
    // has to bring both up to date.
    DBEdit_NomeNaturezaOperacao = shownName(g, "DBEdit_NomeNaturezaOperacao", source, "Natureza Operacao");
    DBLookupComboBox_CategoriaEntrada =
        lookupCombo(g, "DBLookupComboBox_CategoriaEntrada", &DS_Categoria_Entrada,
                    "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO");

    // One row of the table below. `membro` is the address of the class's pointer, not the pointer
    // itself, so that the loop can create the check box and store it in the member in one step.
    struct Caixa {
        DbCheckBox** membro;
        const char* nome;
        const char* legenda;
        const char* campo;
    };
    // The order of the rows is the order on screen. Inserting a row moves the later ones along and
    // can push a box from the left column to the right one.
    const Caixa caixas[] = {
        {&DBCheckBox_VisualizaCompraTransferencia, "DBCheckBox_VisualizaCompraTransferencia",
         "Visualizar Compra/Transferência", "Visualiza Compra/Transferência"},
        {&DBCheckBox_UtilizaLiberacaoPreco, "DBCheckBox_UtilizaLiberacaoPreco",
         "Utiliza Liberação Preço para Valores Maiores que o Negociado", "UTILIZA_LIBERACAO_PRECO"},
        {&DBCheckBox_ProgramaBonus, "DBCheckBox_ProgramaBonus",
         "Habilitar Programa Bônus Fidelidade/Qualidade", "PROGRAMA_BONUS"},
        {&DBCheckBox_ValidaCadastroAmbiental, "DBCheckBox_ValidaCadastroAmbiental",
         "Validar Cadastro Ambiental Rural", "VALIDA_CADAST_AMBIENTAL_RURAL"},
        {&DBCheckBox_InformarComprador, "DBCheckBox_InformarComprador",
         "Informar Funcionário Comprador na Ordem de Compra", "INFORMAR_COMPRADOR_OC"},
        {&DBCheckBox_ControleDesconto, "DBCheckBox_ControleDesconto",
         "Habilitar Controle de Tabela de Desconto Negociada", "CONTROLE_DESCONTO"},
        {&DBCheckBox_ContaBancariaFavorecido, "DBCheckBox_ContaBancariaFavorecido",
         "Infomar Contas Bancárias do Favorecido", "CONTA_BANCARIA_FAVORECIDO"},
        {&DBCheckBox_UtilizaFechamentoPrevisao, "DBCheckBox_UtilizaFechamentoPrevisao",
         "Utilizar Fechamento de Previsão Abate na Ordem de Compra", "UTILIZA_FECHAMENTO_PREVISAO"},
        {&DBCheckBox_WorkflowTabelaPreco, "DBCheckBox_WorkflowTabelaPreco",
         "Utiliza Workflow para Aprovação de Tabela de Preços", "WORKFLOW_TABELA_PRECO"},
        {&DBCheckBox_InformarGuiaRecolhimento, "DBCheckBox_InformarGuiaRecolhimento",
         "Informar Guia de Recolhimento do ICMS", "INFORMAR_GUIA_RECOLHIMENTO"},
        {&DBCheckBox_VisualizaNegociacaoPesoVivo, "DBCheckBox_VisualizaNegociacaoPesoVivo",
         "Visualiza Negociação Peso Vivo", "VISUALIZA_NEGOCIACAO_PESO_VIVO"},
        {&DBCheckBox_SegmentarAcertoVivoDestino, "DBCheckBox_SegmentarAcertoVivoDestino",
         "Segmentar Acerto Peso Vivo por Destino Abate", "SEGMENTAR_ACERTO_VIVO_DESTINO"},
        {&DBCheckBox_NegociacaoPesoVivoLote, "DBCheckBox_NegociacaoPesoVivoLote",
         "Segmentar Negociação por Lote", "NEGOCIACAO_PESO_VIVO_LOTE"},
        {&DBCheckBox_AcertoPorIdadeAnimal, "DBCheckBox_AcertoPorIdadeAnimal",
         "Realizar Acerto de Peso Morto por Idade do Animal", "ACERTO_POR_IDADE_ANIMAL"},
    };
    // Two columns, filled down the first one first.
    std::vector<Item> esquerda, direita;
    // Rounds up, so an odd count leaves the extra box on the left. The 14 rows give (14 + 1) / 2 =
    // 7: indexes 0 to 6 go left, ending with DBCheckBox_ContaBancariaFavorecido, and 7 to 13 go
    // right. With 15 rows the split would be 8 and 7.
    const size_t metade = (std::size(caixas) + 1) / 2;
    for (size_t i = 0; i < std::size(caixas); ++i) {
        // Writing through `membro` fills the class member, and the same pointer then goes into the
        // column list. A row naming the wrong member would leave one member unset and overwrite
        // another.
        const Caixa& c = caixas[i];
        *c.membro = fieldCheckBox(p, c.nome, c.legenda, source, c.campo);
        (i < metade ? esquerda : direita).push_back(*c.membro);
    }

    // A grid of four columns. In the row of labels `stretch` holds the second cell, because the
    // company combo under it spans two; without it the label of the title kind would stand one
    // column too far left, over the company combo. The later rows fill the same width: the freight
    // box spans 4 and the two check box columns 2 + 2. The spans have to keep adding up to four
    // when a control is added.
    Grid{
        "Empresa",
        stretch,
        "Espécie do Título à Pagar",
        "Unidade Compra",
        br,
        Span(2, DBLookupComboBox_Empresa),
        DBLookupComboBox_EspecieTitulo,
        DBComboBox_UnidadeCompra,
        br,
        Span(4, Group(GroupBox_NotasFrete, Grid{"Natureza Operação", "Categoria Entrada", br,
                                                searchLine(DBEdit_NaturezaOperacao, SB_NaturezaOperacao,
                                                           DBEdit_NomeNaturezaOperacao),
                                                DBLookupComboBox_CategoriaEntrada}
                                               .spacing(-1, 2)
                                               .columnStretch(0, 3)
                                               .columnStretch(1, 2))),
        br,
        Span(2, Column(esquerda).noMargins()),
        Span(2, Column(direita).noMargins()),
    }
        .margins(8, 6, 8, 4)
        .spacing(10, 4)
        .columnStretch(0, 1)
        .columnStretch(1, 1)
        .columnStretch(2, 1)
        .columnStretch(3, 1)
        .attachTo(Panel_Cabecalho);
}

// Takes no `source`, unlike the other pages: its grid edits the rows of Q_Pagamento through
// DS_Pagamento and not a field of the parameter record.
void TCF_ParametroDetalhe::montaFormaPagamento() {
    // Created without a parent because addTab gives the page to the tab widget, which then owns
    // and deletes it. The pages of the methods below are made the same way.
    TabSheet_FormaPagamento = named(new QWidget, "TabSheet_FormaPagamento");
    PageControl1->addTab(TabSheet_FormaPagamento, QStringLiteral("Forma de Pagamento"));
    QWidget* t = TabSheet_FormaPagamento;
    B_IncluiFormaPagamento = named(new QToolButton(t), "B_IncluiFormaPagamento");
    B_IncluiFormaPagamento->setText(QStringLiteral("Inclui Forma de Pagamento"));
    B_ExcluiFormaPagamento = named(new QToolButton(t), "B_ExcluiFormaPagamento");
    B_ExcluiFormaPagamento->setText(QStringLiteral("Exclui Forma de Pagamento"));

    DBGrid_Pagamento = named(new DbGrid(t), "DBGrid_Pagamento");
    DBGrid_Pagamento->setDataSource(&DS_Pagamento);
    // Builds one grid column. The names go through fromUtf8 because field names such as "Código"
    // hold accents and must match the query's exactly. A column can be edited unless the fourth
    // argument is true.
    auto coluna = [](const char* campo, const char* titulo, int largura, bool somenteLeitura = false) {
        GridColumn c;
        c.fieldName = QString::fromUtf8(campo);
        c.caption = QString::fromUtf8(titulo);
        c.width = largura;
        c.readOnly = somenteLeitura;
        return c;
    };
    // The field name comes first and the heading second, and they may differ: "Descrição" appears
    // as "Forma de Pagamento". Only "Quantidade Dias" is read-only. "Porcentagem" is the field
    // that the AfterOpen handler in the constructor gives its percent mask.
    DBGrid_Pagamento->setColumns(
        {coluna("Código", "Código", 60), coluna("Descrição", "Forma de Pagamento", 260),
         coluna("ESPECIE_TITULO", "Espécie", 70), coluna("Quantidade Dias", "Quantidade Dias", 110, true),
         coluna("Porcentagem", "Porcentagem", 100)});
    // With this policy Qt emits customContextMenuRequested instead of handling the menu itself;
    // without it the connection below would never fire.
    DBGrid_Pagamento->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the signal gives the point in viewport coordinates, so it is the
    // viewport that maps it to the screen. Mapping from the grid itself would shift the menu by
    // the size of the headers. PopupMenu2 is read at the moment of the click, so it only has to
    // exist by then.
    connect(DBGrid_Pagamento, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(DBGrid_Pagamento->viewport()->mapToGlobal(p)); });
    // Adding the actions to the grid lets any shortcuts they carry work while it has the focus.
    // Both pointers are read right here, so they must be set before this method runs.
    for (QAction* a : {Adiciona1, Exclui1})
        DBGrid_Pagamento->addAction(a);

    Column{Row{B_IncluiFormaPagamento, B_ExcluiFormaPagamento, stretch}, Stretched(1, DBGrid_Pagamento)}
        .attachTo(t);
}

// This page holds a second tab control with two pages of its own. Those pages are created here
// without a parent and are put into PageControl_Precificacao by the Tabs expression at the end.
void TCF_ParametroDetalhe::montaPrecificacao(erp::db::DataSource* source) {
    TabSheet_Precificacao = named(new QWidget, "TabSheet_Precificacao");
    PageControl1->addTab(TabSheet_Precificacao, QStringLiteral("Precificação do Gado"));
    PageControl_Precificacao = named(new QTabWidget(TabSheet_Precificacao), "PageControl_Precificacao");

    TabSheet_Geral = named(new QWidget, "TabSheet_Geral");
    QWidget* g = TabSheet_Geral;
    // Captions and stored values are two lists matched by position: "Desativada" goes with "0",
    // "Cota Compra Gado" with "1" and "Tabela de Preços" with "2". A new choice needs an entry at
    // the same place in both lists, and changing a value would change the meaning of records
    // already saved. The same holds for the other radio groups.
    DBRadioGroup_ValidacaoPreco =
        fieldRadioGroup(g, "DBRadioGroup_ValidacaoPreco", "Validação Preço", source, "VALIDAR_COTA_OC",
                        {QStringLiteral("Desativada"), QStringLiteral("Cota Compra Gado"),
                         QStringLiteral("Tabela de Preços")},
                        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    DBRadioGroup_DataValidacao = fieldRadioGroup(
        g, "DBRadioGroup_DataValidacao", "Data para validação", source, "COTA_ABATE_DATA_DIGITACAO",
        {QStringLiteral("Data Abate"), QStringLiteral("Data Digitação")},
        {QStringLiteral("0"), QStringLiteral("1")});
    // The values here are letters and not digits: "G" for checking when the order is saved, "F"
    // for checking when invoicing is released.
    DBRadioGroup_Metodo = fieldRadioGroup(
        g, "DBRadioGroup_Metodo", "Método", source, "VALIDAR_COTA_METODO",
        {QStringLiteral("Na gravação Ordem Compra"), QStringLiteral("Na Liberação Faturamento")},
        {QStringLiteral("G"), QStringLiteral("F")});
    // Shown in the place of "Método" when prices are checked against the price table.
    Label_FechamentoOrdemCompra = named(new QLabel(QStringLiteral("No fechamento da Ordem de Compra"), g),
                                        "Label_FechamentoOrdemCompra");
    Label_FechamentoOrdemCompra->setContentsMargins(10, 0, 0, 0);
    Label_FechamentoOrdemCompra->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Starts hidden, so DBRadioGroup_Metodo has the place to itself until the two are switched.
    // They share one Column in the layout below, where a hidden widget takes no room, so changing
    // their visibility is enough to swap them.
    Label_FechamentoOrdemCompra->hide();
    DBCheckBox_AprovacaoAutomatica = fieldCheckBox(
        g, "DBCheckBox_AprovacaoAutomatica", "Aprovar Automaticamente O.C. com Preços dentro da Tolerância",
        source, "APROVACAO_PRECO_ACIMA_WF");
    DBCheckBox_PrecificacaoOrdemCompra =
        fieldCheckBox(g, "DBCheckBox_PrecificacaoOrdemCompra", "Ativar precificação por Ordem de Compra",
                      source, "INFORMAR_PRECO_TABELA_OC");
    DBCheckBox_PrecificacaoOrdemCompra->setToolTip(
        QStringLiteral("Ativando este parâmetro será possível informar o preço de todas as espécies da "
                       "tabela por ordem de compra"));

    TabSheet_Contrato = named(new QWidget, "TabSheet_Contrato");
    // The group has no caption of its own; the title of its tab stands for it.
    DBRadioGroup_ContratoMP =
        fieldRadioGroup(TabSheet_Contrato, "DBRadioGroup_ContratoMP", "", source, "UTILIZA_CONTRATO_MP",
                        {QStringLiteral("Desativado"), QStringLiteral("Ativado"),
                         QStringLiteral("Obrigatório em todos os Acertos")},
                        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});

    // The price check group spans one column and two rows, with the date group beside its first
    // row and the method beside its second. The rows used are 0 to 3, so the stretch on row 4
    // falls on an empty row and keeps the controls together at the top. Adding a row of controls
    // means moving that index down too.
    Column{Tabs(PageControl_Precificacao,
                {Tab(TabSheet_Geral, "Geral",
                     Grid{Span(1, 2, DBRadioGroup_ValidacaoPreco), DBRadioGroup_DataValidacao, br,
                          Column{DBRadioGroup_Metodo, Label_FechamentoOrdemCompra}.noMargins(), br,
                          Span(2, DBCheckBox_AprovacaoAutomatica), br,
                          Span(2, DBCheckBox_PrecificacaoOrdemCompra)}
                         .rowStretch(4, 1)),
                 Tab(TabSheet_Contrato, "Contrato Fornecimento Matéria-Prima",
                     Column{DBRadioGroup_ContratoMP, stretch})})}
        .attachTo(TabSheet_Precificacao);
}

// The page has two levels: the integration's own settings directly on it, and the settings for
// blocked properties inside a group box with a grid of its own.
void TCF_ParametroDetalhe::montaNicePlanet(erp::db::DataSource* source) {
    TabSheet_NicePlanet = named(new QWidget, "TabSheet_NicePlanet");
    PageControl1->addTab(TabSheet_NicePlanet, QStringLiteral("Integração Nice Planet"));
    QWidget* t = TabSheet_NicePlanet;
    DBCheckBox_UtilizaNicePlanet =
        fieldCheckBox(t, "DBCheckBox_UtilizaNicePlanet", "Utiliza Integração Nice Planet", source,
                      "UTILIZA_INTEGRACAO_NICEPLANET");
    // The edit, the search button and the shown name work as one line, put together by searchLine
    // in the layout. The identifier and the name are two fields of the record, NICEPLANET_ID_API
    // and NICEPLANET_NOME_API.
    DBEdit_Api = fieldEdit(t, "DBEdit_Api", source, "NICEPLANET_ID_API");
    SB_Api = searchButton(t, "SB_Api");
    DBEdit_NomeApi = shownName(t, "DBEdit_NomeApi", source, "NICEPLANET_NOME_API");
    DBCheckBox_ObrigatNumeroMonitoramento =
        fieldCheckBox(t, "DBCheckBox_ObrigatNumeroMonitoramento", "Número Monitoramento TAC obrigatório",
                      source, "OBRIGAT_NUMERO_MONITORAMENTO");

    GroupBox_PropriedadeBloqueada = groupBox(t, "GroupBox_PropriedadeBloqueada");
    // The parent changes from the page to the group box here; the controls created from this point
    // on belong inside the box.
    QWidget* g = GroupBox_PropriedadeBloqueada;
    DBCheckBox_NotificacaoPropriedade =
        fieldCheckBox(g, "DBCheckBox_NotificacaoPropriedade", "Utiliza Notificação Propriedade Bloqueada",
                      source, "UTILIZA_NOTIFICACAO_PROP_BLOQ");
    DBEdit_AutoTextoPropriedade =
        fieldEdit(g, "DBEdit_AutoTextoPropriedade", source, "ID_AUTO_TEXTO_PROPRIEDADE");
    SB_AutoTextoPropriedade = searchButton(g, "SB_AutoTextoPropriedade");
    DBEdit_NomeAutoTextoPropriedade =
        shownName(g, "DBEdit_NomeAutoTextoPropriedade", source, "DESCRICAO_AUTO_TEXTO_PROP");
    // All the recipients are kept in one text field, divided by semicolons as the tool tip tells
    // the user. Nothing in this method checks the text.
    DBMemo_Destinatarios = fieldMemo(g, "DBMemo_Destinatarios", source, "EMAIL_DEST_BLOQ_PROPRIEDADE");
    DBMemo_Destinatarios->setToolTip(
        QStringLiteral("Informar os e-mails dos destinatários separados por ponto e vírgual (;)."));

    // Rows 0 to 3 hold the controls and the group box, so the stretch on row 4 takes the free
    // height below them. Column 1 gets the spare width, which lets the edits grow while the labels
    // in column 0 stay narrow.
    Grid{Span(2, DBCheckBox_UtilizaNicePlanet),
         br,
         "Api",
         searchLine(DBEdit_Api, SB_Api, DBEdit_NomeApi),
         br,
         Span(2, DBCheckBox_ObrigatNumeroMonitoramento),
         br,
         Span(2, Group(GroupBox_PropriedadeBloqueada,
                       Grid{Span(2, DBCheckBox_NotificacaoPropriedade), br, "Auto Texto",
                            searchLine(DBEdit_AutoTextoPropriedade, SB_AutoTextoPropriedade,
                                       DBEdit_NomeAutoTextoPropriedade),
                            br, Aligned(Qt::AlignTop, "Destinatário(s)"), DBMemo_Destinatarios}))}
        .columnStretch(1, 1)
        .rowStretch(4, 1)
        .attachTo(t);
}

// A page with a single choice: "R" is stored for the registered name and "F" for the trade name,
// paired by position.
void TCF_ParametroDetalhe::montaRecebimento(erp::db::DataSource* source) {
    TabSheet_Recebimento = named(new QWidget, "TabSheet_Recebimento");
    PageControl1->addTab(TabSheet_Recebimento, QStringLiteral("Recebimento Gado"));
    DBRadioGroup_AssessorPecuario = fieldRadioGroup(
        TabSheet_Recebimento, "DBRadioGroup_AssessorPecuario", "Assessor Pecuário", source,
        "EXIBICAO_ASSESSOR_RECEBIMENTO", {QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia")},
        {QStringLiteral("R"), QStringLiteral("F")});
    // The closing stretch takes the free height, so the group stays at the top instead of being
    // spread over the page.
    Column{DBRadioGroup_AssessorPecuario, stretch}.attachTo(TabSheet_Recebimento);
}

// Every control on this page is bound to `source`, so the terms, the two addresses and the text
// reference are saved along with the parameter record and have no query of their own.
void TCF_ParametroDetalhe::montaMercadoFuturo(erp::db::DataSource* source) {
    TabSheet_MercadoFuturo = named(new QWidget, "TabSheet_MercadoFuturo");
    PageControl1->addTab(TabSheet_MercadoFuturo, QStringLiteral("Negociação Mercado Futuro"));
    QWidget* t = TabSheet_MercadoFuturo;
    DBCheckBox_AceiteNegociacaoFutura = fieldCheckBox(
        t, "DBCheckBox_AceiteNegociacaoFutura",
        "Utiliza Aceite do Fornecdor para Negociações no Mercado Futuro", source, "ACEITE_NEGOCIACAO_FUTURA");
    DBEdit_AutoTextoAceite = fieldEdit(t, "DBEdit_AutoTextoAceite", source, "ID_AUTO_TEXTO_ACEITE_OC");
    SB_AutoTextoAceite = searchButton(t, "SB_AutoTextoAceite");
    DBEdit_NomeAutoTextoAceite =
        shownName(t, "DBEdit_NomeAutoTextoAceite", source, "NOME_AUTO_TEXTO_ACEITE_OC");
    DBEdit_UrlCriptografia = fieldEdit(t, "DBEdit_UrlCriptografia", source, "URL_CRIPTOGRAFIA_ACEITE_OC");
    DBEdit_UrlAplicacaoWeb = fieldEdit(t, "DBEdit_UrlAplicacaoWeb", source, "URL_PROCESSO_WEB_ACEITE_OC");
    DBMemo_TermoAceite = fieldMemo(t, "DBMemo_TermoAceite", source, "TERMO_DE_ACEITE");

    // Here row 4 is not empty as on the page above: the rows are 0 check box, 1 text reference, 2
    // and 3 addresses, 4 terms. The stretch therefore makes the memo of the terms grow with the
    // window. A row added above the memo would need the index raised to 5, or the height would go
    // to the wrong row.
    Grid{Span(2, DBCheckBox_AceiteNegociacaoFutura),
         br,
         "Auto Texto",
         searchLine(DBEdit_AutoTextoAceite, SB_AutoTextoAceite, DBEdit_NomeAutoTextoAceite),
         br,
         "URL Criptografia",
         DBEdit_UrlCriptografia,
         br,
         "URL Aplicação WEB",
         DBEdit_UrlAplicacaoWeb,
         br,
         Aligned(Qt::AlignTop, "Termo de Aceite"),
         DBMemo_TermoAceite}
        .columnStretch(1, 1)
        .rowStretch(4, 1)
        .attachTo(t);
}
