/*
 * Builds and drives the editor of a payable title's payment modality: tabs per bank, all editing
 * the same row, so a column is often bound on several pages. The constructor creates the widgets
 * through a small builder that files them by name in m_controles. Showing the form, switching bank
 * tabs or leaving the bank field runs rules through aplicaRegras: a rule changes the screen state
 * m_tela and a copy of the row, the changed columns are written back, aplica puts the state on the
 * widgets, and the requested routines run last. FormShow must set MainTable before the rules can
 * do any work.
 */
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "forms/EditorSupport.h"
#include "forms/FormParts.h"
#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "payment_modalities/bank_register/U_Banco.h"
#include "payment_modalities/favoured_account/ContaFavorecido.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "platform/ui/controls/DbText.h"

using namespace erp::payment_modalities;
using erp::forms::named;

namespace {

// Captions carry accents, so the literals are decoded as UTF-8; plain column and widget names pass
// through unchanged. A null pointer gives a null QString, which the unnamed panels rely on.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// Feeds the lookup combos of the banks whose modality list is in the database:
// modalidade_pagamento is the key that is stored and descricao_modalidade the text that is shown.
// AbreConsultasBanco fills :codigo_banco from the row and opens it.
const char* const kSqlModalidadePagFor =
    "SELECT /*PRG #6018 */ modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao"
    " FROM torqa_fin.v_descricao_modalidade_pagto WHERE codigo_banco = :codigo_banco"
    " ORDER BY descricao_modalidade";
// Opened together with the modality list and for the same bank. This query and the next two have
// no ORDER BY, so their rows come in whatever order the database returns them.
const char* const kSqlFinalidadeDoc =
    "SELECT /*PRG #6018 */ finalidade_doc, descricao_finalidade_doc, codigo_banco"
    " FROM torqa_fin.v_finalidade_doc_pagto WHERE codigo_banco = :codigo_banco";
const char* const kSqlCompTipoServico =
    "SELECT /*PRG #6018 */ comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco"
    " FROM torqa_fin.v_comp_tipo_servico_pagto WHERE codigo_banco = :codigo_banco";
const char* const kSqlFinalidadeTed =
    "SELECT /*PRG #6018 */ finalidade_ted, descricao_finalidade_ted, codigo_banco"
    " FROM torqa_fin.v_finalidade_ted_pagto WHERE codigo_banco = :codigo_banco";
// The title's own company, read by aplicaRegras for bank 341 only and handed to the rules under
// these three lower-case column names.
const char* const kSqlEmpresaLocal =
    "SELECT /*PRG #6018 */ cgc, razao_social, tipo_pessoa FROM torqa_fis.empresa"
    " WHERE codigo_empresa = :codigo_empresa";

// Builds a bank page: rows of labelled fields inside named panels, all bound to the modality rows.
class Construtor {
public:
    // The map is held by reference, so what the builder registers lands directly in the form's
    // m_controles. The builder must not outlive that map; constroi keeps it as a local.
    Construtor(erp::db::DataSource* ds, std::map<QString, QWidget*>& registro)
        : m_ds(ds), m_registro(registro) {}

    // Gives the widget its object name and files it under the same name, which is how the rules,
    // FormShow and controle() find it later. A name used twice leaves only the later widget in the
    // map. A null name files the widget under the empty key, where each unnamed panel replaces the
    // one before.
    template <class T> T* reg(T* w, const char* nome) {
        w->setObjectName(s(nome));
        m_registro[s(nome)] = w;
        return w;
    }
    // Makes a frame that lays out its own children in a row, or in a column when vertical is true.
    // The children added later through the other builder methods need this layout, because they
    // add themselves to the parent's layout without testing for one.
    QFrame* painel(QWidget* pai, const char* nome, bool vertical = false) {
        auto* f = reg(new QFrame(pai), nome);
        // The panel places itself only in a box layout. Inside the grid made by tributos the cast
        // gives null, and the panel waits for the caller to choose its cell.
        if (auto* caixa = qobject_cast<QBoxLayout*>(pai->layout())) caixa->addWidget(f);
        if (vertical)
            new QVBoxLayout(f);
        else
            new QHBoxLayout(f);
        f->layout()->setContentsMargins(2, 1, 2, 1);
        return f;
    }
    // Needs a parent that already has a layout. Without a name the label is not registered, so the
    // rules cannot change its caption or hide it by itself; a caption that a rule must reach needs
    // nome.
    QLabel* rotulo(QWidget* pai, const char* texto, const char* nome = nullptr) {
        auto* l = new QLabel(s(texto), pai);
        if (nome) reg(l, nome);
        pai->layout()->addWidget(l);
        return l;
    }
    // The label goes into the layout before the field, so it stands to its left in a row panel. A
    // largura of 0 sets no limit and lets the field take the free width, while 60 caps it at 60
    // pixels. The column is on the modality row, since the edit uses the builder's default source.
    erp::ui::DbEdit* edit(QWidget* pai, const char* texto, const char* nome, const char* coluna,
                          int largura = 0, const char* nomeRotulo = nullptr) {
        if (texto) rotulo(pai, texto, nomeRotulo);
        auto* e = reg(erp::forms::fieldEdit(pai, nome, m_ds, coluna), nome);
        if (largura) e->setMaximumWidth(largura);
        pai->layout()->addWidget(e);
        return e;
    }
    // The minimum width keeps a place for the text while the column is still empty, so the
    // controls after it do not jump when a description arrives.
    erp::ui::DbText* texto(QWidget* pai, const char* nome, const char* coluna) {
        auto* t = reg(new erp::ui::DbText(pai), nome);
        t->SetDataSource(m_ds);
        t->SetDataField(s(coluna));
        t->setMinimumWidth(160);
        pai->layout()->addWidget(t);
        return t;
    }
    // Each pair is stored value first, caption second, while fieldRadioGroup wants captions before
    // values, so the pairs are split into two lists with matching positions. The pair {"700",
    // "DOC"} shows DOC and stores 700. A given ds replaces the modality row as the source, which
    // one group uses to bind to the title.
    erp::ui::DbRadioGroup* radio(QWidget* pai, const char* nome, const char* titulo, const char* coluna,
                                 std::initializer_list<std::pair<const char*, const char*>> itens,
                                 int colunas = 1, erp::db::DataSource* ds = nullptr) {
        QStringList legendas, valores;
        for (const auto& [v, l] : itens) {
            valores << s(v);
            legendas << s(l);
        }
        auto* g = reg(
            erp::forms::fieldRadioGroup(pai, nome, titulo, ds ? ds : m_ds, coluna, legendas, valores), nome);
        g->SetColumns(colunas);
        pai->layout()->addWidget(g);
        return g;
    }
    QToolButton* busca(QWidget* pai, const char* nome) {
        auto* b = reg(erp::forms::searchButton(pai, nome), nome);
        pai->layout()->addWidget(b);
        return b;
    }
    QLineEdit* livre(QWidget* pai, const char* texto, const char* nome) {
        if (texto) rotulo(pai, texto);
        auto* e = reg(new QLineEdit(pai), nome);
        pai->layout()->addWidget(e);
        return e;
    }
    // PIX keys and QR codes can be long; with the height held at 48 pixels they scroll inside the
    // memo instead of pushing the groups below them down the page.
    erp::ui::DbMemo* memo(QWidget* pai, const char* texto, const char* nome, const char* coluna) {
        if (texto) rotulo(pai, texto);
        auto* m = reg(erp::forms::fieldMemo(pai, nome, m_ds, coluna), nome);
        m->setMaximumHeight(48);
        pai->layout()->addWidget(m);
        return m;
    }
    // The vertical layout is part of the contract: panels stack in it in the order they are
    // created, and fim casts the page's layout to QVBoxLayout without a check.
    QWidget* pagina(QTabWidget* pc, const char* nome, const char* legenda) {
        auto* p = reg(new QWidget(pc), nome);
        new QVBoxLayout(p);
        p->layout()->setContentsMargins(4, 4, 4, 4);
        pc->addTab(p, s(legenda));
        return p;
    }
    // The inner tab widget is registered like other controls, so that aplica can silence its
    // signals and m_tela.ativa can name it when a rule picks a page.
    QTabWidget* abas(QWidget* pai, const char* nome) {
        auto* t = reg(new QTabWidget(pai), nome);
        pai->layout()->addWidget(t);
        return t;
    }
    // The stretch takes the spare height and keeps the panels together at the top. It has to come
    // after the page's last panel, because a panel added later would land below the gap.
    void fim(QWidget* pagina) { static_cast<QVBoxLayout*>(pagina->layout())->addStretch(1); }

