// The controls of the purchasing-parameter editor.
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/ParametroSql.h"
#include "purchase_orders/U_ParametroDetalhe.h"

using namespace erp::ui;

namespace {

// Builds the editor's queries and controls in code and binds them to the database columns they
// edit. Small helpers create a control, name it and tie it to a column; the constructor sets up
// the queries first, then the header, then the tab control, and lets one method per page fill it.
// Two data paths meet here: most fields edit the row behind the source passed in, while the
// payment grid edits the form's own query, whose changes are cached. The constructor configures
// the queries but opens none of them.
template <class T> T* nomeado(T* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The caption and the column name are read as UTF-8 because they carry accents, as in "Visualiza
// Compra/Transferência". Read as Latin-1 the column name would no longer match the field. Object
// names are plain ASCII, so Latin-1 is enough for them.
DbCheckBox* caixa(QWidget* parent, const char* nome, const char* legenda, erp::db::DataSource* source,
                  const char* campo) {
    auto* c = nomeado(new DbCheckBox(QString::fromUtf8(legenda), parent), nome);
    c->SetDataSource(source);
    c->SetDataField(QString::fromUtf8(campo));
    return c;
}

// Gives an edit that writes to the row of the given source. The code fields use it directly, and
// nomeExibido starts from it and then takes typing and focus away.
DbEdit* edicao(QWidget* parent, const char* nome, erp::db::DataSource* source, const char* campo) {
    auto* e = nomeado(new DbEdit(parent), nome);
    e->SetDataSource(source);
    e->SetDataField(QString::fromUtf8(campo));
    return e;
}

// A name shown beside a code: filled by the code's exit rule, never typed.
DbEdit* nomeExibido(QWidget* parent, const char* nome, erp::db::DataSource* source, const char* campo) {
    DbEdit* e = edicao(parent, nome, source, campo);
    // Still bound to its column, so the name follows the row, but the user cannot type in it.
    // Without focus it is also skipped by Tab, which goes from the code straight to the next
    // field.
    e->SetReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    // Works on a copy of the palette, so the change counts only once it is set back. Painting the
    // base in the window colour makes the field look like part of the form instead of an input.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    return e;
}

QToolButton* botaoPesquisa(QWidget* parent, const char* nome) {
    auto* b = nomeado(new QToolButton(parent), nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisa (F3)"));
    // A click does not take the focus, so the cursor stays in the code edit beside the button and
    // that edit is not left just because the search was opened. No click or key is connected here.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Options and stored values pair up by position, so both lists must have the same length and
// order. In "Método", for example, the second option, "Na Liberação Faturamento", stands for "F"
// in the column. Changing a caption is harmless; changing a value alters what existing rows mean.
DbRadioGroup* grupo(QWidget* parent, const char* nome, const char* legenda, erp::db::DataSource* source,
                    const char* campo, const QStringList& itens, const QStringList& valores) {
    auto* g = nomeado(new DbRadioGroup(QString::fromUtf8(legenda), parent), nome);
    g->SetItems(itens, valores);
    g->SetDataSource(source);
    g->SetDataField(QString::fromUtf8(campo));
    return g;
}

QLabel* rotulo(QWidget* parent, const char* texto) {
    return new QLabel(QString::fromUtf8(texto), parent);
}

// Code edit, search button and the shown name in one row.
QHBoxLayout* linhaPesquisa(DbEdit* codigo, QToolButton* botao, DbEdit* nome) {
    // Created without a parent: the grid that receives it through addLayout becomes its owner. A
    // row that is never added to a layout would leak.
    auto* l = new QHBoxLayout;
    l->setSpacing(2);
    codigo->setFixedWidth(70);
    l->addWidget(codigo);
    l->addWidget(botao);
    l->addSpacing(4);
    // Only the name has a stretch factor, so it takes the width left over by the fixed code field
    // and the button.
    l->addWidget(nome, 1);
    return l;
}

} // namespace

// The source is the row being edited and is handed on to the page builders. The order matters:
// queries and their data sources are set up before the lookups and the grid that refer to them,
// and the tab control exists before the pages are added.
TCF_ParametroDetalhe::TCF_ParametroDetalhe(erp::db::DataSource* source, QWidget* parent)
    : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_ParametroDetalhe"));
    SetCaption(QStringLiteral("Detalhe dos Parâmetros para Ordem de Compra"));

    // This query and the two after it feed lookup combos, each through its own data source. Their
    // names and SQL are set here, but the rows appear only once the queries are opened.
    Q_Empresa.Name = QStringLiteral("Q_Empresa");
    Q_Empresa.DatabaseName = QStringLiteral("Data_Base");
    Q_Empresa.SetSQL(erp::purchase_orders::sql::Empresa);
    DS_Empresa.SetDataSet(&Q_Empresa);
    Q_EspecieTitulo.Name = QStringLiteral("Q_EspecieTitulo");
    Q_EspecieTitulo.DatabaseName = QStringLiteral("Data_Base");
    Q_EspecieTitulo.SetSQL(erp::purchase_orders::sql::EspecieTitulo);
    DS_EspecieTitulo.SetDataSet(&Q_EspecieTitulo);
    Q_Categoria_Entrada.Name = QStringLiteral("Q_Categoria_Entrada");
    Q_Categoria_Entrada.DatabaseName = QStringLiteral("Data_Base");
    Q_Categoria_Entrada.SetSQL(erp::purchase_orders::sql::CategoriaEntrada);
    DS_Categoria_Entrada.SetDataSet(&Q_Categoria_Entrada);
    // Has no data source, unlike its neighbours, since no control of this form shows its rows; it
    // is there for code to read.
    Q_Porcentagem.Name = QStringLiteral("Q_Porcentagem");
    Q_Porcentagem.DatabaseName = QStringLiteral("Data_Base");
    Q_Porcentagem.SetSQL(erp::purchase_orders::sql::Porcentagem);

    Q_Pagamento.Name = QStringLiteral("Q_Pagamento");
    Q_Pagamento.DatabaseName = QStringLiteral("Data_Base");
    Q_Pagamento.SetSQL(erp::purchase_orders::sql::Pagamento);
    // Edits made in the payment grid are held in the cache instead of going to the database row by
    // row. The update object supplies the statements for inserted, changed and deleted rows, so a
    // column added to the select must be added to these statements too if it is to be saved.
    Q_Pagamento.CachedUpdates = true;
    Q_Pagamento.UpdateObject = &UPD_Pagamento;
    UPD_Pagamento.InsertSQL.SetText(erp::purchase_orders::sql::PagamentoInsert);
    UPD_Pagamento.ModifySQL.SetText(erp::purchase_orders::sql::PagamentoUpdate);
    UPD_Pagamento.DeleteSQL.SetText(erp::purchase_orders::sql::PagamentoDelete);
    DS_Pagamento.SetDataSet(&Q_Pagamento);
    // The field can be looked up once the query is open, so the format is set at each opening and
    // not here in the constructor. The mask asks for two decimals, thousands separators and a
    // percent sign; it changes the display, not the stored number.
    Q_Pagamento.AfterOpen = [](erp::db::DataSet& d) {
        d.FieldByName(QStringLiteral("Porcentagem"))->DisplayFormat = QStringLiteral("##,###,##0.00%");
    };

    // Comes before the tab control because both go into the same vertical client area, which shows
    // them in the order they are added: header on top, tabs below.
    montaCabecalho(source);

    PageControl1 = nomeado(new QTabWidget(this), "PageControl1");
    // The tabs take the height the header leaves, so enlarging the window enlarges the pages.
    ClientLayout()->addWidget(PageControl1, 1);
    // The order of these calls is the order of the tabs. Each method creates its page and adds it
    // to PageControl1, which must therefore exist already.
    montaFormaPagamento();
    montaPrecificacao(source);
    montaNicePlanet(source);
    montaRecebimento(source);
    montaMercadoFuturo(source);

    // Can only be set after montaCabecalho, which creates the combo.
    FirstTabField = DBLookupComboBox_Empresa;
    resize(760, 640);
}

// Lays the header out on a grid of four equal columns: captions in row 0, their controls in row 1,
// the freight group across row 2, and the check boxes from row 3 down.
void TCF_ParametroDetalhe::montaCabecalho(erp::db::DataSource* source) {
    Panel_Cabecalho = nomeado(new QFrame(this), "Panel_Cabecalho");
    ClientLayout()->addWidget(Panel_Cabecalho);
    auto* grade = new QGridLayout(Panel_Cabecalho);
    grade->setContentsMargins(8, 6, 8, 4);
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(4);

    DBLookupComboBox_Empresa = nomeado(new DbLookupCombo(Panel_Cabecalho), "DBLookupComboBox_Empresa");
    // The combo lists the rows of DS_Empresa, shows NOME and takes CODIGO_EMPRESA as the key. This
    // covers the list side only; the column of the edited row is not bound here, in contrast to
    // the unit combo further down.
    DBLookupComboBox_Empresa->SetListSource(&DS_Empresa);
    DBLookupComboBox_Empresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox_Empresa->SetListField(QStringLiteral("NOME"));
    DBLookupComboBox_EspecieTitulo =
        nomeado(new DbLookupCombo(Panel_Cabecalho), "DBLookupComboBox_EspecieTitulo");
    DBLookupComboBox_EspecieTitulo->SetListSource(&DS_EspecieTitulo);
    DBLookupComboBox_EspecieTitulo->SetKeyField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"));
    DBLookupComboBox_EspecieTitulo->SetListField(QStringLiteral("CODIGO_ESPECIE"));
    DBComboBox_UnidadeCompra = nomeado(new DbComboBox(Panel_Cabecalho), "DBComboBox_UnidadeCompra");
    // These texts are the values offered for the "Unidade Compra" column itself, not captions for
    // a code behind them, so rewording one changes the data.
    DBComboBox_UnidadeCompra->addItems({QStringLiteral("@"), QStringLiteral("KG")});
    DBComboBox_UnidadeCompra->SetDataSource(source);
    DBComboBox_UnidadeCompra->SetDataField(QStringLiteral("Unidade Compra"));

    grade->addWidget(rotulo(Panel_Cabecalho, "Empresa"), 0, 0);
    // Covers columns 0 and 1, which is why the next caption starts in column 2.
    grade->addWidget(DBLookupComboBox_Empresa, 1, 0, 1, 2);
    grade->addWidget(rotulo(Panel_Cabecalho, "Espécie do Título à Pagar"), 0, 2);
    grade->addWidget(DBLookupComboBox_EspecieTitulo, 1, 2);
    grade->addWidget(rotulo(Panel_Cabecalho, "Unidade Compra"), 0, 3);
    grade->addWidget(DBComboBox_UnidadeCompra, 1, 3);

    GroupBox_NotasFrete =
        nomeado(new QGroupBox(QStringLiteral("Notas de Frete"), Panel_Cabecalho), "GroupBox_NotasFrete");
    auto* frete = new QGridLayout(GroupBox_NotasFrete);
    frete->setVerticalSpacing(2);
    // Code, button and name belong together: the code is typed or searched, and the name beside it
    // comes from another column of the same row.
    DBEdit_NaturezaOperacao =
        edicao(GroupBox_NotasFrete, "DBEdit_NaturezaOperacao", source, "NATUREZA_OPERACAO_CT");
    SB_NaturezaOperacao = botaoPesquisa(GroupBox_NotasFrete, "SB_NaturezaOperacao");
    DBEdit_NomeNaturezaOperacao =
        nomeExibido(GroupBox_NotasFrete, "DBEdit_NomeNaturezaOperacao", source, "Natureza Operacao");
    DBLookupComboBox_CategoriaEntrada =
        nomeado(new DbLookupCombo(GroupBox_NotasFrete), "DBLookupComboBox_CategoriaEntrada");
    DBLookupComboBox_CategoriaEntrada->SetListSource(&DS_Categoria_Entrada);
    DBLookupComboBox_CategoriaEntrada->SetKeyField(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    DBLookupComboBox_CategoriaEntrada->SetListField(QStringLiteral("DESCRICAO"));
    frete->addWidget(rotulo(GroupBox_NotasFrete, "Natureza Operação"), 0, 0);
    frete->addLayout(linhaPesquisa(DBEdit_NaturezaOperacao, SB_NaturezaOperacao, DBEdit_NomeNaturezaOperacao),
                     1, 0);
    frete->addWidget(rotulo(GroupBox_NotasFrete, "Categoria Entrada"), 0, 1);
    frete->addWidget(DBLookupComboBox_CategoriaEntrada, 1, 1);
    // Natureza Operação gets three parts of the width and Categoria Entrada two, as the first
    // holds a code, a button and a name.
    frete->setColumnStretch(0, 3);
    frete->setColumnStretch(1, 2);
    grade->addWidget(GroupBox_NotasFrete, 2, 0, 1, 4);

    // One line per check box. membro points to the class's own pointer, so the loop below can
    // store the new control in the right field of the form.
    struct Caixa {
        DbCheckBox** membro;
        const char* nome;
        const char* legenda;
        const char* campo;
    };
    // The position in this table decides the place on the screen. To add a check box, add a line
    // here; the split into columns adjusts itself.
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
    const int metade = (int(std::size(caixas)) + 1) / 2;
    // With 14 entries metade is (14 + 1) / 2 = 7. Entry 6 lands in row 3 + 6 = 9 on the left,
    // entry 7 in row 3 + 7 % 7 = 3 on the right, and entry 13 in row 9 on the right. With an odd
    // number the left side gets the extra one: 15 entries give 8 and 7.
    for (int i = 0; i < int(std::size(caixas)); ++i) {
        const Caixa& c = caixas[i];
        *c.membro = caixa(Panel_Cabecalho, c.nome, c.legenda, source, c.campo);
        grade->addWidget(*c.membro, 3 + i % metade, i < metade ? 0 : 2, 1, i < metade ? 2 : 2);
    }
    // Equal factors keep the two check box columns, each two grid columns wide, at the same width
    // whatever the length of their captions.
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(2, 1);
    grade->setColumnStretch(3, 1);
}

void TCF_ParametroDetalhe::montaFormaPagamento() {
    // Created without a parent because addTab takes the page over on the next line; the other
    // pages are built the same way.
    TabSheet_FormaPagamento = nomeado(new QWidget, "TabSheet_FormaPagamento");
    PageControl1->addTab(TabSheet_FormaPagamento, QStringLiteral("Forma de Pagamento"));
    auto* l = new QVBoxLayout(TabSheet_FormaPagamento);
    auto* botoes = new QHBoxLayout;
    B_IncluiFormaPagamento = nomeado(new QToolButton(TabSheet_FormaPagamento), "B_IncluiFormaPagamento");
    B_IncluiFormaPagamento->setText(QStringLiteral("Inclui Forma de Pagamento"));
    B_ExcluiFormaPagamento = nomeado(new QToolButton(TabSheet_FormaPagamento), "B_ExcluiFormaPagamento");
    B_ExcluiFormaPagamento->setText(QStringLiteral("Exclui Forma de Pagamento"));
    botoes->addWidget(B_IncluiFormaPagamento);
    botoes->addWidget(B_ExcluiFormaPagamento);
    botoes->addStretch(1);
    l->addLayout(botoes);

    DBGrid_Pagamento = nomeado(new DbGrid(TabSheet_FormaPagamento), "DBGrid_Pagamento");
    // Shows the form's own payment query, not the parameter row, so what is changed here waits in
    // that query's cache.
    DBGrid_Pagamento->setDataSource(&DS_Pagamento);
    // Keeps the column list short. Columns are editable unless the last argument says otherwise,
    // which here only "Quantidade Dias" does.
    auto coluna = [](const char* campo, const char* titulo, int largura, bool somenteLeitura = false) {
        GridColumn c;
        c.fieldName = QString::fromUtf8(campo);
        c.caption = QString::fromUtf8(titulo);
        c.width = largura;
        c.readOnly = somenteLeitura;
        return c;
    };
    // The first text of each column must match a field of the payment query exactly, accents and
    // spaces included; the second is only the heading.
    DBGrid_Pagamento->setColumns(
        {coluna("Código", "Código", 60), coluna("Descrição", "Forma de Pagamento", 260),
         coluna("ESPECIE_TITULO", "Espécie", 70), coluna("Quantidade Dias", "Quantidade Dias", 110, true),
         coluna("Porcentagem", "Porcentagem", 100)});
    // With this policy Qt emits a signal instead of handling the menu itself. The position arrives
    // in viewport coordinates, so it is mapped from the viewport; mapping from the grid would
    // shift the menu by the frame and the headings. PopupMenu2 is read at the moment of the click.
    DBGrid_Pagamento->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid_Pagamento, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(DBGrid_Pagamento->viewport()->mapToGlobal(p)); });
    // Adding the actions to the grid makes their shortcuts, if they have one, known to it, which
    // the popup alone would not do. Both actions must exist before this method runs.
    for (QAction* a : {Adiciona1, Exclui1})
        DBGrid_Pagamento->addAction(a);
    l->addWidget(DBGrid_Pagamento, 1);
}

// This page holds a second tab control of its own, with the general pricing rules on one page and
// the supply contract on the other.
void TCF_ParametroDetalhe::montaPrecificacao(erp::db::DataSource* source) {
    TabSheet_Precificacao = nomeado(new QWidget, "TabSheet_Precificacao");
    PageControl1->addTab(TabSheet_Precificacao, QStringLiteral("Precificação do Gado"));
    auto* l = new QVBoxLayout(TabSheet_Precificacao);
    PageControl_Precificacao = nomeado(new QTabWidget(TabSheet_Precificacao), "PageControl_Precificacao");
    l->addWidget(PageControl_Precificacao);

    TabSheet_Geral = nomeado(new QWidget, "TabSheet_Geral");
    PageControl_Precificacao->addTab(TabSheet_Geral, QStringLiteral("Geral"));
    auto* geral = new QGridLayout(TabSheet_Geral);
    // The column holds 0 for no check, 1 for the cattle purchase quota and 2 for the price table.
    DBRadioGroup_ValidacaoPreco =
        grupo(TabSheet_Geral, "DBRadioGroup_ValidacaoPreco", "Validação Preço", source, "VALIDAR_COTA_OC",
              {QStringLiteral("Desativada"), QStringLiteral("Cota Compra Gado"),
               QStringLiteral("Tabela de Preços")},
              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    DBRadioGroup_DataValidacao =
        grupo(TabSheet_Geral, "DBRadioGroup_DataValidacao", "Data para validação", source,
              "COTA_ABATE_DATA_DIGITACAO", {QStringLiteral("Data Abate"), QStringLiteral("Data Digitação")},
              {QStringLiteral("0"), QStringLiteral("1")});
    DBRadioGroup_Metodo =
        grupo(TabSheet_Geral, "DBRadioGroup_Metodo", "Método", source, "VALIDAR_COTA_METODO",
              {QStringLiteral("Na gravação Ordem Compra"), QStringLiteral("Na Liberação Faturamento")},
              {QStringLiteral("G"), QStringLiteral("F")});
    // Shown in the place of "Método" when prices are checked against the price table.
    Label_FechamentoOrdemCompra =
        nomeado(new QLabel(QStringLiteral("No fechamento da Ordem de Compra"), TabSheet_Geral),
                "Label_FechamentoOrdemCompra");
    Label_FechamentoOrdemCompra->setContentsMargins(10, 0, 0, 0);
    Label_FechamentoOrdemCompra->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Starts hidden because it shares a grid cell with "Método". Code that shows one of the two
    // has to hide the other, or they are drawn on top of each other.
    Label_FechamentoOrdemCompra->hide();
    DBCheckBox_AprovacaoAutomatica = caixa(TabSheet_Geral, "DBCheckBox_AprovacaoAutomatica",
                                           "Aprovar Automaticamente O.C. com Preços dentro da Tolerância",
                                           source, "APROVACAO_PRECO_ACIMA_WF");
    DBCheckBox_PrecificacaoOrdemCompra =
        caixa(TabSheet_Geral, "DBCheckBox_PrecificacaoOrdemCompra", "Ativar precificação por Ordem de Compra",
              source, "INFORMAR_PRECO_TABELA_OC");
    DBCheckBox_PrecificacaoOrdemCompra->setToolTip(
        QStringLiteral("Ativando este parâmetro será possível informar o preço de todas as espécies da "
                       "tabela por ordem de compra"));
    // Two rows high, so that it stands beside the date and method groups, which are stacked in the
    // second column.
    geral->addWidget(DBRadioGroup_ValidacaoPreco, 0, 0, 2, 1);
    geral->addWidget(DBRadioGroup_DataValidacao, 0, 1);
    geral->addWidget(DBRadioGroup_Metodo, 1, 1);
    geral->addWidget(Label_FechamentoOrdemCompra, 1, 1);
    geral->addWidget(DBCheckBox_AprovacaoAutomatica, 2, 0, 1, 2);
    geral->addWidget(DBCheckBox_PrecificacaoOrdemCompra, 3, 0, 1, 2);
    // Row 4 is empty and takes the spare height, which keeps the controls together at the top.
    geral->setRowStretch(4, 1);

    TabSheet_Contrato = nomeado(new QWidget, "TabSheet_Contrato");
    PageControl_Precificacao->addTab(TabSheet_Contrato,
                                     QStringLiteral("Contrato Fornecimento Matéria-Prima"));
    auto* contrato = new QVBoxLayout(TabSheet_Contrato);
    DBRadioGroup_ContratoMP =
        grupo(TabSheet_Contrato, "DBRadioGroup_ContratoMP", "", source, "UTILIZA_CONTRATO_MP",
              {QStringLiteral("Desativado"), QStringLiteral("Ativado"),
               QStringLiteral("Obrigatório em todos os Acertos")},
              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    contrato->addWidget(DBRadioGroup_ContratoMP);
    contrato->addStretch(1);
}

void TCF_ParametroDetalhe::montaNicePlanet(erp::db::DataSource* source) {
    TabSheet_NicePlanet = nomeado(new QWidget, "TabSheet_NicePlanet");
    PageControl1->addTab(TabSheet_NicePlanet, QStringLiteral("Integração Nice Planet"));
    auto* l = new QGridLayout(TabSheet_NicePlanet);
    DBCheckBox_UtilizaNicePlanet =
        caixa(TabSheet_NicePlanet, "DBCheckBox_UtilizaNicePlanet", "Utiliza Integração Nice Planet", source,
              "UTILIZA_INTEGRACAO_NICEPLANET");
    DBEdit_Api = edicao(TabSheet_NicePlanet, "DBEdit_Api", source, "NICEPLANET_ID_API");
    SB_Api = botaoPesquisa(TabSheet_NicePlanet, "SB_Api");
    DBEdit_NomeApi = nomeExibido(TabSheet_NicePlanet, "DBEdit_NomeApi", source, "NICEPLANET_NOME_API");
    DBCheckBox_ObrigatNumeroMonitoramento =
        caixa(TabSheet_NicePlanet, "DBCheckBox_ObrigatNumeroMonitoramento",
              "Número Monitoramento TAC obrigatório", source, "OBRIGAT_NUMERO_MONITORAMENTO");
    l->addWidget(DBCheckBox_UtilizaNicePlanet, 0, 0, 1, 2);
    l->addWidget(rotulo(TabSheet_NicePlanet, "Api"), 1, 0);
    l->addLayout(linhaPesquisa(DBEdit_Api, SB_Api, DBEdit_NomeApi), 1, 1);
    l->addWidget(DBCheckBox_ObrigatNumeroMonitoramento, 2, 0, 1, 2);

    // The group has no title; the notification check box in its first row tells what the fields
    // below it are for.
    GroupBox_PropriedadeBloqueada =
        nomeado(new QGroupBox(TabSheet_NicePlanet), "GroupBox_PropriedadeBloqueada");
    auto* g = new QGridLayout(GroupBox_PropriedadeBloqueada);
    DBCheckBox_NotificacaoPropriedade =
        caixa(GroupBox_PropriedadeBloqueada, "DBCheckBox_NotificacaoPropriedade",
              "Utiliza Notificação Propriedade Bloqueada", source, "UTILIZA_NOTIFICACAO_PROP_BLOQ");
    DBEdit_AutoTextoPropriedade = edicao(GroupBox_PropriedadeBloqueada, "DBEdit_AutoTextoPropriedade", source,
                                         "ID_AUTO_TEXTO_PROPRIEDADE");
    SB_AutoTextoPropriedade = botaoPesquisa(GroupBox_PropriedadeBloqueada, "SB_AutoTextoPropriedade");
    DBEdit_NomeAutoTextoPropriedade =
        nomeExibido(GroupBox_PropriedadeBloqueada, "DBEdit_NomeAutoTextoPropriedade", source,
                    "DESCRICAO_AUTO_TEXTO_PROP");
    // Bound by hand because edicao creates only single-line edits. The memo holds several
    // addresses in one column, separated by semicolons as its tool tip asks.
    DBMemo_Destinatarios = nomeado(new DbMemo(GroupBox_PropriedadeBloqueada), "DBMemo_Destinatarios");
    DBMemo_Destinatarios->SetDataSource(source);
    DBMemo_Destinatarios->SetDataField(QStringLiteral("EMAIL_DEST_BLOQ_PROPRIEDADE"));
    DBMemo_Destinatarios->setToolTip(
        QStringLiteral("Informar os e-mails dos destinatários separados por ponto e vírgual (;)."));
    g->addWidget(DBCheckBox_NotificacaoPropriedade, 0, 0, 1, 2);
    g->addWidget(rotulo(GroupBox_PropriedadeBloqueada, "Auto Texto"), 1, 0);
    g->addLayout(
        linhaPesquisa(DBEdit_AutoTextoPropriedade, SB_AutoTextoPropriedade, DBEdit_NomeAutoTextoPropriedade),
        1, 1);
    // Aligned to the top, since the memo is taller than one line and a centred caption would drift
    // away from its first line.
    g->addWidget(rotulo(GroupBox_PropriedadeBloqueada, "Destinatário(s)"), 2, 0, Qt::AlignTop);
    g->addWidget(DBMemo_Destinatarios, 2, 1);
    l->addWidget(GroupBox_PropriedadeBloqueada, 3, 0, 1, 2);
    l->setColumnStretch(1, 1);
    // The spare height goes to the empty row 4, below the group, so the memo does not grow with
    // the window.
    l->setRowStretch(4, 1);
}

void TCF_ParametroDetalhe::montaRecebimento(erp::db::DataSource* source) {
    TabSheet_Recebimento = nomeado(new QWidget, "TabSheet_Recebimento");
    PageControl1->addTab(TabSheet_Recebimento, QStringLiteral("Recebimento Gado"));
    auto* l = new QVBoxLayout(TabSheet_Recebimento);
    // Stores "R" or "F", which selects whether the adviser appears by company name or by trade
    // name.
    DBRadioGroup_AssessorPecuario = grupo(TabSheet_Recebimento, "DBRadioGroup_AssessorPecuario",
                                          "Assessor Pecuário", source, "EXIBICAO_ASSESSOR_RECEBIMENTO",
                                          {QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia")},
                                          {QStringLiteral("R"), QStringLiteral("F")});
    l->addWidget(DBRadioGroup_AssessorPecuario);
    l->addStretch(1);
}

void TCF_ParametroDetalhe::montaMercadoFuturo(erp::db::DataSource* source) {
    TabSheet_MercadoFuturo = nomeado(new QWidget, "TabSheet_MercadoFuturo");
    PageControl1->addTab(TabSheet_MercadoFuturo, QStringLiteral("Negociação Mercado Futuro"));
    auto* l = new QGridLayout(TabSheet_MercadoFuturo);
    DBCheckBox_AceiteNegociacaoFutura = caixa(
        TabSheet_MercadoFuturo, "DBCheckBox_AceiteNegociacaoFutura",
        "Utiliza Aceite do Fornecdor para Negociações no Mercado Futuro", source, "ACEITE_NEGOCIACAO_FUTURA");
    DBEdit_AutoTextoAceite =
        edicao(TabSheet_MercadoFuturo, "DBEdit_AutoTextoAceite", source, "ID_AUTO_TEXTO_ACEITE_OC");
    SB_AutoTextoAceite = botaoPesquisa(TabSheet_MercadoFuturo, "SB_AutoTextoAceite");
    DBEdit_NomeAutoTextoAceite = nomeExibido(TabSheet_MercadoFuturo, "DBEdit_NomeAutoTextoAceite", source,
                                             "NOME_AUTO_TEXTO_ACEITE_OC");
    DBEdit_UrlCriptografia =
        edicao(TabSheet_MercadoFuturo, "DBEdit_UrlCriptografia", source, "URL_CRIPTOGRAFIA_ACEITE_OC");
    DBEdit_UrlAplicacaoWeb =
        edicao(TabSheet_MercadoFuturo, "DBEdit_UrlAplicacaoWeb", source, "URL_PROCESSO_WEB_ACEITE_OC");
    DBMemo_TermoAceite = nomeado(new DbMemo(TabSheet_MercadoFuturo), "DBMemo_TermoAceite");
    DBMemo_TermoAceite->SetDataSource(source);
    DBMemo_TermoAceite->SetDataField(QStringLiteral("TERMO_DE_ACEITE"));
    l->addWidget(DBCheckBox_AceiteNegociacaoFutura, 0, 0, 1, 2);
    l->addWidget(rotulo(TabSheet_MercadoFuturo, "Auto Texto"), 1, 0);
    l->addLayout(linhaPesquisa(DBEdit_AutoTextoAceite, SB_AutoTextoAceite, DBEdit_NomeAutoTextoAceite), 1, 1);
    l->addWidget(rotulo(TabSheet_MercadoFuturo, "URL Criptografia"), 2, 0);
    l->addWidget(DBEdit_UrlCriptografia, 2, 1);
    l->addWidget(rotulo(TabSheet_MercadoFuturo, "URL Aplicação WEB"), 3, 0);
    l->addWidget(DBEdit_UrlAplicacaoWeb, 3, 1);
    l->addWidget(rotulo(TabSheet_MercadoFuturo, "Termo de Aceite"), 4, 0, Qt::AlignTop);
    l->addWidget(DBMemo_TermoAceite, 4, 1);
    l->setColumnStretch(1, 1);
    // Row 4 is the memo's own row here, so the acceptance text grows with the window, unlike the
    // recipients' memo on the Nice Planet page.
    l->setRowStretch(4, 1);
}
