// The controls of the advance editor.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "forms/FormParts.h"
#include "forms/LayoutBuilder.h"
#include "forms/ScreenKit.h"
#include "lots_settlement/advances/AdiantamentoSql.h"
#include "lots_settlement/advances/U_OrdemCompraAdiantamento.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"

using namespace erp::ui;
using namespace erp::forms;
using namespace erp::forms::layout;
namespace sql = erp::lots_settlement::sql_adiantamento;

// Builds the editor in three steps whose order matters. The controls are created first and those
// that show a column are bound to `source`. The two grids then place them, so each pointer used
// there must already be set. The queries are given their SQL last. `source` belongs to the caller
// and carries the row being edited, so binding a control here is all it takes for its column to be
// shown and written.
TCF_OrdemCompraAdiantamento::TCF_OrdemCompraAdiantamento(erp::db::DataSource* source, QWidget* parent)
    : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_OrdemCompraAdiantamento"));
    SetCaption(QStringLiteral("Adiantamentos"));
    B_Imprimir = addBarButton(ToolBar1, QStringLiteral("B_Imprimir"), QStringLiteral("&Imprimir"),
                              QStringLiteral("Imprime o comprovante do adiantamento"));

    auto* p = new QWidget(this);
    ClientLayout()->addWidget(p);
    DBDateEdit1 = named(new DbDateEdit(p), "DBDateEdit1");
    DBDateEdit1->SetDataSource(source);
    DBDateEdit1->SetDataField(QStringLiteral("Data Pagamento"));
    DBEdit1 = fieldEdit(p, "DBEdit1", source, "Valor");
    DBEdit1->SetUpperCase(true);
    DBComboBox1 = named(new DbComboBox(p), "DBComboBox1");
    // The item texts are more than captions: Q_AdiantamentoBeforePost hands the row's Tipo to
    // recusaAdiantamento as plain text such as "ICMS COMPRA", so rewording an item here also
    // affects the checks that compare it.
    DBComboBox1->addItems({QStringLiteral("COMPRA"), QStringLiteral("ICMS COMPRA"), QStringLiteral("FRETE"),
                           QStringLiteral("ICMS FRETE"), QStringLiteral("TAXA"), QStringLiteral("GTA"),
                           QStringLiteral("OUTROS")});
    DBComboBox1->SetDataSource(source);
    DBComboBox1->SetDataField(QStringLiteral("Tipo"));
    DBCheckBox1 = fieldCheckBox(p, "DBCheckBox1", "Deduzir do Acerto Final", source, "DEDUZ_ACERTO_FINAL");
    // A plain combo box with no field behind it. The kind of title reaches the row through the
    // current record of Q_Especie_Titulo, which Q_AdiantamentoBeforePost copies just before the
    // post.
    DBLookupComboBox1 = named(new QComboBox(p), "DBLookupComboBox1");
    lblEmpenho = named(label(p, "Empenho"), "lblEmpenho");
    DBEdit6 = fieldEdit(p, "DBEdit6", source, "CODIGO_EMPENHO");
    SpeedButton1 = searchButton(p, "SpeedButton1");
    DBEditDescricaoEmpenho = shownName(p, "DBEditDescricaoEmpenho", source, "DESCRICAO_EMPENHO");
    DBEdit7 = fieldEdit(p, "DBEdit7", source, "CODIGO_EMPRESA_LOCAL");
    SpeedButton2 = searchButton(p, "SpeedButton2");
    DBEditRazaoSocial = shownName(p, "DBEditRazaoSocial", source, "RAZAO_SOCIAL_EMPRESA");

    GroupBoxFavorecido = groupBox(p, "GroupBoxFavorecido", QStringLiteral("Favorecido"));
    QWidget* g = GroupBoxFavorecido;
    DBEdit2 = fieldEdit(g, "DBEdit2", source, "Favorecido");
    DBEdit2->SetUpperCase(true);
    SpeedButton3 = searchButton(g, "SpeedButton3");
    SpeedButton3->setToolTip(QStringLiteral("Pesquisa Bancos"));
    // Captions and stored values are paired by position: the first button writes "J", the second
    // "F". Reordering one list without the other would store the wrong person type.
    rdgTipoFavorecido =
        fieldRadioGroup(g, "rdgTipoFavorecido", "Tipo Favorecido", source, "TIPO_PESSOA_FAVORECIDO",
                        {QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")},
                        {QStringLiteral("J"), QStringLiteral("F")});
    rdgTipoFavorecido->SetColumns(2);
    lblCnpjCpf = named(label(g, "CNPJ/CPF"), "lblCnpjCpf");
    edtCnpjCpf = fieldEdit(g, "edtCnpjCpf", source, "CNPJ_CPF_FAVORECIDO");
    edtCnpjCpf->SetUpperCase(true);
    // The values are the TipoConta numbers as text, so the third button stores "3", which is read
    // back as Pix. They must stay in step with that enum.
    DBRadioGroup1 =
        fieldRadioGroup(g, "DBRadioGroup1", "Tipo", source, "TIPO_CONTA",
                        {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança"),
                         QStringLiteral("PIX"), QStringLiteral("Boleto Bancário")},
                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    DBRadioGroup1->SetColumns(4);
    DBEdit3 = fieldEdit(g, "DBEdit3", source, "Banco");
    DBEdit3->SetUpperCase(true);
    SpeedButton12 = searchButton(g, "SpeedButton12");
    SpeedButton12->setToolTip(QStringLiteral("Pesquisa Bancos"));
    DBEditNomeBanco = shownName(g, "DBEditNomeBanco", source, "Nome Banco");
    DBEdit4 = fieldEdit(g, "DBEdit4", source, "Agência");
    DBEdit8 = fieldEdit(g, "DBEdit8", source, "DIGITO_AGENCIA");
    DBEdit5 = fieldEdit(g, "DBEdit5", source, "Conta Corrente");
    DBEdit9 = fieldEdit(g, "DBEdit9", source, "DIGITO_CONTA_CORRENTE");
    for (DbEdit* e : {DBEdit8, DBEdit9})
        e->setMaximumWidth(40);
    // These codes are the kChave constants, leading zero included, and are compared as text, so
    // "5" would not match "05". The last one, "05", means that the PIX payment is addressed by
    // bank, branch and account, which is why account searches then go by bank data and not by key.
    rdgTipoChavePix =
        fieldRadioGroup(g, "rdgTipoChavePix", "Tipo Chave Pix", source, "TIPO_CHAVE",
                        {QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"),
                         QStringLiteral("Chave Aleatória"), QStringLiteral("Dados Bancários")},
                        {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                         QStringLiteral("04"), QStringLiteral("05")});
    rdgTipoChavePix->SetColumns(5);
    MemoChavePix = fieldMemo(g, "MemoChavePix", source, "CHAVE_PIX");
    MemoChavePix->setMaximumHeight(44);
    // Not bound to the row: the tick is a choice made in the editor and is not stored with the
    // advance.
    chkAtualizaFornecedor =
        named(new QCheckBox(QStringLiteral("Atualizar Conta no Cadastro do Fornecedor"), g),
              "chkAtualizaFornecedor");

    // Four columns: captions in 0 and 2, fields in 1 and 3, and only the field columns stretch.
    // The cells between two `br` marks should add up to four, as "Nome" plus Span(3, ...) does; a
    // new control has to keep that sum or its line falls out of step with the others.
    Grid{"Nome",
         Span(3, Row{DBEdit2, SpeedButton3}),
         br,
         Span(2, rdgTipoFavorecido),
         lblCnpjCpf,
         edtCnpjCpf,
         br,
         Span(4, DBRadioGroup1),
         br,
         "Banco",
         Span(3, searchLine(DBEdit3, SpeedButton12, DBEditNomeBanco)),
         br,
         "Agência",
         Row{DBEdit4, "Dígito", DBEdit8},
         "Conta",
         Row{DBEdit5, "Dígito", DBEdit9},
         br,
         Span(4, rdgTipoChavePix),
         br,
         "Chave Pix",
         Span(3, MemoChavePix),
         br,
         Span(4, chkAtualizaFornecedor)}
        .columnStretch(1, 1)
        .columnStretch(3, 1)
        .attachTo(GroupBoxFavorecido);

    // Uses the same four columns. The check box spans two because it carries its own caption, and
    // the payee group, already laid out above, goes in as a single cell across the full width.
    Grid{"Data Pagamento",
         DBDateEdit1,
         "Valor",
         DBEdit1,
         br,
         "Tipo",
         DBComboBox1,
         Span(2, DBCheckBox1),
         br,
         "Espécie do Título",
         Span(3, DBLookupComboBox1),
         br,
         lblEmpenho,
         Span(3, searchLine(DBEdit6, SpeedButton1, DBEditDescricaoEmpenho)),
         br,
         "Local",
         Span(3, searchLine(DBEdit7, SpeedButton2, DBEditRazaoSocial)),
         br,
         Span(4, GroupBoxFavorecido)}
        .columnStretch(1, 1)
        .columnStretch(3, 1)
        .attachTo(p);

    setUpQuery(Q_Especie_Titulo, "Q_Especie_Titulo", sql::EspecieTitulo);
    setUpQuery(Q_AdiantamentoICMS, "Q_AdiantamentoICMS", sql::AdiantamentoIcms);
    setUpQuery(Q_Fornecedor, "Q_Fornecedor", sql::Fornecedor);
    // Only the middle statement, the one for modified rows, does anything. The insert and delete
    // slots hold an empty SQL comment, so through this query a supplier record can be changed but
    // neither created nor removed.
    setUpCachedUpdates(Q_Fornecedor, UPD_Fornecedor, QStringLiteral("/* */"), sql::FornecedorModifica,
                       QStringLiteral("/* */"));
    setUpQuery(Q_Aux, "Q_Aux", sql::Mascara);

    FirstTabField = DBDateEdit1;
    resize(640, 650);
}
