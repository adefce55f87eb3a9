/*
 * Edits one payable title on the dataset of the list form, which this form borrows through m_lista
 * and does not copy. The constructor creates only what needs no list; LigaLista must follow, since
 * it stores the list and builds the header and tabs on its data source, and FormCreate and
 * FormShow use those controls. FormShow reads the title and settings, asks sequenciaExibicao for
 * the state of the controls and applies it. Saving passes through B_GravaClickTitulo, and
 * FormClose can refuse to close. Tab contents come from registered factories, live in m_abas and
 * are reached through the interfaces they implement.
 */
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "forms/EditorGenerations.h"
#include "forms/EditorSupport.h"
#include "forms/FormParts.h"
#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "platform/core/Errors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "platform/ui/controls/DbText.h"

using erp::forms::named;
using erp::payables::EstadoTitulo;
using erp::ui::DbEdit;

namespace {
// The form's own width; wider only when its tabs need it.
constexpr int kLargura = 1000;
// Both detail queries take the title key as their only parameter. FormShow binds it, so a later
// Close and Open reads the same title again. Sorting by the row's own id keeps the rows in the
// same order after such a reopen.
const char* const kSqlCusto =
    "SELECT /* PRG #4044 */ C.* FROM TORQA_FIN.CUSTO_TITULO_PAGAR C"
    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY C.ID_CUSTO_TITULO_PAGAR";
const char* const kSqlModalidade =
    "SELECT /* PRG #4044 */ M.* FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE M"
    " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY M.ID_TITULO_PAGAR_MODALIDADE";

// T needs a constructor taking the parent widget, plus SetDataSource and SetDataField. The object
// name matters beyond display: aplica finds controls with findChild by that name, so renaming one
// here cuts it off from the computed states without a compile error.
template <class T> T* campo(QWidget* pai, const char* nome, erp::db::DataSource* ds, const char* field) {
    auto* w = named(new T(pai), nome);
    w->SetDataSource(ds);
    w->SetDataField(QString::fromLatin1(field));
    return w;
}

// Like campo, it gives the button an object name that findChild can match. An ampersand in the
// text marks the mnemonic letter, as in "A&diciona" for Alt+D.
QToolButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = named(new QToolButton(pai), nome);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
} // namespace

// The controls bound to the title are not created here, because no data source is known yet. Code
// that runs between this constructor and LigaLista must not touch RG_Origem, PageControl1 or the
// edits.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* parent) : TF_DetailGrid2(parent) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    SetCaption(QStringLiteral("Título Pagar Detalhe"));
    resize(kLargura, 680);
    b_parcela = erp::forms::addBarButton(ToolBar1, QStringLiteral("b_parcela"),
                                         QStringLiteral("G&erar Parcelas"), {}, QSize(110, 26));
    // The detail queries belong to this form, unlike the title query. They get only their
    // connection and text here and stay closed until FormShow supplies the key.
    Q_Custo_Titulo_Pagar.DatabaseName = QStringLiteral("Data_Base");
    Q_Custo_Titulo_Pagar.SetSQL(QString::fromLatin1(kSqlCusto));
    Q_Titulo_Modalidade.DatabaseName = QStringLiteral("Data_Base");
    Q_Titulo_Modalidade.SetSQL(QString::fromLatin1(kSqlModalidade));
    DS_Titulo_Modalidade.SetDataSet(&Q_Titulo_Modalidade);
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() = default;

// Dereferences m_lista without a test, so a caller must know that LigaLista has run. Where that is
// in doubt, test m_lista first, as the handlers below do, or use TituloDataset, which gives null
// instead.
erp::db::Query& TF_Titulo_Pagar_Detalhe::titulo() const {
    return m_lista->Q_TituloPagar;
}

erp::db::Query* TF_Titulo_Pagar_Detalhe::TituloDataset() const {
    return m_lista ? &m_lista->Q_TituloPagar : nullptr;
}

// Answers false before LigaLista, so it can be asked at any moment, unlike titulo().
bool TF_Titulo_Pagar_Detalhe::editandoTitulo() const {
    return m_lista && erp::forms::editando(m_lista->Q_TituloPagar);
}

// Needs a non-null list and is meant for a single call, since it creates a new body widget and a
// new set of controls. The list must outlive this form's use of it, as only the pointer is kept.
// m_lista is set first because the monta methods take their data source from it.
void TF_Titulo_Pagar_Detalhe::LigaLista(TF_Titulo_Pagar* lista) {
    m_lista = lista;
    erp::db::DataSource* ds = &lista->DS_TituloPagar;
    auto* corpo = new QWidget(this);
    auto* coluna = new QVBoxLayout(corpo);
    coluna->setContentsMargins(4, 4, 4, 4);
    auto* cabecalho = named(new QFrame(corpo), "Panel1");
    coluna->addWidget(cabecalho);
    montaCabecalho(cabecalho);
    PageControl1 = named(new QTabWidget(corpo), "PageControl1");
    // Every tab in sight: the bar's arrows lose their way once a tab is hidden, leaving tabs unreachable.
    // The bar's width then sets the form's least width.
    PageControl1->setUsesScrollButtons(false);
    coluna->addWidget(PageControl1, 1);
    ClientLayout()->addWidget(corpo, 1);
    (void)ds;
    // The order of these three calls fixes the tab order. montaDocumento adds index 0,
    // montaSatelites appends from index 1, and montaFavorecido then inserts at 2, which gives
    // Documento, Distribuição Financeira, Favorecido, Modalidade Pagamento and the rest.
    montaDocumento();
    montaSatelites();
    montaFavorecido();
    // Connected after the tabs exist, because QTabWidget already emits currentChanged when its
    // first tab is added. The Active test keeps the apportionment from being generated while no
    // title is open.
    erp::ui::connectHandler(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == TabSheet2 && titulo().Active()) GeraCustoTituloPagar();
    });
    // The values and charges extend the "Documento" tab below its fields.
    if (const auto* fabrica = erp::payables::fabricaAbaTitulo(erp::payables::AbaTitulo::Valores)) {
        // The factory result is moved into m_abas, which owns it; m_porAba keeps a plain pointer
        // for lookup by tab. The pointer stays valid after the move because only the ownership
        // changes hands, not the object.
        auto conteudo = (*fabrica)();
        conteudo->ligaDetalhe(*this);
        // rowCount() gives the first free row. montaDocumento fills rows 0 to 7, so this content
        // lands on row 8 and spans the six columns made by three label and field pairs. Rows added
        // to that tab later push it down without a change here.
        if (auto* grade = qobject_cast<QGridLayout*>(TabSheet1->layout()))
            grade->addWidget(conteudo->cria(TabSheet1, *ds), grade->rowCount(), 0, 1, 6);
        m_porAba[erp::payables::AbaTitulo::Valores] = conteudo.get();
        m_abas.push_back(std::move(conteudo));
    }
    // The mask depends on the kind of person stored in the title, so it is chosen on entering the
    // tab and follows whatever payee the row holds at that time.
    QObject::connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == tbFavorecido && titulo().Active())
            AplicaMascaraFavorecido(
                titulo().FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE"))->AsString());
    });
}