    // The default source of the bound fields, the modality rows. It is public because topo binds
    // its combo to it directly.
    erp::db::DataSource* m_ds;
    std::map<QString, QWidget*>& m_registro;
};

// The favoured account's row of a credit sub-tab.
struct NomesConta {
    const char* banco;
    // Null leaves the search button out of the row.
    const char* busca;
    const char* agencia;
    const char* digAgencia;
    const char* conta;
    const char* digConta;
    // The four label names may stay null, and then the labels are not registered. The tabs
    // TabBradescoCNAB240 and TabItau fill them; the others that call conta do not.
    const char* lblAgencia = nullptr;
    const char* lblDigAgencia = nullptr;
    const char* lblConta = nullptr;
    const char* lblDigConta = nullptr;
};

// Builds bank, agency and account on one line. The columns are the same for each caller, so the
// row holds a single favoured account, and a value typed on one bank's page is the one another
// page shows. The names are what differs, because the rules and FormShow address these controls by
// name.
void conta(Construtor& c, QWidget* pagina, const char* painel, const NomesConta& n) {
    auto* p = c.painel(pagina, painel);
    c.edit(p, "Banco", n.banco, "CODIGO_BANCO_FORNECEDOR", 50);
    if (n.busca) c.busca(p, n.busca);
    c.edit(p, "Agência", n.agencia, "CODIGO_AGENCIA_FORNECEDOR", 60, n.lblAgencia);
    c.edit(p, "Dígito", n.digAgencia, "DIGITO_AGENCIA_FORNECEDOR", 30, n.lblDigAgencia);
    c.edit(p, "Conta", n.conta, "CONTA_CORRENTE_FORNECEDOR", 100, n.lblConta);
    c.edit(p, "Dígito", n.digConta, "DIGITO_CONTA_FORNECEDOR", 30, n.lblDigConta);
    static_cast<QHBoxLayout*>(p->layout())->addStretch(1);
}

// The top of a bank page: its payment-code control and the amount, then the favoured panels.
QWidget* topo(Construtor& c, QWidget* aba, const char* combo, const std::vector<ItemModalidade>& lista,
              const char* valor, erp::db::DataSource* listaBanco = nullptr) {
    // The line needs no name, as no rule addresses it as a whole; its combo and amount have names
    // of their own.
    auto* linha = c.painel(aba, nullptr);
    linha->setObjectName(QString());
    c.rotulo(linha, "Forma de Lançamento");
    QWidget* controle;
    // The two kinds of list bind opposite halves of the modality. The database list stores the
    // code and leaves the caption to modalidadeDoBanco; the fixed list stores the caption and
    // leaves the code to modalidadeEscolhida. Without those handlers one of the two columns would
    // keep its former value after a choice.
    if (listaBanco) {
        auto* l = c.reg(
            erp::forms::lookupCombo(linha, combo, listaBanco, "modalidade_pagamento", "descricao_modalidade"),
            combo);
        l->SetDataSource(c.m_ds);
        l->SetDataField(QStringLiteral("MODALIDADE_PAGAMENTO"));
        controle = l;
    } else {
        auto* cb = c.reg(new erp::ui::DbComboBox(linha), combo);
        // Items must stay in the order of listaModalidades, because the handler passes on the
        // item's index and not its text.
        for (const auto& i : lista)
            cb->addItem(i.legenda);
        cb->SetDataSource(c.m_ds);
        cb->SetDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
        controle = cb;
    }
    controle->setMinimumWidth(360);
    linha->layout()->addWidget(controle);
    c.edit(linha, "Valor", valor, "VALOR", 120);
    static_cast<QHBoxLayout*>(linha->layout())->addStretch(1);
    return controle;
}

// The name stands in panel f, with person type and CNPJ/CPF in panel d nested inside it. Hiding f
// therefore hides all three, while hiding d leaves the name in view.
void favorecido(Construtor& c, QWidget* aba, const char* f, const char* d, const char* razao,
                const char* tipo, const char* cnpj) {
    auto* pf = c.painel(aba, f);
    c.edit(pf, "Favorecido", razao, "RAZAO_SOCIAL_FAVORECIDO");
    // Without d the person type and the document number go straight into f and can no longer be
    // hidden apart from the name.
    QFrame* pd = d ? c.painel(pf, d) : pf;
    c.radio(pd, tipo, "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", {{"F", "Física"}, {"J", "Jurídica"}}, 2);
    c.edit(pd, "CNPJ/CPF", cnpj, "CNPJ_CPF_FAVORECIDO", 140);
}

// The tax sub-tab's panels of a bank named by its suffix (`dataExercicio` and `lblExercicio` for Banco
// Real's own names).
void tributos(Construtor& c, QWidget* pagina, const QString& sf, const char* dataExercicio = nullptr,
              const char* lblExercicio = nullptr, bool referencia = false, const char* lblRef = nullptr,
              const char* dbeRef = nullptr) {
    std::vector<QByteArray> guarda; // the names live for this call; the controls copy them
    // A call makes at most 21 names, when the reference panel is built and the default exercise
    // names are used, so the vector does not grow while pointers into its elements are in use.
    guarda.reserve(64);
    // Joins a base name and the bank's suffix: dbeIe with BB becomes dbeIeBB. The returned pointer
    // lives as long as guarda. Names and suffixes must stay plain ASCII, since the text is written
    // as Latin-1 here and read back as UTF-8 by s().
    auto nome = [&](const char* base) {
        guarda.push_back((s(base) + sf).toLatin1());
        return guarda.back().constData();
    };
    // The grid gives the many small panels two columns. It is a widget of its own so that the page
    // keeps the vertical layout that fim needs.
    auto* grade = new QWidget(pagina);
    auto* g = new QGridLayout(grade);
    g->setContentsMargins(0, 0, 0, 0);
    pagina->layout()->addWidget(grade);
    int n = 0;
    // Fills the grid from left to right and top to bottom. The fourth panel has n = 3, so it goes
    // to row 3 / 2 = 1 and column 3 % 2 = 1.
    auto poe = [&](QWidget* w) {
        g->addWidget(w, n / 2, n % 2);
        ++n;
    };
    auto* contrib = c.painel(grade, nome("pnlContribuinte"));
    c.edit(contrib, "Receita", nome("dbeReceitaTributo"), "CODIGO_RECEITA_TRIBUTO", 60);
    c.edit(contrib, "Contribuinte", nome("dbeIdContribuinte"), "ID_CONTRIBUINTE", 140);
    poe(contrib);
    // Built for the suffixes Santander, Real and Unb. The label and edit names get no suffix here,
    // so a caller that passes true must pass both in full. The extra panel moves the ones after it
    // on by one cell.
    if (referencia) {
        auto* ref = c.painel(grade, nome("pnlReferenciaTributo"));
        c.edit(ref, "Nº Referência", dbeRef, "NUMERO_REFERENCIA_TRIBUTO", 140, lblRef);
        poe(ref);
    }
    auto* fgts = c.painel(grade, nome("pnlFGTS"));
    c.edit(fgts, "Identificador FGTS", nome("dbeIdFgts"), "ID_FGTS", 140);
    poe(fgts);
    // A caller's own panel and label names replace the suffixed ones; the edit keeps the suffix in
    // either case. For Real that gives pnlDataExercicio and lblExercicio beside dbeExercicioReal.
    auto* ex = c.painel(grade, dataExercicio ? dataExercicio : nome("pnlDataExercicio"));
    c.edit(ex, "Exercício (MMAAAA)", nome("dbeExercicio"), "EXERCICIO", 90,
           lblExercicio ? lblExercicio : nome("lblExercicio"));
    poe(ex);
    struct P {
        const char* painel;
        const char* rotulo;
        const char* edit;
        const char* coluna;
    } paineis[] = {
        {"pnlParcelaTributo", "Nº Parcela", "dbeParcela", "NUMERO_PARCELA_NOTIFICACAO"},
        {"pnlReceitaTributo", "Receita Bruta Acumulada", "dbeReceitaBruta", "VALOR_RECEITA_BRUTA_ACUMULADA"},
        {"pnlValorOutrasEntidades", "Valor Outras Entidades", "dbeOutrasEntidades", "VALOR_OUTRAS_ENTIDADES"},
        {"pnlIeTributo", "Inscrição Estadual", "dbeIe", "INSCRICAO_ESTADUAL"},
        {"pnlDividaAtivaTributo", "Dívida Ativa", "dbeDividaAtiva", "CODIGO_DIVIDA_ATIVA"}};
    // These five differ only in names and column, so a further tax field of this kind needs just
    // one more line in the table. Their labels are not registered; a rule hides the panel with the
    // label in it.
    for (const auto& p : paineis) {
        auto* w = c.painel(grade, nome(p.painel));
        c.edit(w, p.rotulo, nome(p.edit), p.coluna, 140);
        poe(w);
    }
    auto* servico = c.painel(grade, nome("pnlTipoServicoTributo"));
    // Shares FINALIDADE_DOC with the service or purpose groups of the same bank's other pages, so
    // a choice here replaces the one made there.
    c.radio(servico, nome("rgTipoServicoTributo"), "Tipo de Serviço", "FINALIDADE_DOC",
            {{"14", "Consulta de Tributos a pagar"},
             {"22", "Pagamento de Contas, Tributos e Impostos"},
             {"90", "Pagamento Benefícios"},
             {"98", "Pagamentos Diversos"}},
            2);
    // Spans both columns below the panels. Eight panels fill rows 0 to 3, and nine also use the
    // left cell of row 4; n / 2 + 1 gives row 5 in both cases. The plus one matters for nine,
    // where 9 / 2 = 4 is the half-filled row.
    g->addWidget(servico, n / 2 + 1, 0, 1, 2);
}

} // namespace

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe), m_detalhe(detalhe) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    SetCaption(QStringLiteral("Modalidade de Pagamento"));
    // Prepares the four per-bank lists and ties each to its data source. Their bank parameter gets
    // its value later, in AbreConsultasBanco, when the row's bank is known.
    for (auto [q, ds, sql] :
         {std::tuple{&Q_ModalidadePagFor, &DS_ModalidadePagFor, kSqlModalidadePagFor},
          std::tuple{&Q_FinalidadeDocPagto, &DS_FinalidadeDocPagto, kSqlFinalidadeDoc},
          std::tuple{&Q_CompTipoServicoPagto, &DS_CompTipoServicoPagto, kSqlCompTipoServico},
          std::tuple{&Q_FinalidadeTedPagto, &DS_FinalidadeTedPagto, kSqlFinalidadeTed}})
        erp::forms::setUpQuery(*q, "", s(sql), ds);
    Q_ModalidadePagFor.Name = QStringLiteral("Q_ModalidadePagFor");
    erp::forms::setUpQuery(Q_EmpresaLocal, "Q_EmpresaLocal", s(kSqlEmpresaLocal));
    constroi();
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() = default;

// Gives null for a name that was not registered, for example a title-bound control when the detail
// has no list. Callers test the result or pass it through qobject_cast, which accepts null.
QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::controle(const QString& nome) const {
    auto it = m_controles.find(nome);
    return it == m_controles.end() ? nullptr : it->second;
}

// This is the amount edit of the TabBradesco page whatever bank the row has. The other pages'
// amount edits are bound to the same VALOR column, so the value is common to them even though the
// widget is not.
QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::campoValor() {
    return controle(QStringLiteral("DBEdit1"));
}
// The fixed list of the TabBradesco page, again whatever bank the row has; the other pages have
// combos under their own names.
QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::campoModalidade() {
    return controle(QStringLiteral("DBComboBox1"));
}