void TF_Titulo_Pagar_Detalhe::montaCabecalho(QWidget* painel) {
    erp::db::DataSource* ds = &m_lista->DS_TituloPagar;
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    const bool academico = LeConfiguracao(QStringLiteral("UTILIZA_ACADEMICO")).toDouble() == 1;
    // captions and valores are matched by position, so an entry added to one needs its partner in
    // the other at the same place. valores holds the codes stored in ORIGEM.
    QStringList captions{"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas", "Previsões"};
    QStringList valores{"M", "T", "A", "D", "P"};
    // The optional entry goes in at index 5 and shifts those after it: "O" and "L" sit at 5 and 6
    // without it, at 6 and 7 with it. Code that needs an item by its letter should therefore ask
    // indiceOrigem, passing the same setting. Indexes 0 to 4 are the same in both cases.
    if (academico) {
        captions << QStringLiteral("Acadêmico");
        valores << QStringLiteral("C");
    }
    captions << QStringLiteral("Conversão") << QStringLiteral("Folha Pagamento");
    valores << QStringLiteral("O") << QStringLiteral("L");
    RG_Origem = erp::forms::fieldRadioGroup(painel, "RG_Origem", "Origem", ds, "ORIGEM", captions, valores);
    RG_Origem->SetColumns(4);
    grade->addWidget(RG_Origem, 0, 0, 1, 6);

    // Puts the label in column c and up to three widgets side by side in column c + 1, so calls
    // use columns 0, 2 and 4. Only the third widget, the description text, stretches; the code
    // field and its button keep their size.
    auto linha = [&](int r, int c, const char* rotulo, QWidget* a, QWidget* b = nullptr,
                     QWidget* n = nullptr) {
        grade->addWidget(erp::forms::label(painel, rotulo), r, c);
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        if (b) h->addWidget(b);
        if (n) h->addWidget(n, 1);
        grade->addLayout(h, r, c + 1);
    };
    lblChave = campo<erp::ui::DbText>(painel, "lblChave", ds, "SEQUENCIAL_TITULO_PAGAR");
    DBEdit20 = erp::forms::fieldEdit(painel, "DBEdit20", ds, "CODIGO_EMPRESA");
    b_Empresa = erp::forms::searchButton(painel, "b_Empresa");
    lblRazaoEmpresa = campo<erp::ui::DbText>(painel, "lblRazaoEmpresa", ds, "RAZAO_SOCIAL_EMPRESA");
    DBEdit13 = erp::forms::fieldEdit(painel, "DBEdit13", ds, "CODIGO_EMPRESA_LOCAL");
    B_Local = erp::forms::searchButton(painel, "B_Local");
    lblRazaoLocal = campo<erp::ui::DbText>(painel, "lblRazaoLocal", ds, "RAZAO_SOCIAL_LOCAL");
    DBEdit15 = erp::forms::fieldEdit(painel, "DBEdit15", ds, "CODIGO_ESPECIE");
    B_Especie = erp::forms::searchButton(painel, "B_Especie");
    lblEspecie = campo<erp::ui::DbText>(painel, "lblEspecie", ds, "DESCRICAO_ESPECIE_TITULO");
    DBEdit1 = erp::forms::fieldEdit(painel, "DBEdit1", ds, "NUMERO_TITULO");
    DBEdit2 = erp::forms::fieldEdit(painel, "DBEdit2", ds, "CODIGO_FORNECEDOR");
    b_Fornecedor = erp::forms::searchButton(painel, "b_Fornecedor");
    lblFornecedor = campo<erp::ui::DbText>(painel, "lblFornecedor", ds, "RAZAO_SOCIAL_FORNECEDOR");
    lblCgcFornecedor = campo<erp::ui::DbText>(painel, "lblCgcFornecedor", ds, "CGC_FORNECEDOR");
    DBEdit_Contrato = erp::forms::fieldEdit(painel, "DBEdit_Contrato", ds, "ID_CONTRATO");
    b_Contrato = erp::forms::searchButton(painel, "b_Contrato");
    DBEdit_Documento = erp::forms::fieldEdit(painel, "DBEdit_Documento", ds, "DOCUMENTO");
    b_Matricula = erp::forms::searchButton(painel, "b_Matricula");
    // Code fields are capped in width so that the description beside them gets the room.
    for (DbEdit* e : {DBEdit20, DBEdit13, DBEdit15, DBEdit2, DBEdit_Contrato})
        e->setMaximumWidth(80);
    linha(1, 0, "Chave", lblChave);
    linha(1, 2, "Empresa", DBEdit20, b_Empresa, lblRazaoEmpresa);
    linha(1, 4, "Local", DBEdit13, B_Local, lblRazaoLocal);
    linha(2, 0, "Número", DBEdit1);
    linha(2, 2, "Espécie", DBEdit15, B_Especie, lblEspecie);
    linha(2, 4, "Fornecedor", DBEdit2, b_Fornecedor, lblFornecedor);
    linha(3, 0, "CNPJ", lblCgcFornecedor);
    linha(3, 2, "Contrato", DBEdit_Contrato, b_Contrato);
    linha(3, 4, "Documento", DBEdit_Documento, b_Matricula);
    grade->setColumnStretch(5, 1);
    // Contract and enrolment show only for their origins.
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBEdit_Contrato, b_Contrato, DBEdit_Documento, b_Matricula})
        w->setVisible(false);

    // Leaving a code field runs its own lookup method. B_GravaClickTitulo calls ExecutaOnExit
    // before its checks, so keep these handlers fit to run at save time as well as on a change of
    // focus.
    SetOnExit(DBEdit20, [this](QObject*) { DBEdit20Exit(); });
    SetOnExit(DBEdit13, [this](QObject*) { DBEdit13Exit(); });
    SetOnExit(DBEdit15, [this](QObject*) { DBEdit15Exit(); });
    SetOnExit(DBEdit1, [this](QObject*) { DBEdit1Exit(); });
    SetOnExit(DBEdit2, [this](QObject*) { DBEdit2Exit(); });
    erp::ui::connectHandler(b_Empresa, &QToolButton::clicked, this, [this] { b_EmpresaClick(); });
    erp::ui::connectHandler(B_Local, &QToolButton::clicked, this, [this] { B_LocalClick(); });
    erp::ui::connectHandler(B_Especie, &QToolButton::clicked, this, [this] { B_EspecieClick(); });
    erp::ui::connectHandler(b_Fornecedor, &QToolButton::clicked, this, [this] { b_FornecedorClick(); });
    // Each field is paired with the button that searches for it. A new searchable code field needs
    // an entry here as well as its exit and click handlers.
    for (auto [e, b] : {std::pair<QWidget*, QToolButton*>{DBEdit20, b_Empresa},
                        {DBEdit13, B_Local},
                        {DBEdit15, B_Especie},
                        {DBEdit2, b_Fornecedor}})
        erp::forms::searchKey(e, b);
}

// Lays the fields out in three label and field pairs per row. r is captured by reference, so every
// ++r moves the par calls after it to the next row; a field inserted in the middle needs no
// renumbering below it.
void TF_Titulo_Pagar_Detalhe::montaDocumento() {
    erp::db::DataSource* ds = &m_lista->DS_TituloPagar;
    TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("Documento"));
    auto* grade = new QGridLayout(TabSheet1);
    int r = 0;
    // With a second widget the two share one grid cell through a nested layout, so the pair still
    // takes just two columns.
    auto par = [&](int col, QLabel* rotulo, QWidget* a, QWidget* b = nullptr) {
        grade->addWidget(rotulo, r, col);
        if (!b) {
            grade->addWidget(a, r, col + 1);
            return;
        }
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        grade->addLayout(h, r, col + 1);
    };
    auto rot = [&](const char* t) { return erp::forms::label(TabSheet1, t); };
    lblEmissao = rot("Emissão");
    DBDateEdit1 = campo<erp::ui::DbDateEdit>(TabSheet1, "DBDateEdit1", ds, "DATA_EMISSAO");
    DBDateEdit2 = campo<erp::ui::DbDateEdit>(TabSheet1, "DBDateEdit2", ds, "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit3 = campo<erp::ui::DbDateEdit>(TabSheet1, "DBDateEdit3", ds, "DATA_VENCIMENTO");
    par(0, lblEmissao, DBDateEdit1);
    par(2, rot("1º Vencimento"), DBDateEdit2);
    par(4, rot("Vencimento"), DBDateEdit3);
    ++r;
    DBEdit_Indice = erp::forms::fieldEdit(TabSheet1, "DBEdit_Indice", ds, "CODIGO_INDICE");
    b_Indice = erp::forms::searchButton(TabSheet1, "b_Indice");
    DBEdit7 = erp::forms::fieldEdit(TabSheet1, "DBEdit7", ds, "VALOR");
    lblSituacao = campo<erp::ui::DbText>(TabSheet1, "lblSituacao", ds, "SITUACAO");
    par(0, rot("Moeda"), DBEdit_Indice, b_Indice);
    par(2, rot("Valor"), DBEdit7);
    par(4, rot("Situação"), lblSituacao);
    ++r;
    DBEdit_PercMulta = erp::forms::fieldEdit(TabSheet1, "DBEdit_PercMulta", ds, "JUROS_MULTA");
    DBEdit_Multa = erp::forms::fieldEdit(TabSheet1, "DBEdit_Multa", ds, "MULTA");
    DBEdit_PercMora = erp::forms::fieldEdit(TabSheet1, "DBEdit_PercMora", ds, "JUROS_MORA");
    par(0, rot("% Multa"), DBEdit_PercMulta);
    par(2, rot("Multa"), DBEdit_Multa);
    par(4, rot("% Juros Dia"), DBEdit_PercMora);
    ++r;
    DBEdit_Mora = erp::forms::fieldEdit(TabSheet1, "DBEdit_Mora", ds, "MORA_DIARIA");
    DBEdit_ValorJuros = erp::forms::fieldEdit(TabSheet1, "DBEdit_ValorJuros", ds, "VALOR_JUROS");
    DBEdit_DescontoDiario = erp::forms::fieldEdit(TabSheet1, "DBEdit_DescontoDiario", ds, "DESCONTO_DIARIO");
    par(0, rot("Juros Dia"), DBEdit_Mora);
    par(2, rot("Valor Juros"), DBEdit_ValorJuros);
    par(4, rot("Desconto Diário"), DBEdit_DescontoDiario);
    ++r;
    DBEdit_Desconto = erp::forms::fieldEdit(TabSheet1, "DBEdit_Desconto", ds, "DESCONTO");
    DBCombo_TipoDesconto =
        campo<erp::ui::DbComboBox>(TabSheet1, "DBCombo_TipoDesconto", ds, "DESC_TIPO_DESCONTO");
    // The combo is bound to DESC_TIPO_DESCONTO, so these two symbols are the texts that the field
    // must hold for an entry to match.
    DBCombo_TipoDesconto->addItems({QStringLiteral("%"), QStringLiteral("$")});
    DBDateEdit4 = campo<erp::ui::DbDateEdit>(TabSheet1, "DBDateEdit4", ds, "DATA_DESCONTO");
    par(0, rot("Desconto"), DBEdit_Desconto, DBCombo_TipoDesconto);
    par(2, rot("Data Limite Desconto"), DBDateEdit4);
    DBEdit_Despesas = erp::forms::fieldEdit(TabSheet1, "DBEdit_Despesas", ds, "DESPESAS");
    par(4, rot("Despesas"), DBEdit_Despesas);
    ++r;
    DBEdit10 = erp::forms::fieldEdit(TabSheet1, "DBEdit10", ds, "CODIGO_BANCO");
    b_Banco = erp::forms::searchButton(TabSheet1, "b_Banco");
    lblNomeBanco = campo<erp::ui::DbText>(TabSheet1, "lblNomeBanco", ds, "NOME_BANCO");
    par(0, rot("Banco Portador"), DBEdit10, b_Banco);
    grade->addWidget(lblNomeBanco, r, 2, 1, 2);
    DBEdit_TituloBanco = erp::forms::fieldEdit(TabSheet1, "DBEdit_TituloBanco", ds, "NUMERO_TITULO_BANCO");
    par(4, rot("Nº Título Banco"), DBEdit_TituloBanco);
    ++r;
    DBEdit_TaxaBoleto = erp::forms::fieldEdit(TabSheet1, "DBEdit_TaxaBoleto", ds, "TAXA_BOLETO");
    par(0, rot("Taxa Boleto"), DBEdit_TaxaBoleto);
    ++r;
    auto* observacoes = named(new QTabWidget(TabSheet1), "PageControl2");
    DBMemo_Observacao = erp::forms::fieldMemo(observacoes, "DBMemo_Observacao", ds, "OBSERVACAO");
    // The two notes have their own limits, 1024 characters here and 40 for the PagFor note. A
    // change to either has to agree with the size of its column.
    DBMemo_Observacao->SetMaxLength(1024);
    DBMemo_ObservacaoPagfor =
        erp::forms::fieldMemo(observacoes, "DBMemo_ObservacaoPagfor", ds, "OBSERVACAO_PAGFOR");
    DBMemo_ObservacaoPagfor->SetMaxLength(40);
    observacoes->addTab(DBMemo_Observacao, QStringLiteral("Observação"));
    observacoes->addTab(DBMemo_ObservacaoPagfor, QStringLiteral("Observação PagFor"));
    grade->addWidget(observacoes, r, 0, 1, 6);
    // The notes take the spare height of the tab, so the field rows above stay compact when the
    // form grows.
    grade->setRowStretch(r, 1);
    SetOnExit(DBEdit10, [this](QObject*) { DBEdit10Exit(); });
    erp::ui::connectHandler(b_Banco, &QToolButton::clicked, this, [this] { b_BancoClick(); });
    erp::forms::searchKey(DBEdit10, b_Banco);
}