// Creates the toolbar buttons, the bank line, the bank tabs and then the signal connections. The
// order of the aba calls is the order of the tabs on screen, but the code finds tabs by name, so
// moving a block changes only what the user sees.
void TF_Titulo_Pagar_Detalhe_Modalidade::constroi() {
    erp::db::DataSource* ds = &m_detalhe->DS_Titulo_Modalidade;
    // Null when the detail has no list behind it. The two controls bound to the title,
    // edtObservacaoPagFor and AdrockRadioGroup4, are then not built, and code that looks them up
    // must accept null.
    erp::db::DataSource* titulo = m_detalhe->lista() ? &m_detalhe->lista()->DS_TituloPagar : nullptr;
    Construtor c(ds, m_controles);
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->setContentsMargins(4, 4, 4, 4);
    ClientLayout()->addWidget(corpo, 1);
    // The bar may have a layout, in which case the buttons are added to it, or place its buttons
    // itself, in which case addBarButton makes them. Both ways register the same names, so the
    // rest of the form does not see the difference.
    if (auto* barra = ToolBar1 ? ToolBar1->layout() : nullptr) {
        B_AtualizaCadForn = c.reg(new QToolButton(ToolBar1), "B_AtualizaCadForn");
        B_AtualizaCadForn->setText(QStringLiteral("&Atualizar Fornecedor"));
        B_AtualizaCadForn->setToolTip(
            QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"));
        B_Leitor = c.reg(new QToolButton(ToolBar1), "B_Leitor");
        B_Leitor->setText(QStringLiteral("&Leitor"));
        B_Leitor->setToolTip(s("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
        barra->addWidget(B_AtualizaCadForn);
        barra->addWidget(B_Leitor);
    } else if (ToolBar1) {
        // The bar places its buttons itself.
        B_AtualizaCadForn =
            c.reg(erp::forms::addBarButton(ToolBar1, QStringLiteral("B_AtualizaCadForn"),
                                           QStringLiteral("&Atualizar Fornecedor"),
                                           QStringLiteral("Atualizar dados de conta corrente no "
                                                          "cadastro do fornecedor"),
                                           QSize(150, 26)),
                  "B_AtualizaCadForn");
        B_Leitor =
            c.reg(erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
                                           s("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)")),
                  "B_Leitor");
    } else {
        // Without a bar the buttons are still created, because FormShow enables and disables both
        // without testing for null.
        B_AtualizaCadForn = c.reg(new QToolButton(corpo), "B_AtualizaCadForn");
        B_Leitor = c.reg(new QToolButton(corpo), "B_Leitor");
    }
    criaLeitor();

    auto* topoBanco = c.painel(corpo, "pnlBancoModalidade");
    DBEdit2 = c.edit(topoBanco, "Banco", "DBEdit2", "CODIGO_BANCO_MODALIDADE", 60);
    SpeedButton6 = c.busca(topoBanco, "SpeedButton6");
    SpeedButton6->setToolTip(QStringLiteral("Pesquisa Banco"));
    DBText2 = c.texto(topoBanco, "DBText2", "BANCO_MODALIDADE");
    SpeedButton7 = c.busca(topoBanco, "SpeedButton7");
    SpeedButton7->setToolTip(QStringLiteral("Cadastrar Bancos"));
    // Named as on the collection pages: as a second "..." it read as another bank search.
    SpeedButton7->setText(QStringLiteral("Cadastrar Bancos"));
    erp::ui::connectHandler(SpeedButton7, &QToolButton::clicked, this,
                            [this] { erp::payment_modalities::AbreCadastroBancos(this); });
    static_cast<QHBoxLayout*>(topoBanco->layout())->addStretch(1);
    erp::forms::searchKey(DBEdit2, SpeedButton6);
    // The rules for the paying bank run when the field is left and not at each key, so a
    // half-typed code, such as 34 on the way to 341, does not switch the page.
    SetOnExit(DBEdit2, [this](QObject*) { DBEdit2Exit(); });

    PageControl1 = c.reg(new QTabWidget(corpo), "PageControl1");
    v->addWidget(PageControl1, 1);
    // Creates a bank's page with the caption that tabsBancos() lists for it. A name missing from
    // that list gives null, and the blocks below use the result without a test, so a new bank must
    // be added to tabsBancos() first.
    auto aba = [&](const char* nome) {
        for (const auto& [n, legenda] : tabsBancos())
            if (n == s(nome)) {
                auto* w = c.reg(new QWidget(PageControl1), nome);
                new QVBoxLayout(w);
                w->layout()->setContentsMargins(4, 4, 4, 4);
                PageControl1->addTab(w, legenda);
                return w;
            }
        return static_cast<QWidget*>(nullptr);
    };
    const NomesConta semNomes{};
    (void)semNomes;
    // Qt sends activated for a choice made by the user, not when code or a change of row moves the
    // combo. Loading a row therefore does not run the modality choice and overwrite columns. The
    // bank number is captured because the handler gets only the item's index.
    auto combo = [&](QWidget* controle, int banco, const QString& leiaute) {
        if (auto* cb = qobject_cast<erp::ui::DbComboBox*>(controle))
            connect(cb, &QComboBox::activated, this, [this, banco, leiaute](int item) {
                (void)leiaute;
                erp::ui::runHandler([&] { modalidadeEscolhida(banco, item); });
            });
    };

    // Banco do Brasil
    {
        QWidget* a = aba("TabBrasil");
        combo(topo(c, a, "dbFormaLancamento", listaModalidades(1), "dbeValorBB"), 1, {});
        favorecido(c, a, "pnlFavorecidoBB", "pnlDadosFavorecidoBB", "dbeRazaoFavorecidoBB", "rgTipoPessoaBB",
                   "dbeCnpjFavorecidoBB");
        auto* pc = c.abas(a, "pgFormaLancBB");
        auto* cr = c.pagina(pc, "TabCreditoCCBB", "Crédito em Conta Corrente");
        conta(
            c, cr, "pnlContaBB",
            {"dbeCodBancoForn", "psqBancoBB1", "dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"});
        auto* cam = c.painel(cr, "pnlCamaraBB");
        // The clearing codes belong to the bank, not to the column: TED is 018 here, 02 on the
        // tabSafra page and 7 on the TabUnibanco page, all in CODIGO_COMPENSACAO. A stored code
        // can be read only together with the row's bank.
        c.radio(cam, "rgCamaraCompensacaoBB", "Câmara", "CODIGO_COMPENSACAO",
                {{"700", "DOC"}, {"018", "TED"}}, 2);
        auto* ts = c.painel(cr, "pnlTipoServPagBB");
        // Three groups of this tab write FINALIDADE_DOC: this one, the one for titles and the one
        // for taxes. A value such as 20 has an item here and none in the other two, while 22 is
        // found in all three.
        c.radio(ts, "rgTipoServicoBB", "Tipo de Serviço", "FINALIDADE_DOC",
                {{"20", "Pagamento Fornecedor"},
                 {"30", "Pagamento Salários"},
                 {"50", "Pagamento Sinistros Segurados"},
                 {"60", "Pagamento Despesas Viajante em Trânsito"},
                 {"70", "Pagamento Autorizado"},
                 {"75", "Pagamento Credenciados"},
                 {"80", "Pagto Representantes/Vendedores Autorizados"},
                 {"90", "Pagamento Benefícios"},
                 {"98", "Pagamento Diversos"},
                 {"22", "Pagamento de Contas, Tributos e Impostos"}},
                3);
        c.fim(cr);
        auto* dup = c.pagina(pc, "TabDupBancariaBB", "Liquidação de Títulos em Carteira de Cobrança");
        auto* cb = c.painel(dup, "pnlCodBarBB");
        constroiBlocoBoleto(cb, 1);
        auto* fg = c.painel(dup, "pnlFgtsBoletoBB");
        c.reg(erp::forms::fieldCheckBox(fg, "ckPagFGTSBB", "Pagamento FGTS", ds, "PAGAMENTO_FGTS"),
              "ckPagFGTSBB");
        // The builder has no method for check boxes, so this one is registered by hand, fetched
        // back by its name and put in the panel's layout. Without this line it would be a child of
        // the panel that no layout positions.
        fg->layout()->addWidget(controle(QStringLiteral("ckPagFGTSBB")));
        c.radio(dup, "rgTipoServicoDupBB", "Tipo de Serviço", "FINALIDADE_DOC",
                {{"14", "Consulta de Tributos a pagar"},
                 {"22", "Pagamento de Contas, Tributos e Impostos"},
                 {"90", "Pagamento Benefícios"},
                 {"98", "Pagamentos Diversos"}},
                2);
        c.fim(dup);
        auto* tr = c.pagina(pc, "TabTributoBB", "Tributo");
        tributos(c, tr, QStringLiteral("BB"));
        c.fim(tr);
    }
    // Santander
    {
        QWidget* a = aba("TabSantander");
        combo(topo(c, a, "dbFormaLancamentoSantander", listaModalidades(33), "dbeValorSantander"), 33, {});
        favorecido(c, a, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander",
                   "dbeRazaoFavorecidoSantander", "rgTipoPessoaSantander", "dbeCnpjFavorecidoSantander");
        auto* pc = c.abas(a, "pgFormaLancSantander");
        auto* cr = c.pagina(pc, "TabCreditoCCSantander", "Crédito em Conta Corrente");
        conta(c, cr, "pnlContaSantander",
              {"dbeCodBancoFornSantander", "psqBancoSantander1", "dbAgFornSantander", "dbDigAgFornSantander",
               "dbCcFornSantander", "dbDigCcFornSantander"});
        auto* tc = c.painel(cr, "pnlTipoContaSantander");
        // TIPO_CONTA holds letters for this bank, CC or PP, while the PIX panel of tabBanrisul
        // stores 01 to 03 in the same column.
        c.radio(tc, "rgTipoContaSantander", "Tipo de Conta", "TIPO_CONTA",
                {{"CC", "1 - Conta Corrente"}, {"PP", "2 - Poupança"}}, 2);
        // Vertical, because the service-type panel is created inside it, under the chamber group.
        // A rule that hides this panel hides both groups; to hide only the service type it must
        // name the inner panel.
        auto* cam = c.painel(cr, "pnlCamaraCompensacaoSantander", true);
        c.radio(cam, "rgCamaraCompensacaoSantander", "Câmara", "CODIGO_COMPENSACAO",
                {{"018", "TED CIP"}, {"810", "TED STR"}, {"700", "DOC"}, {"888", "TED CIP ou STR"}}, 4);
        auto* ts = c.painel(cam, "pnlTipoServicoSantander");
        c.radio(ts, "rgTipoServicoSantander", "Tipo de Serviço", "FINALIDADE_DOC",
                {{"03", "Bloqueto Eletrônico"},
                 {"10", "Pagamento Dividendos"},
                 {"14", "Consulta de Tributos a Pagar"},
                 {"20", "Pagamento Fornecedor"},
                 {"22", "Pagamento de Contas, Tributos e Impostos"},
                 {"29", "Alegação do Sacado"},
                 {"50", "Pagamento Sinistros Segurados"},
                 {"60", "Pagamento Despesas Viajante em Trânsito"},
                 {"70", "Pagamento Autorizado"},
                 {"75", "Pagamento Credenciados"},
                 {"80", "Pagamento Representantes/Vendedores "},
                 {"90", "Pagamento Benefícios"},
                 {"98", "Pagamentos Diversos"}},
                4);
        c.fim(cr);
        auto* dup = c.pagina(pc, "TabDupBancariaSantander", "Liquidação de Títulos");
        auto* cb = c.painel(dup, "pnlCodBarSantander");
        constroiBlocoBoleto(cb, 33);
        c.fim(dup);
        auto* tr = c.pagina(pc, "TabTributoSantander", "Tributo");
        // The nulls keep the suffixed exercise names, and the true adds the reference panel, whose
        // label and edit names are given whole.
        tributos(c, tr, QStringLiteral("Santander"), nullptr, nullptr, true, "lblReferenciaTributoSantander",
                 "dbeReferenciaTributoSantander");
        c.fim(tr);
        auto* ip = c.pagina(pc, "TabIpvaSantander", "Ipva");
        auto* pi = c.painel(ip, "pnlIpvaSantander");
        c.edit(pi, "Renavam", "dbeRenavamSantander", "RENAVAM", 120);
        c.edit(pi, "Placa", "dbePlacaSantander", "PLACA", 80);
        c.edit(pi, "UF", "dbeUfSantander", "UNIDADE_FEDERATIVA", 40);
        c.fim(ip);
        auto* ct = c.pagina(pc, "TabContasTributosComCodigoBarrasSantander",
                            "Contas e Tributos com Código de Barras");
        constroiContasTributos(ct, 33);
        // A child of the bank's page and not of a sub-tab, so the remark stays in view under
        // whichever sub-tab is open.
        auto* obs = c.painel(a, "pnlObservacao");
        c.rotulo(obs, "Observação PagFor");
        // The remark is a column of the title, not of the modality row, so it is bound to the
        // title's source and shown read-only. When there is no title list the label stays and the
        // edit is missing.
        if (titulo) {
            auto* e = c.reg(erp::forms::fieldEdit(obs, "edtObservacaoPagFor", titulo, "OBSERVACAO_PAGFOR"),
                            "edtObservacaoPagFor");
            e->SetReadOnly(true);
            obs->layout()->addWidget(e);
        }
    }
    // Banrisul, Safra, Sofisa and Sicoob: their lists come from the database.
    auto bancoLista = [&](const char* nomeAba, int banco, const char* comboNome, const char* valor,
                          const char* fav, const char* pc,
                          std::vector<std::pair<const char*, const char*>> subs) {
        QWidget* a = aba(nomeAba);
        auto* l =
            qobject_cast<erp::ui::DbLookupCombo*>(topo(c, a, comboNome, {}, valor, &DS_ModalidadePagFor));
        // The handler ignores the item's index: the combo is bound to the code, and
        // modalidadeDoBanco takes the bank from the row and the caption from the combo.
        connect(l, &QComboBox::activated, this,
                [this](int) { erp::ui::runHandler([this] { modalidadeDoBanco(); }); });
        (void)banco;
        // This bank's favoured controls have names that follow no pattern, so they are written out
        // and fav is not used for it.
        if (banco == 756) {
            auto* pn = c.painel(a, "PnlFavorecidoSicoob");
            c.edit(pn, "Favorecido", "DBEditRazaoFavorecidoSicoob", "RAZAO_SOCIAL_FAVORECIDO");
            auto* pd = c.painel(pn, "PnlFavorecidoCPF_CNPJSicoob");
            c.radio(pd, "rgTipoPessoaSicoob", "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO",
                    {{"F", "Física"}, {"J", "Jurídica"}}, 2);
            c.edit(pd, "CNPJ/CPF", "DBEditCnpjSicoob", "CNPJ_CPF_FAVORECIDO", 140);
        } else {
            auto* pf = c.painel(a, fav);
            // The names are formed from the panel's: PnlSafraFavorecido gives
            // PnlSafraFavorecidoRazao, PnlSafraFavorecidoTipoPessoa and PnlSafraFavorecidoCnpj.
            // Renaming the panel renames its three fields too.
            const QByteArray razao = QByteArray(fav) + "Razao", tipo = QByteArray(fav) + "TipoPessoa",
                             cnpj = QByteArray(fav) + "Cnpj";
            c.edit(pf, "Favorecido", razao.constData(), "RAZAO_SOCIAL_FAVORECIDO");
            c.radio(pf, tipo.constData(), "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO",
                    {{"F", "Física"}, {"J", "Jurídica"}}, 2);
            c.edit(pf, "CNPJ/CPF", cnpj.constData(), "CNPJ_CPF_FAVORECIDO", 140);
        }
        auto* t = c.abas(a, pc);
        // The pages come back in the order of subs, and the callers reach them by position.
        // Inserting a sub-tab in the middle of a list means renumbering the p[...] uses after it.
        std::vector<QWidget*> paginas;
        for (const auto& [n, legenda] : subs)
            paginas.push_back(c.pagina(t, n, legenda));
        return paginas;
    };
    {
        // p[0] is the credit page, p[1] titles, p[2] bar codes and p[3] taxes. PIX has no page of
        // its own here; its panel sits on the credit page next to the chamber group that offers
        // it.
        auto p = bancoLista(
            "tabBanrisul", 41, "cmbBanrisulModalidade", "edtBanrisulValor", "PnlBanrisulFavorecido",
            "pgcBanrisulTipoDocumentos",
            {{"tabBanrisulContaCorrente", "Crédito em Conta Corrente"},
             {"tabBanrisulTT", "Liquidação de Títulos em Carteira de Cobrança"},
             {"tabBanrisulContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras"},
             {"tabBanrisulTributo", "Tributo"}});
        conta(c, p[0], "pnlBanrisulConta",
              {"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
               "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
               "edtBanrisulDigitoContaCorrenteFornecedor"});
        auto* cam = c.painel(p[0], "pnlBanrisulCamara");
        // Grava gives recusaGravacao this group's item index and not its stored value: PIX is item
        // 2 although the column holds 009. Changing the order of the items changes what that check
        // receives.
        c.radio(cam, "rgpBanrisulCamaraCompensacao", "Câmara de Compensação", "CODIGO_COMPENSACAO",
                {{"700", "DOC"}, {"018", "TED"}, {"009", "PIX"}}, 3);
        auto* pix = c.painel(p[0], "pnlBanrisulPix");
        // This group also reaches recusaGravacao by index, so 01 is item 0 and 05 is item 4. The
        // fifth choice, bank data, is not offered by the key groups of the other PIX pages.
        c.radio(pix, "ckb_Banrisul_tipo_chave_pix", "Tipo PIX", "TIPO_CHAVE",
                {{"01", "Telefone"},
                 {"02", "E-mail"},
                 {"03", "CPF/CNPJ"},
                 {"04", "Chave Aleatória"},
                 {"05", "Dados Bancários"}},
                3);
        c.edit(pix, "Chave PIX", "edt_Banrisul_chave_pix", "CHAVE_PIX");
        c.radio(pix, "ckb_Banrisul_tipo_conta_pix", "Tipo de Conta", "TIPO_CONTA",
                {{"01", "Conta Corrente"}, {"02", "Conta Pagamento"}, {"03", "Conta Poupança"}}, 1);
        c.fim(p[0]);
        auto* tt = c.painel(p[1], "pnlBanrisulTT");
        constroiBlocoBoleto(tt, 41);
        c.fim(p[1]);
        constroiContasTributos(p[2], 41);
        auto* tr = c.painel(p[3], "pnlBanrisulTributo");
        c.edit(tr, "Nº Referência (Tributo)", "edtBanrisulTributoNumeroReferencia",
               "NUMERO_REFERENCIA_TRIBUTO", 120, "lblBanrisulTributoNumeroReferencia");
        c.edit(tr, "Código Pagamento", "edtBanrisulTributoCodPagamento", "CODIGO_PARAMETRO_PAG_INSS", 60,
               "lblBanrisulTributoCodPagamento");
        c.busca(tr, "btnBanrisulTributoCodPagamento");
        c.texto(tr, "ettBanrisulTributoCodPagamento", "DESCRICAO_PARAMETRO_PAG_INSS");
        auto* ex = c.painel(p[3], "pnlBanrisulExercicio");
        c.edit(ex, "Exercício (MMAAAA)", "edtExercicioBanrisul", "EXERCICIO", 90, "LblExercicioBanrisul");
        c.fim(p[3]);
    }
    {
        // This list has two pages only, so p[2] does not exist here.
        auto p = bancoLista("tabSafra", 422, "cmbSafraModalidade", "edtSafraValor", "PnlSafraFavorecido",
                            "pgcSafraTipoDocumentos",
                            {{"tabSafraContaCorrente", "Crédito em Conta Corrente"},
                             {"tabSafraTitulo", "Liquidação de Títulos em Carteira de Cobrança"}});
        conta(c, p[0], "pnlSafraConta",
              {"edtSafraBancoFornecedor", "btnSafraBancoFornecedor", "edtSafraAgenciaFornecedor",
               "edtSafraDigitoAgenciaFornecedor", "edtSafraContaCorrenteFornecedor",
               "edtSafraDigitoContaCorrenteFornecedor"});
        auto* cam = c.painel(p[0], "pnlSafraCamaraCompensacao");
        c.radio(cam, "rgpSafraCamaraCompensacao", "Câmara", "CODIGO_COMPENSACAO",
                {{"01", "DOC"}, {"02", "TED"}, {"03", "CC"}}, 3);
        auto* gr = c.painel(p[0], "pnlSafraGrupos");
        // Named so that the credit page and the titles page offer the same items. An
        // initializer_list variable keeps its array alive until the end of its block, so both
        // calls may read it.
        const std::initializer_list<std::pair<const char*, const char*>> ocorrencias{
            {"01", "Inclusão"},    {"02", "Alteração"}, {"03", "Exclusão"},
            {"04", "Autorização"}, {"05", "Bloqueio"},  {"06", "Desbloqueio"}};
        // TIPO_DOCUMENTO stores letters for this bank, such as DUP for a duplicata, where the
        // TabBradesco page stores 04 for it in the same column.
        const std::initializer_list<std::pair<const char*, const char*>> documentos{
            {"DUP", "Duplicata"}, {"NF", "Nota Fiscal"}, {"REC", "Recibo"},         {"NFF", "NFF"},
            {"BLQ", "Bloqueto"},  {"OUT", "Outros"},     {"NP", "Nota Promissória"}};
        c.radio(gr, "rgSafraCodigoOcorrencia", "Ocorrência", "INDICATIVO_FORMA_PAGAMENTO", ocorrencias, 3);
        c.radio(gr, "rgSafraTipoDocumento", "Tipo Documento", "TIPO_DOCUMENTO", documentos, 4);
        c.fim(p[0]);
        auto* tt = c.painel(p[1], "pnlSafraTT");
        constroiBlocoBoleto(tt, 422);
        auto* gt = c.painel(p[1], "pnlSafraGruposTT");
        // Bound to the same two columns as the groups of the credit page: both pages show one
        // stored choice, not one each.
        c.radio(gt, "rgSafraCodigoOcorrenciaTT", "Ocorrência", "INDICATIVO_FORMA_PAGAMENTO", ocorrencias, 3);
        c.radio(gt, "rgSafraTipoDocumentoTT", "Tipo Documento", "TIPO_DOCUMENTO", documentos, 4);
        c.fim(p[1]);
    }
    // Builds the tax page shared by the tabs tabSofisa and TbSSicoob. The names in n are taken by
    // position: reference label, reference edit, code label, code edit, search button,
    // description. All six must be given, as the indices are not checked.
    auto tributoLista = [&](QWidget* pg, const char* pnl, std::initializer_list<const char*> n,
                            const char* lblEx, const char* edtEx) {
        // Copied because an initializer_list cannot be indexed.
        auto ns = std::vector<const char*>(n);
        auto* tr = c.painel(pg, pnl);
        c.edit(tr, "Nº Referência (Tributo)", ns[1], "NUMERO_REFERENCIA_TRIBUTO", 120, ns[0]);
        c.edit(tr, "Código Pagamento", ns[3], "CODIGO_PARAMETRO_PAG_INSS", 60, ns[2]);
        c.busca(tr, ns[4]);
        c.texto(tr, ns[5], "DESCRICAO_PARAMETRO_PAG_INSS");
        // The panel has no name, so a rule that wants to hide the exercise must address its label
        // and its edit.
        auto* ex = c.painel(pg, nullptr);
        ex->setObjectName(QString());
        c.edit(ex, "Exercício (MMAAAA)", edtEx, "EXERCICIO", 90, lblEx);
        c.fim(pg);
    };
    {
        auto p =
            bancoLista("tabSofisa", 637, "cmbSofisaModalidade", "edtSofisaValor", "pnlSofisaFavorecido",
                       "pgcSofisaTipoDocumentos",
                       {{"tabSofisaContaCorrente", "Crédito em Conta Corrente"},
                        {"tabSofisaTT", "Liquidação de Títulos em Carteira de Cobrança"},
                        {"tabSofisaContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras"},
                        {"tabSofisaTributo", "Tributo"},
                        {"tabSofisaPIX", "PIX"}});
        // Written out instead of calling conta, because this bank's page has neither the two digit
        // fields nor a search button.
        auto* cr = c.painel(p[0], "pnlSofisaConta");
        c.edit(cr, "Banco", "edtSofisaBancoFornecedor", "CODIGO_BANCO_FORNECEDOR", 50);
        c.edit(cr, "Agência", "edtSofisaAgenciaFornecedor", "CODIGO_AGENCIA_FORNECEDOR", 60);
        c.edit(cr, "Conta", "edtSofisaContaCorrenteFornecedor", "CONTA_CORRENTE_FORNECEDOR", 100);
        c.radio(p[0], "rgpSofisaCamaraCompensacao", "Câmara", "CODIGO_COMPENSACAO",
                {{"700", "DOC"}, {"018", "TED"}}, 2);
        c.fim(p[0]);
        auto* tt = c.painel(p[1], "pnlSofisaTT");
        constroiBlocoBoleto(tt, 637);
        c.fim(p[1]);
        constroiContasTributos(p[2], 637);
        tributoLista(p[3], "pnlSofisaTributo",
                     {"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
                      "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento",
                      "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento"},
                     "LblExercicioSofisa", "edtExercicioSofisa");
        // PIX has its own sub-tab here. Key type and key share the panel; the QR code and the
        // purpose lie on the page itself, so hiding the panel leaves them in view.
        auto* px = c.painel(p[4], "pnlSofisaPix");
        c.radio(px, "ckb_Sofisa_tipo_chave_pix", "Tipo Chave", "TIPO_CHAVE",
                {{"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}}, 2);
        c.edit(px, "Chave", "edt_Sofisa_chave_pix", "CHAVE_PIX");
        c.memo(p[4], "QR Code", "edt_sofisa_pix_qrcode", "PIX_QRCODE");
        c.radio(p[4], "ckb_sofisa_tipo_do_pagamento", "Finalidade", "FINALIDADE_DOC",
                {{"01", " Crédito em Conta"}, {"07", "Pagamento a Fornecedores"}, {"13", "Outros"}}, 3);
        c.fim(p[4]);
    }
    {
        auto p = bancoLista(
            "TbSSicoob", 756, "DBLkC_ModalidadeSicoob", "DBEditValorSicoob", "PnlSicoobTopo", "PgCSicoob",
            {{"TbSCreditoCCSicoob", "Crédito em Conta Corrente"},
             {"TbSDupBancariaSicoob", "Liquidação de Títulos em Carteira de Cobrança"},
             {"TbSContasTributosComCodigoBarrasSicoob", "Contas e Tributos com Código de Barras"},
             {"TbSTributoSicoob", "Tributo "}});
        // Like conta but without the two digit fields. SpeedButton29 is among the buttons FormShow
        // disables when the title names its own favoured.
        auto* cr = c.painel(p[0], "pnlSicoobConta");
        c.edit(cr, "Banco", "DBEdit156", "CODIGO_BANCO_FORNECEDOR", 50);
        c.busca(cr, "SpeedButton29");
        c.edit(cr, "Agência", "DBEditAgenciaSicoob", "CODIGO_AGENCIA_FORNECEDOR", 60);
        c.edit(cr, "Conta", "DBEditContaSicoob", "CONTA_CORRENTE_FORNECEDOR", 100);
        c.radio(p[0], "cxDBRadioGroup28", "Câmara", "CODIGO_COMPENSACAO", {{"700", "DOC"}, {"018", "TED"}},
                2);
        c.fim(p[0]);
        auto* tt = c.painel(p[1], "pnlSicoobTT");
        constroiBlocoBoleto(tt, 756);
        c.fim(p[1]);
        constroiContasTributos(p[2], 756);
        tributoLista(p[3], "pnlSicoobTributo",
                     {"Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob",
                      "SpBCodigoPagamentoSicoob", "DBText25"},
                     "LblExercicioSicoob", "DBEditExercicioSicoob");
    }
    // Bradesco, PAGFOR layout
    {
        QWidget* a = aba("TabBradesco");
        // Bank 237 has two tabs, one per layout, each with its own fixed list. The combo must be
        // filled from the list of its own layout, because modalidadeEscolhida checks the chosen
        // index against the list for v_leiaute_pagfor.
        combo(topo(c, a, "DBComboBox1", listaModalidades(237, QStringLiteral("PAGFOR")), "DBEdit1"), 237,
              QStringLiteral("PAGFOR"));
        auto* pf = c.painel(a, "pnlFavorecidoPagfor");
        c.edit(pf, "Favorecido", "DBEditRazaoPagfor", "RAZAO_SOCIAL_FAVORECIDO");
        c.radio(pf, "rgTipoPessoaPagfor", "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO",
                {{"F", "Física"}, {"J", "Jurídica"}}, 2);
        c.edit(pf, "CNPJ/CPF", "DBEditCnpjPagfor", "CNPJ_CPF_FAVORECIDO", 140);
        auto* pc = c.abas(a, "PageControl2");
        auto* cc = c.pagina(pc, "TabSheet_cc", "Crédito em Conta Corrente");
        // DBEdit19 is also what FormShow looks at to decide whether to fetch the favoured bank's
        // name.
        conta(c, cc, "pnlContaPagfor",
              {"DBEdit19", "SpeedButton2", "DBEditAgPagfor", "DBEditDigAgPagfor", "DBEditCcPagfor",
               "DBEditDigCcPagfor"});
        auto* doc = c.painel(cc, "pnlDocumentoPagfor");
        c.rotulo(doc, "Tipo Documento", "Label45");
        c.radio(doc, "AdrockRadioGroup5", "", "TIPO_DOCUMENTO",
                {{"01", "01- Nota Fiscal / Fatura"},
                 {"02", "02 - Fatura"},
                 {"03", "03 - Nota Fiscal"},
                 {"04", "04 - Duplicata"},
                 {"05", "05 - Outros"}},
                3);
        auto* hora = c.painel(cc, "pnlHoraPagfor");
        c.edit(hora, "Hora Consulta Saldo", "AdrockDBDateTimeEdit1", "HORA_CONSULTA_SALDO", 80, "Label3");
        c.fim(cc);
        auto* dc = c.pagina(pc, "TabSheet_doc", "DOC - Documento de Ordem de Crédito");
        // Repeats the account of the credit page under other names. Both sets are bound to the
        // same columns, so they show one account.
        conta(c, dc, "pnlContaDocPagfor",
              {"DBEdit26", "SpeedButton3", "DBEditAgDoc", "DBEditDigAgDoc", "DBEditCcDoc", "DBEditDigCcDoc"});
        auto* gd = c.painel(dc, "pnlGruposDoc");
        // CAMPO_LIVRE holds C or D here, while the TabDDA page edits the same column as free text.
        // What is typed there replaces this choice, and the reverse.
        c.radio(gd, "AdrockRadioGroup2", "Tipo DOC/TED", "CAMPO_LIVRE",
                {{"C", "C (Outra Titularidade)"}, {"D", "D (Mesma Titularidade)"}}, 1);
        // The codes are written without a leading zero in this layout, where the CNAB 240 page
        // stores 01 for the same credit in account. The two are different strings, so a value
        // stored under one layout does not select the matching item under the other.
        c.radio(gd, "AdrockRadioGroup3", "Finalidade", "FINALIDADE_DOC",
                {{"1", "Crédito em Conta Corrente"},
                 {"2", "Pagamento de Aluguel/Condomínios"},
                 {"3", "Pagamento de Duplicatas/Títulos"},
                 {"4", "Pagamento de Dividendos"},
                 {"5", "Pagamento de Mensalidades Escolares"},
                 {"6", "Pagamento de Salários"},
                 {"7", "Pagamento de Fornec/Honor."},
                 {"8", "Operações de Câmbio/Fundos/Bolsa Valores"},
                 {"9", "Repasse Arrec./Pagto Tributos"},
                 {"10", "Transferência Internac. em Reais"},
                 {"11", "DOC/TED para Poupança"},
                 {"12", "DOC/TED para Depósito Judicial"},
                 {"13", "Pensão Alimentícia"},
                 {"14", "Restituição de Imposto de Renda"},
                 {"99", "Outros"}},
                3);
        // Passes titulo as the source, so this group reads and writes the title's FINALIDADE_DOC,
        // while AdrockRadioGroup3 beside it works on the modality row's column of the same name.
        if (titulo)
            c.radio(gd, "AdrockRadioGroup4", "Finalidade do Título", "FINALIDADE_DOC",
                    {{"1", "Crédito em Conta Corrente"}, {"12", "DOC para Depósito Judicial"}}, 1, titulo);
        auto* hd = c.painel(dc, "pnlHoraDoc");
        c.edit(hd, "Hora Consulta Saldo", "AdrockDBDateTimeEdit4", "HORA_CONSULTA_SALDO", 80, "Label2");
        c.fim(dc);
        auto* te = c.pagina(pc, "TabSheet_terceiro", "Título de Terceiro");
        auto* pt = c.painel(te, "pnlTerceiro");
        constroiBlocoBoleto(pt, 237);
        c.fim(te);
        auto* ch = c.pagina(pc, "TabSheet_ChequeOp", "Cheque OP");
        auto* pch = c.painel(ch, "pnlChequeOp");
        c.edit(pch, "Instrução", "Edit1", "INSTRUCAO");
        c.fim(ch);
        auto* dda = c.pagina(pc, "TabDDA", "Rastreamento de Títulos (DDA)");
        auto* p14 = c.painel(dda, "Panel14");
        c.edit(p14, "Moeda", "DBEditMoedaDDA", "MOEDA", 40);
        c.edit(p14, "Campo Livre", "DBEditCampoLivreDDA", "CAMPO_LIVRE", 200);
        c.edit(p14, "Dígito", "DBEditDigitoDDA", "DIGITO_CODIGO_BARRA", 30);
        c.edit(p14, "Reconhecimento", "DBEditReconhecimentoDDA", "RECONHECIMENTO_DIVIDA", 40);
        c.edit(p14, "Motivo", "DBEditMotivoDDA", "CODIGO_MOTIVO_ALEGACAO", 40);
        c.fim(dda);
    }
    // Bradesco, CNAB 240
    {
        QWidget* a = aba("TabBradescoCNAB240");
        combo(topo(c, a, "DBCBFormaLancamentoBradesco", listaModalidades(237, QStringLiteral("CNAB 240")),
                   "dbeValorBradesco"),
              237, QStringLiteral("CNAB 240"));
        favorecido(c, a, "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco", "dbeRazaoFavorecidoBradesco",
                   "rgTipoPessoaBradesco", "dbeCnpjFavorecidoBradesco");
        auto* pc = c.abas(a, "pgFormaLancBradesco");
        auto* cr = c.pagina(pc, "TabCreditoCCBradesco", "Crédito em Conta Corrente");
        conta(c, cr, "pnlContaBradesco",
              {"dbeCodBancoFornBradesco", "psqBancoBradesco", "dbAgFornBradesco", "dbDigAgFornBradesco",
               "dbCcFornBradesco", "dbDigCcFornBradesco", "lblAgFornBradesco", "lblDigAgFornBradesco",
               "lblContaFornBradesco", "lblDigContaFornBradesco"});
        c.radio(cr, "rgTipoServicoBradesco", "Finalidade", "FINALIDADE_DOC",
                {{"01", " Crédito em Conta"},
                 {"02", "Pagamento de Aluguel/Condomínio"},
                 {"03", "Pagamento de Duplicata/Títulos"},
                 {"04", "Pagamento de Dividendos"},
                 {"05", "Pagamento de Mensalidade Escolar"},
                 {"06", "Pagamento de Salários"},
                 {"07", "Pagamento a Fornecedores"},
                 {"08", "Operações de Câmbios/Fundos/Bolsa de Valores"},
                 {"09", "Repasse de Arrecadação/Pagamento de Tributos"},
                 {"10", "Transferência Internacional em Real"},
                 {"11", "DOC para Poupança"},
                 {"12", "DOC para Depósito Judicial"},
                 {"13", "Outros"},
                 {"16", "Pagamento de bolsa auxílio"},
                 {"17", "Remuneração à cooperado"},
                 {"18", "Pagamento de honorários"},
                 {"19", "Pagamento de prebenda (Remuneração a padres e sacerdotes)"}},
                3);
        c.fim(cr);
        auto* dup = c.pagina(pc, "TabDupBancariaBradesco", "Liquidação de Títulos");
        auto* cb = c.painel(dup, "pnlCodBarBradesco");
        // The TabBradesco page builds a block for 237 as well, so the bank number cannot tell the
        // two apart; the third argument does.
        constroiBlocoBoleto(cb, 237, true);
        c.radio(dup, "rgTipoServicoDupBradesco", "Finalidade", "FINALIDADE_DOC",
                {{"20", "Pagamento Fornecedores"}, {"98", "Pagamentos Diversos"}, {"22", "Tributos"}}, 3);
        c.fim(dup);
        auto* tr = c.pagina(pc, "TabTributoBradesco", "Tributo");
        tributos(c, tr, QStringLiteral("Bradesco"));
        // Fee, payment code and reference number each have a panel inside a common one, so the
        // rules can show them one by one or hide all three together.
        auto* extra = c.painel(tr, "pnlExtrasBradesco");
        auto* hon = c.painel(extra, "pnlHonorarioBradesco");
        c.edit(hon, "Honorários", "dbeHonorarioBradesco", "VALOR_HONORARIO", 100);
        auto* cp = c.painel(extra, "pnlCodigoPagamentoBradesco");
        c.edit(cp, "Código Pagamento", "dbtCodigoPagamentoBradesco", "CODIGO_PARAMETRO_PAG_INSS", 60);
        c.busca(cp, "psqCodigoPagamentoBradesco");
        c.texto(cp, "dbtDescricaoPagamentoBradesco", "DESCRICAO_PARAMETRO_PAG_INSS");
        auto* nr = c.painel(extra, "pnlNumReferenciaBradesco");
        c.edit(nr, "Nº Referência", "dbeNumRefBradesco", "NUMERO_REFERENCIA_TRIBUTO", 120);
        c.fim(tr);
        auto* ip = c.pagina(pc, "TabIpvaBradeco", "Ipva");
        auto* pi = c.painel(ip, "pnlIpvaBradesco");
        c.edit(pi, "Renavam", "dbeRenavamBradesco", "RENAVAM", 120);
        c.edit(pi, "Placa", "dbePlacaBradesco", "PLACA", 80);
        c.fim(ip);
        auto* ct = c.pagina(pc, "TabContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras");
        constroiContasTributos(ct, 237);
        auto* px = c.pagina(pc, "TabPix", "Pix");
        auto* ppx = c.painel(px, "pnlPixBradesco");
        c.radio(ppx, "cxDBRG_tipo_chave_pix", "Tipo Chave", "TIPO_CHAVE",
                {{"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}}, 2);
        // The key is a memo here and on the tbPIX page, whereas the tabs tabBanrisul and tabSofisa
        // use a one-line edit for CHAVE_PIX.
        c.memo(ppx, "Chave", "DBM_chave_pix", "CHAVE_PIX");
        c.memo(px, "QR Code", "DBM_pix_qrcode", "PIX_QRCODE");
        c.radio(px, "cxDBRG_tipo_do_pagamento", "Finalidade", "FINALIDADE_DOC",
                {{"01", " Crédito em Conta"}, {"07", "Pagamento a Fornecedores"}, {"13", "Outros"}}, 3);
        c.fim(px);
    }
    // Itaú
    {
        QWidget* a = aba("TabItau");
        combo(topo(c, a, "dbFormaLancamentoItau", listaModalidades(341), "dbeValorItau"), 341, {});
        favorecido(c, a, "pnlFavorecidoItau", "pnlDadosFavorecidoItau", "dbeRazaoFavorecidoItau",
                   "rgTipoPessoaItau", "dbeCnpjFavorecidoItau");
        // FormShow hides this panel in the screen state before the rules run, so it appears only
        // if a rule then shows it.
        auto* pag = c.painel(a, "pnlPagadorItau");
        c.edit(pag, "Pagador", "dbeRazaoPagadorItau", "RAZAO_SOCIAL_PAGADOR");
        c.edit(pag, "CNPJ/CPF", "dbeCnpjPagadorItau", "CNPJ_CPF_PAGADOR", 140);
        c.edit(pag, "Sacador", "dbeRazaoSacadorItau", "RAZAO_SOCIAL_SACADOR");
        auto* pc = c.abas(a, "pgFormaLancItau");
        auto* cr = c.pagina(pc, "TabCreditoCCItau", "Crédito em Conta Corrente");
        conta(c, cr, "pnlContaItau",
              {"dbeCodBancoFornItau", "psqBancoItau1", "dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau",
               "dbDigCcFornItau", "lblAgFornItau", "lblDigAgFornItau", "lblContaFornItau",
               "lblDigContaFornItau"});
        // Shared by the credit page and the PIX page, whose groups are both bound to
        // FINALIDADE_DOC. The titles page has a shorter list of its own, with 20, 22 and 98 in
        // common.
        const std::initializer_list<std::pair<const char*, const char*>> finalidades{
            {"10", "Dividendos"},
            {"15", "Debêntures "},
            {"20", "Fornecedores"},
            {"22", "Tributos"},
            {"30", "Salários"},
            {"40", "Fundos De Investimentos"},
            {"50", "Sinistros De Seguros"},
            {"60", "Despesas Viajante Em Trânsito"},
            {"80", "Representantes Autorizados"},
            {"90", "Benefícios"},
            {"98", "Diversos"}};
        c.radio(cr, "rgTipoServicoItau", "Finalidade", "FINALIDADE_DOC", finalidades, 4);
        c.fim(cr);
        auto* dup = c.pagina(pc, "TabDupBancariaItau", "Liquidação de Títulos");
        auto* cb = c.painel(dup, "pnlCodBarItau");
        constroiBlocoBoleto(cb, 341);
        c.radio(dup, "rgTipoServicoDupItau", "Finalidade", "FINALIDADE_DOC",
                {{"20", "Pagamento Fornecedores"}, {"98", "Pagamentos Diversos"}, {"22", "Tributos"}}, 3);
        c.fim(dup);
        auto* tr = c.pagina(pc, "TabTributoItau", "Tributo");
        tributos(c, tr, QStringLiteral("Itau"));
        auto* extra = c.painel(tr, "pnlExtrasItau");
        for (auto [pn, rot, ed, col] :
             {std::tuple{"pnlHonorarioItau", "Honorários", "dbeHonorarioItau", "VALOR_HONORARIO"},
              std::tuple{"pnlCodigoPagamento", "Código Pagamento", "dbtCodigoPagamentoItau",
                         "CODIGO_PARAMETRO_PAG_INSS"},
              std::tuple{"pnlNumReferenciaItau", "Nº Referência", "dbeNumRefItau",
                         "NUMERO_REFERENCIA_TRIBUTO"}}) {
            auto* p = c.painel(extra, pn);
            c.edit(p, rot, ed, col, 120);
            // Compares the text. Comparing the two const char pointers would compare addresses,
            // which need not be equal for equal literals.
            if (QLatin1String(pn) == QLatin1String("pnlCodigoPagamento")) {
                c.busca(p, "psqCodigoPagamentoItau");
                c.texto(p, "dbtDescricaoPagamentoItau", "DESCRICAO_PARAMETRO_PAG_INSS");
            }
        }
        c.fim(tr);
        auto* ip = c.pagina(pc, "TabIpvaItau", "Ipva");
        auto* pi = c.painel(ip, "pnlIpvaItau");
        c.edit(pi, "Renavam", "dbeRenavamItau", "RENAVAM", 120);
        c.edit(pi, "Placa", "dbePlacaItau", "PLACA", 80);
        c.fim(ip);
        auto* px = c.pagina(pc, "tbPIX", "Pix");
        auto* ppx = c.painel(px, "pnlPixItau");
        c.radio(ppx, "cxTipoChave", "Tipo Chave", "TIPO_CHAVE",
                {{"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}}, 2);
        c.memo(ppx, "Chave", "memoChave", "CHAVE_PIX");
        c.memo(px, "QR Code", "memoQRCode", "PIX_QRCODE");
        c.radio(px, "cxDBRG_itau_pix", "Finalidade", "FINALIDADE_DOC", finalidades, 4);
        c.fim(px);
    }
    // Banco Real
    {
        QWidget* a = aba("TabReal");
        combo(topo(c, a, "dbFormaLancamentoReal", listaModalidades(356), "dbeValorReal"), 356, {});
        favorecido(c, a, "pnlFavorecidoReal", "pnlDadosFavorecidoReal", "dbeRazaoFavorecidoReal",
                   "rgTipoPessoaReal", "dbeCnpjFavorecidoReal");
        auto* pc = c.abas(a, "pgFormaLancReal");
        auto* cr = c.pagina(pc, "TabCreditoCCReal", "Crédito em Conta Corrente");
        conta(c, cr, "pnlContaReal",
              {"dbeCodBancoFornReal", "psqBancoReal1", "dbAgFornReal", "dbDigAgFornReal", "dbCcFornReal",
               "dbDigCcFornReal"});
        auto* g = c.painel(cr, "pnlGruposReal");
        c.radio(g, "rgCamaraCompensacaoReal", "Câmara", "CODIGO_COMPENSACAO",
                {{"700", "DOC"}, {"018", "TED"}}, 2);
        c.radio(g, "rgTipoServicoReal", "Tipo de Serviço", "FINALIDADE_DOC",
                {{"03", "Bloqueto Eletrônico"},
                 {"10", "Pagamento Dividendos"},
                 {"14", "Consulta de Tributos a pagar"},
                 {"20", "Pagamento Fornecedor"},
                 {"22", "Pagamento de Contas, Tributos e Impostos"},
                 {"29", "Alegação do Sacado"},
                 {"30", "Pagamento Salários"},
                 {"50", "Pagamento Sinistros Segurados"},
                 {"60", "Pagamento Despesas Viajante em Trânsito"},
                 {"70", "Pagamento Autorizado"},
                 {"75", "Pagamento Credenciados"},
                 {"80", "Pagamento Representantes/Vendedores Autorizados"},
                 {"90", "Pagamento Benefícios"},
                 {"98", "Pagamentos Diversos"}},
                4);
        c.fim(cr);
        auto* dup = c.pagina(pc, "TabDupBancariaReal", "Liquidação de Títulos");
        auto* cb = c.painel(dup, "pnlCodBarReal");
        constroiBlocoBoleto(cb, 356);
        // This FGTS box stands in the bar-code panel itself and is hidden along with it, while
        // ckPagFGTSBB has a panel of its own.
        c.reg(erp::forms::fieldCheckBox(cb, "ckPagFGTSReal", "Pagamento FGTS", ds, "PAGAMENTO_FGTS"),
              "ckPagFGTSReal");
        cb->layout()->addWidget(controle(QStringLiteral("ckPagFGTSReal")));
        c.radio(dup, "rgTipoServicoDupReal", "Tipo de Serviço", "FINALIDADE_DOC",
                {{"14", "Consulta de Tributos a pagar"},
                 {"22", "Pagamento de Contas, Tributos e Impostos"},
                 {"90", "Pagamento Benefícios"},
                 {"98", "Pagamentos Diversos"}},
                2);
        c.fim(dup);
        auto* tr = c.pagina(pc, "TabTributoReal", "Tributo");
        // The exercise panel and its label have names without the suffix on this page, as do the
        // reference label and edit; the rest of the tax controls end in Real.
        tributos(c, tr, QStringLiteral("Real"), "pnlDataExercicio", "lblExercicio", true,
                 "lblReferenciaTributo", "dbeReferenciaTributo");
        c.fim(tr);
        auto* ip = c.pagina(pc, "TabIpvaReal", "Ipva");
        auto* pi = c.painel(ip, "pnlIpvaReal");
        c.edit(pi, "Renavam", "dbeRenavamReal", "RENAVAM", 120);
        c.edit(pi, "Placa", "dbePlacaReal", "PLACA", 80);
        auto* pp = c.painel(ip, "pnlParcelaIpvaReal");
        // Bound to NUMERO_PARCELA_NOTIFICACAO, the column the tax page edits through
        // dbeParcelaReal, so the instalment typed on one page appears on the other.
        c.edit(pp, "Nº Parcela", "dbeParcelaIpvaReal", "NUMERO_PARCELA_NOTIFICACAO", 60);
        c.fim(ip);
    }
    // HSBC
    {
        QWidget* a = aba("TabHSBC");
        combo(topo(c, a, "DBComboBox2", listaModalidades(399), "DBEdit3"), 399, {});
        auto* pf = c.painel(a, "pnlFavorecidoHSBC");
        c.edit(pf, "Favorecido", "DBEditRazaoHSBC", "RAZAO_SOCIAL_FAVORECIDO");
        c.radio(pf, "rgTipoPessoaHSBC", "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO",
                {{"F", "Física"}, {"J", "Jurídica"}}, 2);
        c.edit(pf, "CNPJ/CPF", "DBEditCnpjHSBC", "CNPJ_CPF_FAVORECIDO", 140);
        auto* pc = c.abas(a, "PageControl3");
        auto* t1 = c.pagina(pc, "TabSheet1", "Crédito em Conta Corrente");
        // The names go by role, not by number: DBEdit7 is the agency and DBEdit9 its digit,
        // DBEdit8 the account and DBEdit10 its digit.
        conta(c, t1, "pnlContaHSBC",
              {"DBEdit6", "SpeedButton8", "DBEdit7", "DBEdit9", "DBEdit8", "DBEdit10"});
        c.radio(t1, "AdrockDBRadioGroup12", "Finalidade", "FINALIDADE_DOC",
                {{"10", "Pagamento de Dividendos"},
                 {"20", "Pagamento de Fornecedores"},
                 {"22", "Paramento de Tributos de Impostos"},
                 {"34", "Pagamento de Empréstimos"},
                 {"36", "Pagamento de Comissões"},
                 {"40", "Pagamento de Lojistas "},
                 {"60", "Pagamento Despesas Viajante em Trânsito"},
                 {"61", "Pag. Adiantamento/Acerto despesa de Viagens"},
                 {"62", "Reembolso de Despesas"},
                 {"70", "Reembolso Autorizado"},
                 {"90", "Pagamento de Benefícios (Complementação Aposentaria/Pensão)"},
                 {"91", "Pagamento Assistência Médica/Odontológica"},
                 {"92", "Pagamento PIS/PASEP"},
                 {"95", "Pagamento da Guia da Previdência Social"},
                 {"30", "Pagamento Salário"},
                 {"31", "Pagamento Adiantamento Salário"},
                 {"32", "Pagamento Décimo Terceiro"},
                 {"33", "Pagamento de Férias"},
                 {"39", "Pagamento Aposentadoria/Outras"}},
                4);
        auto* inss = c.painel(t1, "pnlInssHSBC");
        c.edit(inss, "Código Pagamento INSS", "DBEdit11", "CODIGO_PARAMETRO_PAG_INSS", 60, "Label17");
        c.busca(inss, "SpeedButton9");
        c.texto(inss, "DBText4", "DESCRICAO_PARAMETRO_PAG_INSS");
        c.fim(t1);
        auto* t2 = c.pagina(pc, "TabSheet2", "Liquidação de Títulos");
        auto* pb = c.painel(t2, "pnlBoletoHSBC");
        constroiBlocoBoleto(pb, 399);
        c.fim(t2);
    }
    // Unibanco
    {
        QWidget* a = aba("TabUnibanco");
        combo(topo(c, a, "dbFormaLancamentoUnb", listaModalidades(409), "dbeValorUnb"), 409, {});
        favorecido(c, a, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb", "dbeRazaoFavorecidoUnb",
                   "rgTipoPessoaUnb", "dbeCnpjFavorecidoUnb");
        auto* pc = c.abas(a, "pgFormaLancUnb");
        auto* cr = c.pagina(pc, "TabCreditoCCUnb", "Crédito em Conta Corrente");
        conta(c, cr, "pnlContaUnb",
              {"dbeCodBancoFornUnb", "psqBancoUnb1", "dbAgFornUnb", "dbDigAgFornUnb", "dbCcFornUnb",
               "dbDigCcFornUnb"});
        auto* g = c.painel(cr, "pnlGruposUnb");
        // One-digit codes for this bank; 5, 7 and 8 occur in no other page's chamber group.
        c.radio(g, "rgCamaraCompensacaoUnb", "Câmara", "CODIGO_COMPENSACAO",
                {{"5", "DOC"}, {"7", "TED"}, {"8", "TED Especial"}}, 3);
        c.radio(g, "rgTipoServicoUnb", "Tipo de Serviço", "FINALIDADE_DOC",
                {{"1", "Pagamento Salários"},
                 {"2", "Pagamento de Fornecedores"},
                 {"3", "Pagamento de Terceiros"},
                 {"4", "Seviços"},
                 {"7", "Ordem de Pagamento"},
                 {"8", "Cheque Administrativo"}},
                3);
        c.fim(cr);
        auto* dup = c.pagina(pc, "TabDupBancariaUnb", "Liquidação de Títulos");
        auto* cb = c.painel(dup, "pnlCodBarUnb");
        constroiBlocoBoleto(cb, 409);
        c.fim(dup);
        auto* tr = c.pagina(pc, "TabTributoUnb", "Tributo");
        tributos(c, tr, QStringLiteral("Unb"), nullptr, nullptr, true, "lblReferenciaTributoUnb",
                 "dbeReferenciaTributoUnb");
        auto* td = c.painel(tr, "pnlTipoDocumentoTribUnb");
        // CODIGO_RECEITA_TRIBUTO is already bound to dbeReceitaTributoUnb in the panel that
        // tributos made. Both edits show the same value, and this one adds a search button.
        c.edit(td, "Código GPS", "dbeCodReceitaUnb", "CODIGO_RECEITA_TRIBUTO", 60);
        c.busca(td, "psqCodPagGPSUnb");
        c.edit(td, "Tipo Documento", "dbeTipoDocUnb", "TIPO_DOCUMENTO", 40);
        c.busca(td, "psqTipoDocUnb");
        c.fim(tr);
    }
    // Citibank
    {
        QWidget* a = aba("TabCitibank");
        combo(topo(c, a, "dbFormaLancamentoCtb", listaModalidades(745), "dbeValorCtb"), 745, {});
        favorecido(c, a, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb", "dbeRazaoFavorecidoCtb",
                   "rgTipoPessoaCtb", "dbeCnpjFavorecidoCtb");
        auto* pc = c.abas(a, "pgFormaLancCtb");
        auto* cr = c.pagina(pc, "TabCreditoCCCtb", "Crédito em Conta Corrente");
        conta(c, cr, "pnlContaCtb",
              {"dbeCodBancoFornCtb", "psqBancoCtb1", "dbAgFornCtb", "dbDigAgFornCtb", "dbCcFornCtb",
               "dbDigCcFornCtb"});
        auto* fl = c.painel(cr, "pnlFilialCCCtb");
        c.edit(fl, "Filial", "dbeFilialCitiBank", "CODIGO_FILIAL", 50);
        c.busca(fl, "psqFilialCitiBank");
        // The label starts empty; the minimum width keeps its place in the row until a text is
        // set.
        c.rotulo(fl, "", "lblFilialCitiBank")->setMinimumWidth(200);
        c.fim(cr);
        auto* dup = c.pagina(pc, "TabDupBancariaCtb", "Liquidação de Títulos");
        auto* cb = c.painel(dup, "pnlCodBarCtb");
        constroiBlocoBoleto(cb, 745);
        c.fim(dup);
    }
    // Every bank tab hidden until a bank is known.
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, false);
    // Connected after the pages are built and hidden. Adding the first tab and hiding the current
    // one both change the current index, and an earlier connection would have called
    // PageControl1Change on a half-built form.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { erp::ui::runHandler([this] { PageControl1Change(); }); });
    ligaContaFavorecidoPix();
    ligaBoletos();
    ligaTributos();
    resize(1200, 680);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate() {
    TF_DetailGrid2::FormCreate();
    SQL_TipoDocUnb = sqlTipoDocUnb();
    SQL_FilialCitiBank = sqlFilialCitiBank();
    SQL_Boleto = sqlBoleto();
}

// ---- the record-editor protocol -------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::NovoRegistro(erp::db::Query& linhas) {
    TF_DetailGrid2::NovoRegistro(linhas);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::AlteraRegistro(erp::db::Query& linhas) {
    TF_DetailGrid2::AlteraRegistro(linhas);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::ExcluiRegistro(erp::db::Query& linhas) {
    TF_DetailGrid2::ExcluiRegistro(linhas);
}

// ---- show ----------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow() {
    FirstTabField = DBEdit2;
    // Set before anything else that reads the row: MostraTabBanco, contexto and aplicaRegras all
    // take it from here and do nothing useful while it is null.
    MainTable = &m_detalhe->Q_Titulo_Modalidade;
    erp::db::Query& q = *MainTable;
    B_Novo->setEnabled(true);
    // An existing row brings its layout along, and a missing or null column gives an empty one.
    // For an inserted row the layout is settled in DBEdit2Exit, when the paying bank is left.
    if (q.State() == erp::db::DataSetState::Edit) {
        const erp::db::Field* f = q.FindField(QStringLiteral("LEIAUTE_PAGFOR"));
        v_leiaute_pagfor = f && !f->IsNull() ? f->AsString() : QString();
    }
    m_origem = Origem::Mostra;
    // Puts m_origem to Alteracao when FormShow ends, also when it ends by an exception. Without it
    // a failed show would leave later edits looking to the rules as if the form were still
    // opening. It sets a fixed value and does not restore the earlier one.
    struct Volta {
        Origem& o;
        ~Volta() { o = Origem::Alteracao; }
    } volta{m_origem};
    // Changes only the screen state. The widget follows at the next aplica, inside MostraTabBanco,
    // so a rule run there may still decide otherwise.
    m_tela.mostra(QStringLiteral("pnlPagadorItau"), false);
    MostraTabBanco();
    TF_DetailGrid2::FormShow();
    fechaGradeBoleto();
    const QString codigo = q.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    // DBEdit19 lies on the TabBradesco page but is bound to CODIGO_BANCO_FORNECEDOR, so its text
    // stands for the favoured bank of any row. For codes 45 and 47, or with no bank filled in, the
    // name is not looked up.
    if (codigo != QLatin1String("45") && codigo != QLatin1String("47"))
        if (auto* e = qobject_cast<QLineEdit*>(controle(QStringLiteral("DBEdit19")));
            e && !e->text().trimmed().isEmpty())
            if (auto it = rotinas.find(QStringLiteral("DBEdit19Exit")); it != rotinas.end() && it->second) {
                // The favoured bank's name only; a failure of its lookup is ignored.
                try {
                    it->second();
                } catch (const std::exception&) {
                }
            }
    // The bar-code entries empty and every layout group on "Código de Barra".
    for (const char* n : {"ed_Codigo_Barra", "edtCodBarHSBC", "edtCodBarBB", "edtCodBarReal", "edtCodBarUnb",
                          "edtCodBarCtb", "edtCodBarItau", "edtCodBarSantander", "edtCodBarBradesco"})
        if (auto* e = qobject_cast<QLineEdit*>(controle(s(n)))) e->clear();
    for (const char* n :
         {"rg_Linha_Barra", "rgTipoLayoutHSBC", "rgTipoLayoutBB", "rgTipoLayoutReal", "rgTipoLayoutUnb",
          "rgTipoLayoutCtb", "rgTipoLayoutItau", "rgTipoLayoutSantander", "rgTipoLayoutBradesco",
          "RdGTipoLayoutSicoob", "RdGTipoLayoutTributosSicoob", "rgTipoLayoutSantanderCtaTriComCodigoBarra",
          "rgTipoLayoutBradescoCtaTriComCodigoBarra"}) {
        // Both places are reset. These items are kept in m_tela, and aplica copies them to the
        // groups that have no column, so resetting the widget alone would bring the item of the
        // previous show back at the next aplica.
        m_tela[s(n)].item = 0;
        if (auto* g = qobject_cast<erp::ui::DbRadioGroup*>(controle(s(n)))) g->SetItemIndex(0);
    }
    aplicaRegras([](Pagina& p) { AjustaMostraBradescoHsbc(p); });
    // Noted after one rule and before the next two. The page is hidden at the next aplica unless
    // SetaModalidadeBB or AjustaTelaModalidade shows it.
    m_tela.mostra(QStringLiteral("TabPix"), false);
    SetaModalidadeBB();
    AjustaTelaModalidade();
    // A new row starts with the supplier's own account. Rows being edited are left out, since an
    // account cleared on purpose would otherwise come back.
    if (q.State() == erp::db::DataSetState::Insert && m_detalhe->lista()) {
        const QVariant fornecedor =
            m_detalhe->lista()->Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value();
        // First the column of the modality row, then the supplier's column it is read from; the
        // two names differ except for CONTA_CORRENTE_FORNECEDOR.
        for (auto [coluna, origem] : {std::pair{"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO"},
                                      std::pair{"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"},
                                      std::pair{"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE"},
                                      std::pair{"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA"},
                                      std::pair{"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA"}}) {
            // The try is inside the loop, so a column that cannot be read does not stop the ones
            // after it.
            try {
                erp::db::Field* f = q.FindField(s(coluna));
                // Only a null column is filled, so a value the row already has wins over the
                // supplier's.
                if (f && f->IsNull())
                    f->SetValue(BuscaValorCampo(QStringLiteral("TORQA_MAT.FORNECEDOR"), s(origem),
                                                QStringLiteral("CODIGO_FORNECEDOR"), {}, fornecedor));
            } catch (const std::exception&) {
                // A supplier without the column keeps the row's own value.
            }
        }
    }
    // Has to follow the copy above: aplicaRegras takes its copy of the row when it is called, and
    // the rule must see the account just filled in.
    aplicaRegras([](Pagina& p) { LimpaContaPix(p); });
    const double favorecidoTitulo =
        m_detalhe->lista()
            ? m_detalhe->lista()->Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->AsFloat()
            : 0;
    // The supplier's record can be updated from here only while the title names no favoured, that
    // is while CODIGO_FAVORECIDO is 0 or there is no title list.
    B_AtualizaCadForn->setEnabled(favorecidoTitulo == 0);
    ConfiguraLeitorCodBar();
    // A title of a closed entry note is locked. This comes after the rules, because aplica sets
    // the enabled state they chose and could free some of these controls again.
    if (m_detalhe->v_nota_entrada_fechado) {
        HabilitaControles(PageControl1, false);
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton6, SpeedButton7, B_Novo,
                                                          B_Grava, B_AtualizaCadForn, B_Leitor})
            w->setEnabled(false);
    }
    // With a favoured named on the title, the bank, account, name and document are not to be typed
    // here: the bank search buttons go off and the fields turn read-only.
    if (favorecidoTitulo > 0) {
        for (const char* n :
             {"SpeedButton2", "SpeedButton8", "psqBancoBB1", "psqBancoReal1", "psqBancoUnb1", "psqBancoCtb1",
              "psqBancoItau1", "psqBancoSantander1", "psqBancoBradesco", "SpeedButton29"})
            if (QWidget* w = controle(s(n))) w->setEnabled(false);
        static const QStringList travadas{"CODIGO_BANCO_FORNECEDOR",   "CODIGO_AGENCIA_FORNECEDOR",
                                          "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
                                          "RAZAO_SOCIAL_FAVORECIDO",   "CONTA_CORRENTE_FORNECEDOR",
                                          "CNPJ_CPF_FAVORECIDO"};
        // The fields are picked by column, not by widget name, so the seven columns cover the
        // pages of all banks, and an edit added later on one of them is locked as well.
        for (auto* e : findChildren<erp::ui::DbEdit*>()) {
            if (travadas.contains(e->DataField())) e->SetReadOnly(true);
            // Tests the state and not the column, so an edit that was read-only for another
            // reason, such as edtObservacaoPagFor, also takes the button colour as its background.
            if (e->ReadOnly()) {
                QPalette p = e->palette();
                p.setColor(QPalette::Base, p.color(QPalette::Button));
                e->setPalette(p);
            }
        }
        for (auto* g : findChildren<erp::ui::DbRadioGroup*>())
            if (g->DataField() == QLatin1String("TIPO_PESSOA_FAVORECIDO")) g->SetReadOnly(true);
    }
    // Read after the supplier's account was copied, so for a new row it holds the bank that was
    // filled in and not the earlier null. Null or a missing column counts as 0.
    const erp::db::Field* banco = q.FindField(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    NovoCodBanco = banco && !banco->IsNull() ? banco->AsFloat() : 0;
}

// Shows the tab that fits the row's bank and layout, then fits its content. With no active row, or
// a query without the bank column, the bank is 0 and the rule decides what remains visible.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    erp::db::Query* q = MainTable;
    const int banco = q && q->Active() && q->FindField(QStringLiteral("CODIGO_BANCO_MODALIDADE"))
                          ? int(q->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsFloat())
                          : 0;
    // The qualified name is needed: inside the class a plain MostraTabBanco finds this member,
    // which hides the free rule function of the same name.
    erp::payment_modalities::MostraTabBanco(m_tela, banco, v_leiaute_pagfor);
    aplica();
    // Only the banks with a database list need the queries. They are opened before the page is
    // fitted, so that the combo has its rows when the modality rules run.
    if (listaDoBanco(banco)) AbreConsultasBanco();
    AjustaTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreConsultasBanco() {
    const QVariant banco = MainTable->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->Value();
    for (erp::db::Query* q :
         {&Q_ModalidadePagFor, &Q_FinalidadeDocPagto, &Q_CompTipoServicoPagto, &Q_FinalidadeTedPagto}) {
        // Closed first, so that Open runs the query again with the new bank and does not keep the
        // rows of the former one.
        q->Close();
        q->ParamByName(QStringLiteral("codigo_banco")).SetValue(banco);
        q->Open();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaTelaModalidade() {
    aplicaRegras([](Pagina& p) { erp::payment_modalities::AjustaTelaModalidade(p); });
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaModalidadeBB() {
    aplicaRegras([](Pagina& p) { erp::payment_modalities::SetaModalidadeBB(p); });
}

// Copies the current record by field name, so a rule can change values without touching the
// dataset. Without an active table the copy is empty.
erp::payment_modalities::Linha TF_Titulo_Pagar_Detalhe_Modalidade::linhaAtual() const {
    Linha l;
    if (!MainTable || !MainTable->Active()) return l;
    for (int i = 0; i < MainTable->FieldCount(); ++i) {
        const erp::db::Field* f = MainTable->Fields(i);
        l.valores[f->FieldName()] = f->Value();
    }
    return l;
}

// Collects what a rule may know besides the row and the screen, as a snapshot: changes made to the
// dataset afterwards do not reach it, which is why aplicaRegras builds a new one at each call.
erp::payment_modalities::Contexto TF_Titulo_Pagar_Detalhe_Modalidade::contexto() const {
    Contexto c;
    const erp::db::Field* banco =
        MainTable ? MainTable->FindField(QStringLiteral("CODIGO_BANCO_MODALIDADE")) : nullptr;
    c.banco = banco && !banco->IsNull() ? int(banco->AsFloat()) : 0;
    c.leiaute = v_leiaute_pagfor;
    // Insert and Edit are told apart because some rules apply to new rows only. Any other dataset
    // state, and a missing table, counts as Consulta.
    c.estado = !MainTable                                            ? EstadoLinha::Consulta
               : MainTable->State() == erp::db::DataSetState::Insert ? EstadoLinha::Insercao
               : MainTable->State() == erp::db::DataSetState::Edit   ? EstadoLinha::Edicao
                                                                     : EstadoLinha::Consulta;
    c.origem = m_origem;
    if (auto* lista = m_detalhe->lista(); lista && lista->Q_TituloPagar.Active()) {
        const erp::db::Query& t = lista->Q_TituloPagar;
        // The keys are the field names as the query reports them and are matched by exact case;
        // aplicaRegras asks for them in upper case.
        for (int i = 0; i < t.FieldCount(); ++i)
            c.titulo[t.Fields(i)->FieldName()] = t.Fields(i)->Value();
    }
    return c;
}

// Runs one rule from start to end: gathers the context, lets the rule work on copies, writes the
// columns it changed, refreshes the widgets and calls the routines it asked for. Without an active
// table it returns before the rule is called, so code that needs the rule's result must not assume
// it ran.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaRegras(const std::function<void(Pagina&)>& regra) {
    if (!MainTable || !MainTable->Active()) return;
    Contexto ctx = contexto();
    // Bank 341 needs the paying company, so it is read again at each call, for the title's
    // company. If no such company is found, ctx.empresa stays unset and the rule has to cope with
    // that.
    if (ctx.banco == 341 && ctx.titulo.count(QStringLiteral("CODIGO_EMPRESA_LOCAL"))) {
        Q_EmpresaLocal.Close();
        Q_EmpresaLocal.ParamByName(QStringLiteral("codigo_empresa"))
            .SetValue(ctx.titulo[QStringLiteral("CODIGO_EMPRESA_LOCAL")]);
        Q_EmpresaLocal.Open();
        if (!Q_EmpresaLocal.IsEmpty()) {
            std::map<QString, QVariant> e;
            for (const char* n : {"cgc", "razao_social", "tipo_pessoa"})
                e[s(n)] = Q_EmpresaLocal.FieldByName(s(n))->Value();
            ctx.empresa = e;
        }
    }
    // For a new row of bank 41 the rules also get the supplier's PIX key and its type. A lookup
    // that fails gives an empty string and not an error, so the two can be missing independently.
    if (ctx.banco == 41 && ctx.estado == EstadoLinha::Insercao &&
        ctx.titulo.count(QStringLiteral("CODIGO_FORNECEDOR"))) {
        const QVariant fornecedor = ctx.titulo[QStringLiteral("CODIGO_FORNECEDOR")];
        auto busca = [&](const char* coluna) {
            try {
                return BuscaValorCampo(QStringLiteral("TORQA_MAT.FORNECEDOR"), s(coluna),
                                       QStringLiteral("CODIGO_FORNECEDOR"), {}, fornecedor)
                    .toString();
            } catch (const std::exception&) {
                return QString();
            }
        };
        ctx.chavePixFornecedor = busca("CHAVE_PIX");
        ctx.tipoChaveFornecedor = busca("TIPO_CHAVE");
    }
    // The bound groups' chosen items are what the rules read of them.
    for (auto& [nome, w] : m_controles)
        if (auto* g = qobject_cast<erp::ui::DbRadioGroup*>(w))
            if (!g->DataField().isEmpty()) m_tela[nome].item = g->ItemIndex();
    // Kept untouched beside the working copy; it is the base from which the undo further down
    // rebuilds the values.
    const Linha antes = linhaAtual();
    Linha linha = antes;
    // The rule works on m_tela and linha in place, and both are read once it returns. The two
    // empty lists include marcas, in which the rule notes the routines to call afterwards.
    Pagina p{m_tela, linha, ctx, {}, {}};
    regra(p);
    // Writes only where the dataset can take it: the column exists, is a real data column, is not
    // read-only, and the row is being edited or inserted. Otherwise the write is dropped silently,
    // so on a row that is only being viewed a rule changes the screen and nothing else.
    auto escreve = [this](const QString& coluna, const QVariant& valor) {
        erp::db::Field* f = MainTable->FindField(coluna);
        if (f && !f->ReadOnly && f->Kind() == erp::db::FieldKind::Data && erp::forms::editando(*MainTable))
            f->SetValue(valor);
    };
    // Written in the order the rule made them; when a column occurs twice, the later value stays.
    for (const auto& [coluna, valor] : linha.escritas)
        escreve(coluna, valor);
    // Comes before the routines, so that they find the row written and the widgets already in
    // their new state.
    aplica();
    // Each mark holds the routine's name, the number of writes the rule had made when it asked for
    // the call, and the screen state at that moment. The last two are what a refusal goes back to.
    // A name with no routine in rotinas is skipped.
    for (const Chamada& c : p.marcas) {
        auto it = rotinas.find(c.rotina);
        if (it == rotinas.end() || !it->second) continue;
        try {
            it->second();
        } catch (const erp::core::EAbort&) {
            // A refusal ends the calling routine there: what it did after the call is undone.
            std::map<QString, QVariant> valores = antes.valores;
            // Replays the writes made before the call. Say the rule wrote A = 1, B = 2, A = 3 and
            // asked for the call after the second, so c.escritas is 2: the replay leaves A at 1
            // and B at 2.
            for (size_t i = 0; i < c.escritas; ++i)
                valores[linha.escritas[i].first] = linha.escritas[i].second;
            // Puts back only the columns written after the call. In that example this is A, which
            // returns to 1; a column first written after the call returns to its value from antes.
            for (size_t i = c.escritas; i < linha.escritas.size(); ++i) {
                const QString& coluna = linha.escritas[i].first;
                escreve(coluna, valores[coluna]);
            }
            // The screen goes back to the moment of the call as well, and the abort travels on, so
            // the marks after this one are not run and the handler that started the rule stops
            // too.
            m_tela = c.tela;
            aplica();
            throw;
        }
    }
}

// Puts what the rules decided on the widgets.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplica() {
    // Only the user's own switch of a bank tab refits the page.
    std::vector<std::unique_ptr<QSignalBlocker>> quietos;
    // The blockers live in quietos until the function returns. Without them, hiding or choosing a
    // tab here would send currentChanged, which calls PageControl1Change, which runs the rules and
    // comes back to aplica.
    for (auto& [nome, w] : m_controles)
        if (auto* abas = qobject_cast<QTabWidget*>(w))
            quietos.push_back(std::make_unique<QSignalBlocker>(abas));
    // Each property is optional: one that no rule has set leaves the widget as it is. Names
    // without a widget are passed over, so a rule may name controls that were not built.
    for (const auto& [nome, e] : m_tela.controles) {
        QWidget* w = controle(nome);
        if (!w) continue;
        QTabWidget* abas = nullptr;
        // QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by its
        // grandparent. It must be hidden through its tab; setVisible on the page would leave the
        // tab itself in the bar.
        if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget()))
            abas = qobject_cast<QTabWidget*>(pilha->parentWidget());
        if (abas) {
            const int i = abas->indexOf(w);
            if (e.visivel) abas->setTabVisible(i, *e.visivel);
            if (e.habilitado) abas->setTabEnabled(i, *e.habilitado);
            if (e.legenda) abas->setTabText(i, *e.legenda);
        } else {
            if (e.visivel) w->setVisible(*e.visivel);
            if (e.habilitado) w->setEnabled(*e.habilitado);
            if (e.legenda) {
                // Only labels and line edits take a caption; for other widgets outside a tab it is
                // ignored.
                if (auto* l = qobject_cast<QLabel*>(w))
                    l->setText(*e.legenda);
                else if (auto* le = qobject_cast<QLineEdit*>(w))
                    le->setText(*e.legenda);
            }
        }
        if (e.somenteLeitura) {
            if (auto* b = dynamic_cast<erp::ui::FieldBinding*>(w)) {
                // Skipped in one case only: the field becomes writable while the rules have it
                // disabled. It then keeps the setEnabled(false) from above and merely loses its
                // read-only mark.
                if (*e.somenteLeitura || !e.habilitado || *e.habilitado)
                    HabilitaEdicaoCampo(w, !*e.somenteLeitura);
                b->SetReadOnly(*e.somenteLeitura);
            }
        }
        if (e.tamanhoMaximo)
            if (auto* le = qobject_cast<QLineEdit*>(w)) le->setMaxLength(*e.tamanhoMaximo);
        if (auto* g = qobject_cast<erp::ui::DbRadioGroup*>(w)) {
            // A rule may name more items than this group has; an index past the end is ignored.
            for (const auto& [item, sim] : e.itens)
                if (item < g->Count()) g->SetItemEnabled(item, sim);
            // A group bound to a column follows the row, so its item is not set here; doing so
            // would compete with the value just written. The comparison avoids setting an item
            // that is already chosen.
            if (e.item && g->DataField().isEmpty() && *e.item != g->ItemIndex()) g->SetItemIndex(*e.item);
        }
    }
    // Comes after the visibility loop, so that a page just shown can be chosen. The indexOf test
    // skips a page that does not belong to the named tab widget, and a page already in front is
    // left alone.
    for (const auto& [pc, pagina] : m_tela.ativa) {
        auto* abas = qobject_cast<QTabWidget*>(controle(pc));
        QWidget* w = controle(pagina);
        if (abas && w && abas->indexOf(w) >= 0 && abas->currentWidget() != w) {
            abas->setCurrentWidget(w);
        }
    }
}

// ---- handlers ------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change() {
    AjustaTelaModalidade();
}

// A fixed list's item: the code choice of the bank writes the row and fits the page.
void TF_Titulo_Pagar_Detalhe_Modalidade::modalidadeEscolhida(int banco, int item) {
    // Looking at a row must not change it, so a choice counts only while the row is being edited
    // or inserted.
    if (!MainTable || !erp::forms::editando(*MainTable)) return;
    // The index is checked against the list for the current layout, because the size of a bank's
    // list may depend on it: with 5 items, 0 to 4 pass and 5 is dropped. The bank serves for this
    // check only; escolhaModalidade gets just the index.
    if (item < 0 || item >= int(listaModalidades(banco, v_leiaute_pagfor).size())) return;
    escolhaModalidade(item, {});
}

// A database list's row: its caption goes beside the code, then the page follows.
void TF_Titulo_Pagar_Detalhe_Modalidade::modalidadeDoBanco() {
    if (!MainTable || !erp::forms::editando(*MainTable)) return;
    // The bank comes from the row, since one handler serves the combos of all four database-list
    // tabs.
    const int banco = contexto().banco;
    auto* l = qobject_cast<erp::ui::DbLookupCombo*>(controle(controleModalidade(banco, {})));
    // The -1 says that there is no fixed-list index and that the caption is given instead, the
    // reverse of modalidadeEscolhida. Without a combo the caption is empty.
    escolhaModalidade(-1, l ? l->currentText() : QString());
}

// Reacts to a new paying bank: the rule checks it and may choose a layout, its answer is shown to
// the user, and the tab is switched last.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit() {
    if (!MainTable || !MainTable->Active()) return;
    const erp::db::Field* favorecido = MainTable->FindField(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    // A row without the favoured bank's column counts as read-only, so the rule is told not to
    // expect to fill it.
    const bool somenteLeitura = !favorecido || favorecido->ReadOnly;
    erp::payment_modalities::Resposta r;
    // The rule works on a local copy of the layout. If a routine refuses, aplicaRegras throws and
    // the assignment below is not reached, so v_leiaute_pagfor keeps the layout that fits the
    // restored row.
    QString leiaute = v_leiaute_pagfor;
    erp::payment_modalities::ConsultasBanco consultas(
        *erp::db::Database::FindByAlias(QStringLiteral("Data_Base")));
    aplicaRegras([&](Pagina& p) { r = saiBancoPagador(p, consultas, somenteLeitura, leiaute); });
    v_leiaute_pagfor = leiaute;
    mostraResposta(r);
    // Needs the layout stored above, since it chooses between the two tabs of bank 237 by
    // v_leiaute_pagfor.
    MostraTabBanco();
}

// Asks recusaGravacao first and saves through the base class only if it has no objection. With no
// active row the check is left out and the base class decides.
void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    if (MainTable && MainTable->Active()) {
        const erp::db::Field* f = MainTable->FindField(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
        const int banco = f && !f->IsNull() ? int(f->AsFloat()) : 0;
        // Gives the position of the chosen item and not the column's value, and -1 when the group
        // does not exist. The controls read are those of tabBanrisul, whatever the row's bank; the
        // bank is passed along so the check can tell whether they matter.
        auto item = [&](const char* n) {
            auto* g = qobject_cast<erp::ui::DbRadioGroup*>(controle(s(n)));
            return g ? g->ItemIndex() : -1;
        };
        auto* chave = qobject_cast<QLineEdit*>(controle(QStringLiteral("edt_Banrisul_chave_pix")));
        const auto recusa =
            recusaGravacao(banco, MainTable->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString(),
                           item("rgpBanrisulCamaraCompensacao"), item("ckb_Banrisul_tipo_chave_pix"),
                           chave ? chave->text() : QString());
        if (recusa) {
            erp::ui::dialogs().MessageDlg(*recusa, erp::ui::MsgDlgType::Information,
                                          erp::ui::MsgDlgButtons::Ok, s(".:: Opção Não Disponível ::."));
            // Ends the save before the base class is reached, so the row stays in editing and the
            // user can correct it. The reason has already been shown in the message, so the
            // exception carries no text.
            throw erp::core::EAbort();
        }
    }
    TF_DetailGrid2::Grava();
}

namespace erp::payment_modalities {

// Hands the payables side a function that creates this editor, so that module does not have to
// name this class. It must be called before a detail form asks for its modality editor.
void registraEditorModalidade() {
    payables::registraEditorModalidade([](QWidget* dono) -> std::unique_ptr<payables::EditorModalidade> {
        auto* detalhe = qobject_cast<TF_Titulo_Pagar_Detalhe*>(dono);
        // An owner of another class gets no editor, because the constructor needs the detail
        // form's data sources.
        if (!detalhe) return nullptr;
        auto* f = new TF_Titulo_Pagar_Detalhe_Modalidade(detalhe);
        // Called once the object is complete. During construction a virtual call would not yet
        // reach the overrides of this class, so the step cannot move into the base constructor.
        f->AfterConstruction();
        // Ownership passes to the caller through the pointer to the interface.
        return std::unique_ptr<payables::EditorModalidade>(f);
    });
}

} // namespace erp::payment_modalities