void TF_Titulo_Pagar_Detalhe::montaFavorecido() {
    erp::db::DataSource* ds = &m_lista->DS_TituloPagar;
    tbFavorecido = named(new QWidget(PageControl1), "tbFavorecido");
    // Index 2 only works out if two tabs are already there. QTabWidget appends when the index is
    // out of range, so running this before montaSatelites would put the tab in another place.
    PageControl1->insertTab(2, tbFavorecido, QStringLiteral("Favorecido"));
    auto* f = new QFormLayout(tbFavorecido);
    edtFavorecido = erp::forms::fieldEdit(tbFavorecido, "edtFavorecido", ds, "CODIGO_FAVORECIDO");
    btnFavorecido = erp::forms::searchButton(tbFavorecido, "btnFavorecido");
    lblRazaoFavorecido = campo<erp::ui::DbText>(tbFavorecido, "lblRazaoFavorecido", ds, "RAZAO_FAVORECIDO");
    auto* h = new QHBoxLayout;
    h->addWidget(edtFavorecido);
    h->addWidget(btnFavorecido);
    h->addWidget(lblRazaoFavorecido, 1);
    f->addRow(QStringLiteral("Favorecido"), h);
    lblCgcFavorecido = erp::forms::label(tbFavorecido, "CNPJ");
    edtCgcFavorecido = erp::forms::shownName(tbFavorecido, "edtCgcFavorecido", ds, "CGC_FAVORECIDO");
    f->addRow(lblCgcFavorecido, edtCgcFavorecido);
    lblBancoFav = campo<erp::ui::DbText>(tbFavorecido, "lblBancoFav", ds, "BANCO_FAV");
    lblAgenciaFav = campo<erp::ui::DbText>(tbFavorecido, "lblAgenciaFav", ds, "CODIGO_AGENCIA_FAV");
    lblContaFav = campo<erp::ui::DbText>(tbFavorecido, "lblContaFav", ds, "CONTA_CORRENTE_FAV");
    f->addRow(QStringLiteral("Banco"), lblBancoFav);
    f->addRow(QStringLiteral("Agência"), lblAgenciaFav);
    f->addRow(QStringLiteral("Conta Corrente"), lblContaFav);
    SetOnExit(edtFavorecido, [this](QObject*) { edtFavorecidoExit(); });
    erp::ui::connectHandler(btnFavorecido, &QToolButton::clicked, this, [this] { btnFavorecidoClick(); });
    erp::forms::searchKey(edtFavorecido, btnFavorecido);
}

// The local function aba builds one tab: an optional row of buttons, then the content from the
// factory registered for that tab. The order of the calls below is the order of the tabs.
void TF_Titulo_Pagar_Detalhe::montaSatelites() {
    using erp::payables::AbaTitulo;
    erp::db::DataSource* ds = &m_lista->DS_TituloPagar;
    auto aba = [&](const char* nome, const QString& titulo, AbaTitulo gancho,
                   std::initializer_list<QToolButton**> botoes, std::initializer_list<const char*> nomes,
                   std::initializer_list<const char*> textos) {
        auto* pagina = named(new QWidget(PageControl1), nome);
        PageControl1->addTab(pagina, titulo);
        auto* coluna = new QVBoxLayout(pagina);
        // botoes, nomes and textos are walked together, but only the end of botoes stops the loop,
        // so the three lists must have the same length. Each entry of botoes is the address of a
        // member, and the loop stores the new button in it.
        if (botoes.size() > 0) {
            auto* barra = new QHBoxLayout;
            auto b = botoes.begin();
            auto n = nomes.begin();
            auto t = textos.begin();
            for (; b != botoes.end(); ++b, ++n, ++t) {
                **b = botao(pagina, *n, QString::fromUtf8(*t));
                barra->addWidget(**b);
            }
            barra->addStretch(1);
            coluna->addLayout(barra);
        }
        // A tab with no registered factory still appears, with its buttons and empty space below.
        // It gets no entry in m_porAba, so conteudoAba answers null for it.
        if (const auto* fabrica = erp::payables::fabricaAbaTitulo(gancho)) {
            auto conteudo = (*fabrica)();
            // The content receives the detail form before cria, so it can already use the form
            // while building its widgets.
            conteudo->ligaDetalhe(*this);
            coluna->addWidget(conteudo->cria(pagina, *ds), 1);
            m_porAba[gancho] = conteudo.get();
            m_abas.push_back(std::move(conteudo));
        } else {
            coluna->addStretch(1);
        }
        return pagina;
    };
    TabSheet2 = aba("TabSheet2", QStringLiteral("Distribuição Financeira"), AbaTitulo::Distribuicao,
                    {&BtnCustoAdiciona, &BtnCustoModifica, &BtnCustoExclui},
                    {"BtnCustoAdiciona", "BtnCustoModifica", "BtnCustoExclui"},
                    {"A&diciona", "M&odifica", "E&xclui"});
    TabSheet4 = aba("TabSheet4", QStringLiteral("Modalidade Pagamento"), AbaTitulo::Modalidades,
                    {&SpeedButton1, &SpeedButton2, &SpeedButton3},
                    {"SpeedButton1", "SpeedButton2", "SpeedButton3"}, {"Ad&iciona", "&Modifica", "Excl&ui"});
    TabSheet3 = aba("TabSheet3", QStringLiteral("Histórico Pagamento"), AbaTitulo::Historico, {}, {}, {});
    TabSheet5 = aba("TabSheet5", QStringLiteral("Ocorrências"), AbaTitulo::Ocorrencias,
                    {&BtnOcorrenciaAdiciona, &BtnOcorrenciaExclui},
                    {"BtnOcorrenciaAdiciona", "BtnOcorrenciaExclui"}, {"Adiciona", "Exclui"});
    tabAnexos = aba("tabAnexos", QStringLiteral("Anexos"), AbaTitulo::Anexos, {}, {}, {});
    TabSheet6 = aba("TabSheet6", QStringLiteral("Nota Entrada"), AbaTitulo::Origem, {}, {}, {});
    // The instalments act from the toolbar: their content gets the detail itself and no tab.
    if (const auto* fabrica = erp::payables::fabricaAbaTitulo(AbaTitulo::Parcelas)) {
        auto conteudo = (*fabrica)();
        conteudo->cria(this, *ds);
        if (auto* acao = dynamic_cast<erp::payables::AcaoTitulo*>(conteudo.get()))
            erp::ui::connectHandler(b_parcela, &QToolButton::clicked, this, [acao] { acao->executa(); });
        m_abas.push_back(std::move(conteudo));
    }
    erp::ui::connectHandler(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    erp::ui::connectHandler(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    erp::ui::connectHandler(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

// Runs after LigaLista, because it uses RG_Origem and the contents collected in m_abas.
void TF_Titulo_Pagar_Detalhe::FormCreate() {
    TF_DetailGrid2::FormCreate();
    nao_gravou = false;
    // Without a registered factory m_editorModalidade stays empty, which is why the modality
    // handlers test it before use.
    if (const auto* fabrica = erp::payables::fabricaEditorModalidade()) m_editorModalidade = (*fabrica)(this);
    // A title of origin A is only ever made by the advance of a purchase order.
    const bool academico = LeConfiguracao(QStringLiteral("UTILIZA_ACADEMICO")).toDouble() == 1;
    // The index is looked up by letter, so the right entry is disabled even if the list of origins
    // changes.
    RG_Origem->SetItemEnabled(erp::payables::indiceOrigem(QStringLiteral("A"), academico), false);
    // Work that depends on the saved title runs in a fixed order: first the apportioning contents,
    // then the single AoGravarTitulo callback, then PassosAoGravar in the order they were added.
    // An exception in one step stops those after it.
    OnCommit = [this](int) {
        for (auto& aba : m_abas)
            if (auto* rateio = dynamic_cast<erp::payables::RateioDoTitulo*>(aba.get()))
                rateio->TituloAplicado();
        if (AoGravarTitulo && m_lista) AoGravarTitulo(m_lista->Q_TituloPagar);
        if (m_lista)
            for (const auto& passo : PassosAoGravar)
                passo(m_lista->Q_TituloPagar);
    };
    // Drops whatever is connected to the save button's click, then connects this form's own
    // handler. Without the disconnect, a handler connected earlier would run as well and one click
    // would save twice. A connection made before this point does not survive it.
    QObject::disconnect(B_Grava, &QToolButton::clicked, nullptr, nullptr);
    erp::ui::connectHandler(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClickTitulo(); });
}

// The form knows the apportionment only through the RateioDoTitulo interface. With no content
// implementing it, the call does nothing.
void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    for (auto& aba : m_abas)
        if (auto* rateio = dynamic_cast<erp::payables::RateioDoTitulo*>(aba.get()))
            rateio->GeraCustoTituloPagar();
}

// A content refuses by throwing EAbort, which ends the loop at once and reaches the caller.
// FormClose relies on that to keep the form open.
void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    for (auto& aba : m_abas)
        if (auto* rateio = dynamic_cast<erp::payables::RateioDoTitulo*>(aba.get())) rateio->Verifica_Rateio();
}

// Acts only on a title of origin D or P while the list is on screen. Index 3 is "D", Outras
// Despesas, and it lies before the optional academic entry, so the number holds with or without
// it. A title of origin P (index 4) can thus only be switched to D.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    if (!m_lista || !m_lista->isVisible() || !titulo().Active()) return;
    const QString origem = titulo().FieldByName(QStringLiteral("ORIGEM"))->AsString();
    if (origem != QLatin1String("D") && origem != QLatin1String("P")) return;
    for (int i = 0; i < RG_Origem->Count(); ++i)
        RG_Origem->SetItemEnabled(i, i == 3);
}

// Turns the computed states into widget states. Keys are object names, except for the "RG_Origem."
// family, which addresses the entries of the radio group, and Novo1, which is reached through its
// member.
void TF_Titulo_Pagar_Detalhe::aplica(const erp::payables::EstadoControles& controles) {
    const bool academico = LeConfiguracao(QStringLiteral("UTILIZA_ACADEMICO")).toDouble() == 1;
    for (const auto& [nome, estado] : controles) {
        if (nome.startsWith(QLatin1String("RG_Origem."))) {
            // The prefix "RG_Origem." is ten characters long, so "RG_Origem.Conversao" leaves
            // "Conversao", which maps to "O". The entry "itens" stands for the whole group and
            // sets only its read-only flag. A name outside the listed ones falls through to "A",
            // so a new entry needs its own branch.
            const QString item = nome.mid(10);
            if (item == QLatin1String("itens")) {
                RG_Origem->SetReadOnly(estado.somenteLeitura);
                continue;
            }
            const char* origem = item == QLatin1String("Academico")        ? "C"
                                 : item == QLatin1String("Conversao")      ? "O"
                                 : item == QLatin1String("FolhaPagamento") ? "L"
                                                                           : "A";
            const int i = erp::payables::indiceOrigem(QString::fromLatin1(origem), academico);
            // A negative index means the group has no such entry, as can happen with "C" when the
            // academic setting is off.
            if (i >= 0) RG_Origem->SetItemEnabled(i, estado.habilitado);
            continue;
        }
        if (nome == QLatin1String("Novo1")) {
            Novo1->setEnabled(estado.habilitado);
            Novo1->setVisible(estado.visivel);
            continue;
        }
        QWidget* w = findChild<QWidget*>(nome);
        // A key with no matching widget is passed over in silence, so a misspelt name shows up
        // only as a control that keeps its old state.
        if (!w) continue;
        w->setEnabled(estado.habilitado);
        // The contract and enrolment controls keep the visibility they already have; only their
        // enabled and read-only states are taken from here.
        if (nome != QLatin1String("DBEdit_Contrato") && nome != QLatin1String("b_Contrato") &&
            nome != QLatin1String("DBEdit_Documento") && nome != QLatin1String("b_Matricula"))
            w->setVisible(estado.visivel);
        // Buttons and other widgets that are not bound to a field have no read-only flag, hence
        // the tested cast.
        if (auto* b = dynamic_cast<erp::ui::FieldBinding*>(w)) b->SetReadOnly(estado.somenteLeitura);
    }
    // Has to follow the loop, since it reads the enabled and read-only states set there. A field
    // counts as editable only when it is enabled and not read-only. Widgets added to this list
    // must be FieldBinding types, because the cast result is used untested.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit20, DBEdit15, DBEdit1, DBEdit2, DBEdit_Indice,
                                                      DBEdit7, DBDateEdit1, DBDateEdit2, DBDateEdit3})
        HabilitaEdicaoCampo(w, w->isEnabled() && !(dynamic_cast<erp::ui::FieldBinding*>(w)->ReadOnly()));
}

// Also runs again through AtivaDesativaControle, so each step must bear repeating on an open form.
// Without a list it does nothing.
void TF_Titulo_Pagar_Detalhe::FormShow() {
    if (!m_lista) return;
    erp::db::Query& t = titulo();
    // MainTable and FirstTabField are set ahead of the base FormShow, so that it finds them in
    // place.
    MainTable = &t;
    PageControl1->setCurrentWidget(TabSheet1);
    if (LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C"))
        lblEmissao->setText(QStringLiteral("Movimento"));
    // Picks the first enabled control in the order origin, local, company, with the title kind as
    // the last resort. The states read here are those from before aplica runs further down.
    FirstTabField = RG_Origem->isEnabled()  ? static_cast<QWidget*>(RG_Origem)
                    : DBEdit13->isEnabled() ? static_cast<QWidget*>(DBEdit13)
                    : DBEdit20->isEnabled() ? static_cast<QWidget*>(DBEdit20)
                                            : static_cast<QWidget*>(DBEdit15);
    TF_DetailGrid2::FormShow();
    plano_contas_unificado = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    const QVariant chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    // A changed parameter takes effect only on the next Open, so each query is closed, given this
    // title's key and opened again. Otherwise the rows of the title shown before would remain.
    for (erp::db::Query* q : {&Q_Custo_Titulo_Pagar, &Q_Titulo_Modalidade}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(chave);
        q->Open();
    }
    for (auto& aba : m_abas)
        aba->abre(chave.toDouble());

    const bool editando = editandoTitulo();
    // The default is written only while the row is being edited, and before e.origem is read
    // below, so a new title with no origin is displayed by the rules for "M".
    if (editando && t.FieldByName(QStringLiteral("ORIGEM"))->IsNull())
        t.FieldByName(QStringLiteral("ORIGEM"))->SetValue(QStringLiteral("M"));
    // Only a notice: the form goes on opening after it.
    if (BuscaValorCampo(QStringLiteral("TORQA_FIN.TITULO_PAGAR"), QStringLiteral("pedido_cheque"),
                        QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(), chave)
            .toDouble() == 1)
        erp::ui::dialogs().MessageDlg(
            QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"),
            erp::ui::MsgDlgType::Information, erp::ui::MsgDlgButtons::Ok);

    erp::payables::EntradaExibicao e;
    // Any dataset state other than insert or edit counts as consultation.
    e.estado = t.State() == erp::db::DataSetState::Insert ? EstadoTitulo::Insercao
               : t.State() == erp::db::DataSetState::Edit ? EstadoTitulo::Edicao
                                                          : EstadoTitulo::Consulta;
    e.ativaOuDesativa = AtivaOuDesativa;
    e.origem = t.FieldByName(QStringLiteral("ORIGEM"))->AsString();
    e.situacaoAprovacao = t.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString();
    e.aprovacaoPagamento = LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toDouble() == 1;
    e.replicacao = LeConfiguracao(QStringLiteral("UTILIZA_REPLICACAO_DADOS")).toDouble() == 1;
    e.academico = LeConfiguracao(QStringLiteral("UTILIZA_ACADEMICO")).toDouble() == 1;
    const QVariant altera =
        BuscaValorCampo(QStringLiteral("TORQA_FIN.PARAMETROS"), QStringLiteral("ALTERA_TITULO_PAGAR"),
                        QStringLiteral("CODIGO_EMPRESA"), QString(),
                        t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    // A company with no parameter row, or with an empty value, is treated like one that has 0:
    // changes are not allowed.
    e.alteraTituloPagar = !altera.isNull() && altera.toDouble() != 0;
    e.alterarDistribuicao =
        BuscaValorCampo(QStringLiteral("TORQA_RH.FUNCIONARIO"), QStringLiteral("ALTERAR_DISTRIBUICAO"),
                        QStringLiteral("USERNAME"), QString(), RetornaUsuarioBanco());
    // Both marks are needed: an integration date and a number other than zero. An empty number
    // reads as not integrated even when the date is filled.
    e.integradoAnterior = !t.FieldByName(QStringLiteral("DATA_INTEGRACAO"))->IsNull() &&
                          t.FieldByName(QStringLiteral("NUMERO_RECNO_DATAFLEX"))->AsFloat() != 0;
    // Selects the constant 1, so a null answer can only mean that no payment row exists for the
    // title.
    e.temPagamentos = !BuscaValorCampo(QStringLiteral("TORQA_FIN.PAGAMENTO_TITULO"), QStringLiteral("1"),
                                       QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(), chave)
                           .isNull();
    e.tributacaoEntrada = !t.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))->IsNull();
    e.emissaoEditavel = m_lista->habilitarDataEmissao();
    // DefineLocalCobranca can change whether DBEdit13 is enabled, so the state is read right after
    // the call. For other origins the flag keeps its default.
    if (e.origem == QLatin1String("M")) {
        DefineLocalCobranca();
        e.localCobranca = !DBEdit13->isEnabled();
    }
    // The initial states are loaded once. The copy below receives the live states, so m_antes
    // itself is not altered and every show starts from the same base.
    if (m_antes.empty()) m_antes = erp::payables::controlesIniciais();
    // What the caller set before showing counts as the starting point.
    auto inicio = m_antes;
    inicio[QStringLiteral("RG_Origem")].habilitado = RG_Origem->isEnabled();
    inicio[QStringLiteral("RG_Origem.itens")].somenteLeitura = RG_Origem->ReadOnly();
    inicio[QStringLiteral("DBEdit2")].habilitado = DBEdit2->isEnabled();
    inicio[QStringLiteral("b_Fornecedor")].habilitado = b_Fornecedor->isEnabled();
    inicio[QStringLiteral("B_Novo")].habilitado = B_Novo->isEnabled();
    // isHidden reports only an explicit hide. isVisible would also be false while a parent window
    // is not on screen yet, and the button would then be taken for a hidden one.
    inicio[QStringLiteral("B_Novo")].visivel = !B_Novo->isHidden();
    inicio[QStringLiteral("Novo1")].habilitado = Novo1->isEnabled();
    inicio[QStringLiteral("DBEdit7")].somenteLeitura = DBEdit7->ReadOnly();
    // altera_distribuicao goes in and comes back in the result, so its value carries over from one
    // show to the next.
    m_exibicao = erp::payables::sequenciaExibicao(e, inicio, altera_distribuicao);
    altera_distribuicao = m_exibicao.alteraDistribuicao;
    gerou_parcela = 0;
    aplica(m_exibicao.controles);
    const int iNota = PageControl1->indexOf(TabSheet6);
    // The tab is hidden, not removed, so the indexes of the other tabs stay as they were and
    // indexOf keeps finding this one.
    PageControl1->setTabVisible(iNota, m_exibicao.mostraNotaEntrada);
    lblEmissao->setVisible(true);
    for (auto& aba : m_abas)
        aba->aplicaModo(AtivaOuDesativa);
    // Built with every tab in sight, the form grew to hold them all; with this title's tabs alone it goes
    // back to the width they need.
    if (QLayout* l = layout()) l->activate();
    // Activating the layout first makes minimumSizeHint reflect the tabs just hidden. If they need
    // 1150, the target is 1150; if they need 900, it is kLargura, 1000. The form is only narrowed
    // here: a width at or below the target stays.
    const int largura = std::max(kLargura, minimumSizeHint().width());
    if (width() > largura) resize(largura, height());
}

// Applies a change of mode by running the full display again. That returns to the first tab and
// reopens the detail queries, so a selected tab or row is not kept.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    FormShow();
}

// Takes the place of the base save click. Checks that fail end in EAbort after their message, so
// the code below them does not run and the title stays unsaved.
void TF_Titulo_Pagar_Detalhe::B_GravaClickTitulo() {
    if (!m_lista) return;
    erp::db::Query& t = titulo();
    auto recusaErro = [](const QString& m) {
        erp::ui::dialogs().MessageDlg(m, erp::ui::MsgDlgType::Error, erp::ui::MsgDlgButtons::Ok);
        throw erp::core::EAbort();
    };
    // A click on a Qt tool button does not take the focus, so the field being typed in may not
    // have been left yet. This call therefore stands before the checks, which read the title's
    // fields.
    ExecutaOnExit();
    if (t.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString().isEmpty())
        recusaErro(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"));
    if (t.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString().isEmpty())
        recusaErro(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
    // The rights count as they stand at the save, whoever showed the form.
    erp::forms::readRights(NO_Insert, NO_Update, NO_Delete);
    // The dataset must be in an editing state before the base save handler takes over, even if the
    // user changed nothing.
    if (!erp::forms::editando(t)) t.Edit();
    B_GravaClick();
}

// Refreshes the title in place from the database, for when its stored row has changed outside this
// dataset. The list's cached row is overwritten field by field, so the cursor does not move and
// the list is not reopened.
void TF_Titulo_Pagar_Detalhe::RecarregaTitulo() {
    if (!m_lista || !titulo().Active()) return;
    erp::db::Query& t = titulo();
    erp::db::UpdateSQL& atualizacao = m_lista->UpdateSQL1;
    // The update statement and both post handlers belong to the list form and are only borrowed,
    // so they are kept here and handed back by Restaura.
    const QString alteracao = atualizacao.ModifySQL.Text();
    auto antesDeGravar = std::move(t.BeforePost);
    auto depoisDeGravar = std::move(t.AfterPost);
    // The destructor runs on every way out from here: the early return on an empty result, an
    // exception, or the normal end. It captures the saved values by reference, so it has to be
    // declared after them; locals are destroyed in reverse order, and they are still alive when it
    // runs.
    struct Restaura {
        std::function<void()> f;
        ~Restaura() { f(); }
    } restaura{[&] {
        atualizacao.ModifySQL.SetText(alteracao);
        t.BeforePost = std::move(antesDeGravar);
        t.AfterPost = std::move(depoisDeGravar);
        // The rest of this block brings the form in line with the reloaded title: the cost rows
        // are read again and the main fields are locked.
        Q_Custo_Titulo_Pagar.Close();
        Q_Custo_Titulo_Pagar.Open();
        for (QWidget* w : std::initializer_list<QWidget*>{RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie,
                                                          DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit_Indice,
                                                          b_Indice, DBEdit7, DBEdit2, b_Fornecedor})
            w->setEnabled(false);
        const QString origem = t.FieldByName(QStringLiteral("ORIGEM"))->AsString();
        // Only origins M, T and A show the entry-note tab and the issue-date label. For "D", for
        // instance, both are hidden.
        const bool comNota =
            origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A");
        lblEmissao->setVisible(comNota);
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), comNota);
    }};
    // A separate query does the reading, so the list's own dataset and its cached rows are not
    // disturbed by it.
    auto q = std::make_unique<erp::db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(QStringLiteral(
        "SELECT /*PRG #4043*/ T.*, E.CODIGO_ESPECIE,"
        " TORQA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE))"
        " VALOR_LIQUIDO,"
        " TORQA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE))"
        " VALOR_ATUALIZADO"
        "  FROM TORQA_FIN.ESPECIE_TITULO E, TORQA_FIN.TITULO_PAGAR T"
        " WHERE E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "   AND T.sequencial_titulo_pagar = :sequencial_titulo_pagar"));
    q->ParamByName(QStringLiteral("sequencial_titulo_pagar"))
        .SetValue(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    q->Open();
    // When the title no longer exists, the row stays as it was; Restaura still does its work.
    if (q->IsEmpty()) return;
    // The cached row takes the stored values and is accepted by a statement that runs nothing: the
    // title's row is not written again, and nothing else is either.
    atualizacao.ModifySQL.SetText(QStringLiteral("/* recarga do título: nada a gravar */"));
    if (!erp::forms::editando(t)) t.Edit();
    for (int i = 0; i < q->FieldCount(); ++i) {
        // Fields are matched by name, and columns that the title dataset does not have are
        // skipped. Nulls are copied too, so a value cleared in the database is also cleared here.
        erp::db::Field* origem = q->Fields(i);
        if (erp::db::Field* destino = t.FindField(origem->FieldName())) destino->SetValue(origem->Value());
    }
    // These three calls must finish before Restaura puts the real statement back. Post stores the
    // values in the cache, ApplyUpdates uses the empty statement, and CommitUpdates clears the
    // pending mark, so a later save does not send this row again.
    t.Post();
    t.ApplyUpdates();
    t.CommitUpdates();
}

// Undoes the locks of the title just closed. FormShow takes the live state of controls such as
// RG_Origem, DBEdit2 and b_Fornecedor as its starting point, so a lock left here would pass to the
// next title shown.
void TF_Titulo_Pagar_Detalhe::reabilitaAoFechar() {
    lblEmissao->setText(QStringLiteral("Emissão"));
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1,
                                                      DBEdit2,
                                                      b_Fornecedor,
                                                      DBEdit13,
                                                      B_Local,
                                                      DBEdit15,
                                                      B_Especie,
                                                      DBEdit_Contrato,
                                                      b_Contrato,
                                                      DBEdit20,
                                                      b_Empresa,
                                                      DBEdit_Indice,
                                                      b_Indice,
                                                      DBEdit7,
                                                      DBEdit_PercMulta,
                                                      DBEdit_Multa,
                                                      DBEdit_PercMora,
                                                      DBEdit_Mora,
                                                      DBEdit_ValorJuros,
                                                      DBEdit_DescontoDiario,
                                                      DBEdit10,
                                                      b_Banco,
                                                      DBEdit_TituloBanco,
                                                      DBEdit_Despesas,
                                                      DBEdit_TaxaBoleto,
                                                      DBEdit_Documento,
                                                      b_Matricula,
                                                      DBDateEdit2,
                                                      DBDateEdit3,
                                                      DBDateEdit4,
                                                      DBMemo_Observacao,
                                                      DBEdit_Desconto,
                                                      DBCombo_TipoDesconto,
                                                      RG_Origem})
        w->setEnabled(true);
    // FormShow also reads the read-only flags of DBEdit7 and of the origin group as a starting
    // point, so they are cleared along with the enabled states.
    for (DbEdit* e : {DBEdit2, DBEdit7})
        e->SetReadOnly(false);
    RG_Origem->SetReadOnly(false);
}

// The base class decides first, and its refusal stands. Each later refusal sets caNone and returns
// before reabilitaAoFechar, so a form that stays open keeps its locks and its unsaved changes.
void TF_Titulo_Pagar_Detalhe::FormClose(erp::ui::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Action);
    if (Action == erp::ui::TCloseAction::caNone) return;
    if (AtivaOuDesativa == 1 && m_lista && titulo().Active()) {
        try {
            Verifica_Rateio();
        } catch (const erp::core::EAbort&) {
            // The abort is absorbed here and turned into a refused close, so it does not travel
            // further up.
            Action = erp::ui::TCloseAction::caNone;
            return;
        }
    }
    if (AtivaOuDesativa == 1 && m_lista && titulo().Active() &&
        (erp::forms::atualizacoesPendentes(titulo()) || RegistroAlterado(&titulo())) &&
        Q_Custo_Titulo_Pagar.Active()) {
        // The minimum days to the due date hold a title whose changes are still pending.
        erp::db::Query& t = titulo();
        // The minimum comes from the parameters of the title's local company,
        // CODIGO_EMPRESA_LOCAL. With no row or no value it converts to 0, which turns the check
        // off.
        const QVariant minimo =
            BuscaValorCampo(QStringLiteral("TORQA_FIN.PARAMETROS"), QStringLiteral("DIAS_MINIMO_VENCIMENTO"),
                            QStringLiteral("CODIGO_EMPRESA"), QString(),
                            t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value());
        // Dates are compared as day numbers, and floor drops the time of day. Issue 45000.75 and
        // due 45010.25 give 45010 - 45000 = 10 days, where a plain subtraction would give 9.5.
        const double dias = std::floor(t.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsFloat()) -
                            std::floor(t.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsFloat());
        // With a minimum of 15, 10 days are refused and exactly 15 pass.
        if (minimo.toDouble() > 0 && dias < minimo.toDouble() && !t.Modified()) {
            erp::ui::dialogs().MessageDlg(
                QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo.toInt()),
                erp::ui::MsgDlgType::Information, erp::ui::MsgDlgButtons::Ok);
            PageControl1->setCurrentWidget(TabSheet1);
            DBDateEdit2->setFocus();
            Action = erp::ui::TCloseAction::caNone;
            return;
        }
    }
    reabilitaAoFechar();
    // Reached only once the close is accepted. The title dataset belongs to the list and outlives
    // this form, so an edit still open is cancelled and does not stay behind there.
    if (m_lista && erp::forms::editando(titulo())) titulo().Cancel();
}

void TF_Titulo_Pagar_Detalhe::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    TF_DetailGrid2::FormKeyDown(key, shift);
}

// Gives null for a tab without registered content and for the instalments. The object belongs to
// m_abas, so the caller must not delete it.
erp::payables::ConteudoAbaTitulo* TF_Titulo_Pagar_Detalhe::conteudoAba(erp::payables::AbaTitulo aba) const {
    const auto it = m_porAba.find(aba);
    return it == m_porAba.end() ? nullptr : it->second;
}

// ---- payment-modality rows --------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click() {
    // The handler can also be called directly, without a click, so it checks the button's state
    // for itself.
    if (!SpeedButton1->isEnabled() || !m_lista) return;
    erp::db::Query& t = titulo();
    if (erp::forms::editando(t)) {
        // The title is saved before the editor opens, because a modality row refers to it by key.
        // Saving may end the edit, so it is started again for the user to carry on.
        Grava();
        if (!erp::forms::editando(t)) t.Edit();
        if (m_editorModalidade) m_editorModalidade->NovoRegistro(Q_Titulo_Modalidade);
    }
    if (!erp::forms::editando(t)) t.Edit();
    // Reopening shows what the editor stored. The key set by FormShow is still bound, so the query
    // reads the same title.
    Q_Titulo_Modalidade.Close();
    Q_Titulo_Modalidade.Open();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click() {
    if (!SpeedButton2->isEnabled() || !m_lista) return;
    erp::db::Query& t = titulo();
    // Only a title still being inserted has to be saved first; one under change already has its
    // row in the database.
    if (t.State() == erp::db::DataSetState::Insert) {
        Grava();
        if (!erp::forms::editando(t)) t.Edit();
    }
    // The editor works on the current row of the query, so an empty list leaves nothing to change
    // and the editor is not opened.
    if (m_editorModalidade && !Q_Titulo_Modalidade.IsEmpty())
        m_editorModalidade->AlteraRegistro(Q_Titulo_Modalidade);
    Q_Titulo_Modalidade.Close();
    Q_Titulo_Modalidade.Open();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click() {
    if (!SpeedButton3->isEnabled() || !m_lista) return;
    // Deletes the current row without saving the title first, since a listed modality already has
    // its title stored. An empty list is passed over.
    if (m_editorModalidade && !Q_Titulo_Modalidade.IsEmpty())
        m_editorModalidade->ExcluiRegistro(Q_Titulo_Modalidade);
    Q_Titulo_Modalidade.Close();
    Q_Titulo_Modalidade.Open();
}
