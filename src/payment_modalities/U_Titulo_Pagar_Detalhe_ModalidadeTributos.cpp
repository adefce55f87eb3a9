// The editor's bills and taxes: the "Contas e Tributos com Código de Barras" tabs (layout choice, bar code,
// four typeable blocks, due date, value, clear buttons, payment date, FGTS), the social-security
// payment-code fields with their search, Unibanco's two picks from the GPS list, the "Pagamento de FGTS"
// boxes and the collection pages' "Cadastrar Bancos". Each handler runs its rule (bills/) on the row and
// shows the answer.
#include <QAbstractButton>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <functional>

#include "forms/EditorSupport.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal.h"
#include "frame/U_Funcoes.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "payment_modalities/TeclaF3.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payment_modalities/bank_register/U_Banco.h"
#include "payment_modalities/bills/CodigoArrecadacao.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "platform/ui/controls/DbText.h"

using namespace erp::payment_modalities;

namespace {

// The captions here carry accents (Código, Dígito, Nº), so the literals are read as UTF-8; reading
// them as Latin-1 would garble each accented letter.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// ligaTributos runs through this list and uses what TabArrecadacaoDoBanco answers without testing
// it, so a number may stand here only if that function knows a tab for it.
const int kBancosArrecadacao[] = {33, 41, 237, 637, 756};

// The FGTS fields of the bar-code tabs that have them: the box, the identification, the seal and its digit.
struct CamposFgts {
    // Matched against the bank of the page being built: 41, 637 and 756 get the FGTS line, while
    // 33 and 237 have no entry and so no line.
    int banco;
    // The box names appear again in ligaTributos, in the list whose clicks lead to
    // pagamentoFgtsMudou; renaming one here without the other leaves the box without its reaction.
    const char* caixa;
    const char* id;
    const char* lacre;
    const char* digito;
};
const CamposFgts kFgtsArrecadacao[] = {
    {41, "cxDBCheckBox2", "edtIdFgtsBanrisul", "edtLacreFgtsBanrisul", "edtDigitoLacreFgtsBanrisul"},
    {637, "cxDBCheckBox1", "edtIdFgtsSofisa", "edtLacreFgtsSofisa", "edtDigitoLacreFgtsSofisa"},
    {756, "CkBPgtoFGTSSicoob", "edtIdFgtsSicoob", "edtLacreFgtsSicoob", "edtDigitoLacreFgtsSicoob"}};

// The social-security payment-code fields, their search buttons, and whether F3 needs the button enabled
// and shown (every tab but HSBC's).
struct CampoInss {
    const char* edit;
    const char* botao;
    // True makes ligaTributos pass QuandoF3::Sempre, so F3 searches whatever the state of the
    // button; false asks for the button enabled and shown.
    bool hsbc;
};
// saiCodigoPagamentoInss tests the name DBEdit11 to choose its bank, so that name has to stay the
// same in both places.
const CampoInss kCamposInss[] = {{"edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento", false},
                                 {"edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", false},
                                 {"dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", false},
                                 {"dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco", false},
                                 {"Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", false},
                                 {"DBEdit11", "SpeedButton9", true}};

// "Cadastrar Bancos" on each bank's collection-title page.
const std::pair<const char*, const char*> kCadastroNaCobranca[] = {
    {"cadBanco", "TabDupBancariaBB"},
    {"SpeedButton14", "TabDupBancariaSantander"},
    {"SpeedButton15", "TabDupBancariaItau"},
    {"SpeedButton17", "TabDupBancariaReal"},
    {"SpeedButton19", "TabDupBancariaUnb"},
    {"SpeedButton21", "TabDupBancariaCtb"},
    {"SpeedButton25", "TabDupBancariaBradesco"},
    {"SpeedButton11", "TabSheet2"},
    {"SpeedButton31", "TbSDupBancariaSicoob"},
    {"SpeedButton35", "tabBanrisulTT"},
    {"SpeedButton36", "tabSofisaTT"},
    {"btnCadastraBancoSafra", "tabSafraTitulo"},
    {"SpeedButton5", "TabSheet_terceiro"}};

// The contributor-type group of a tax or IPVA tab, and whether CNPJ is 1 and CPF 2 there (else CNPJ 2, CPF
// 1).
struct GrupoContribuinte {
    const char* pagina;
    const char* grupo;
    // True gives CNPJ "1" and CPF "2", as on TabTributoBB; false swaps them, as on TabTributoUnb.
    // The other six types store the same value on each tab.
    bool cnpjUm;
};
const GrupoContribuinte kContribuintes[] = {{"TabTributoBB", "rgTipoContribuinteBB", true},
                                            {"TabTributoReal", "rgTipoContribuinteReal", true},
                                            {"TabIpvaReal", "rgTipoContribuinteIpvaReal", true},
                                            {"TabIpvaItau", "rgTipoContribuinteIpvaItau", true},
                                            {"TabIpvaSantander", "rgTipoContribuinteIpvaSantander", true},
                                            {"TabIpvaBradeco", "rgTipoContribuinteIpvaBradesco", true},
                                            {"TabTributoBradesco", "rgTipoContribuinteBradesco", true},
                                            {"TabTributoUnb", "rgTipoContribuinteUnb", false},
                                            {"TabTributoItau", "rgTipoContribuinteItau", false},
                                            {"TabTributoSantander", "rgTipoContribuinteSantander", false},
                                            {"TbSTributoSicoob", "rgTipoContribuinteSicoob", false},
                                            {"tabSofisaTributo", "rgTipoContribuinteSofisa", false},
                                            {"tabBanrisulTributo", "rgTipoContribuinteBanrisul", false}};

// F3 in a code edit runs its search: while the search button is enabled and shown, while it is shown
// (Unibanco's GPS picks), or always (HSBC).
enum class QuandoF3 { Habilitado, Visivel, Sempre };
// The state of the button is read when the key is pressed, not when the edit is wired, so page
// rules that enable or hide it later also govern F3. The lambda keeps the bare pointer, so the
// button has to live as long as the edit.
void f3Pesquisa(QWidget* edit, QAbstractButton* botao, QuandoF3 quando, std::function<void()> pesquisa) {
    teclaF3(edit, [botao, quando, pesquisa = std::move(pesquisa)] {
        // In Qt isVisible is also false while a parent is hidden, so a button on a page that is
        // not showing blocks F3, except under Sempre, which never looks at the button.
        const bool corre = quando == QuandoF3::Sempre ||
                           (botao->isVisible() && (quando == QuandoF3::Visivel || botao->isEnabled()));
        if (corre) erp::ui::runHandler(pesquisa);
    });
}

erp::db::Database& dataBase() {
    return *erp::db::Database::FindByAlias(QStringLiteral("Data_Base"));
}

// Only shows the message; whether the exit stops is up to the caller. The bar-code and block exits
// throw EAbort afterwards, the payment-code exit carries on. A box kind other than Erro comes out
// as a warning.
void mostraRecusa(const RecusaCodigo& r) {
    erp::ui::dialogs().MessageDlg(r.mensagem,
                                  r.caixa == RecusaCodigo::Caixa::Erro ? erp::ui::MsgDlgType::Error
                                                                       : erp::ui::MsgDlgType::Warning,
                                  erp::ui::MsgDlgButtons::Ok, r.titulo);
}

// Takes the result of controle() as it comes: qobject_cast turns a null pointer or a control that
// is not a line edit into null, and the answer is then an empty text.
QString textoDe(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return {};
}

} // namespace

// ---- building ------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::constroiContasTributos(QWidget* pagina, int banco) {
    // The control names come from the same tab description that ligaTributos looks up later. The
    // wiring skips a control it cannot find, so the page must be built before ligaTributos runs or
    // its handlers are not attached.
    const auto tab = TabArrecadacaoDoBanco(banco);
    // A bank without such a tab leaves the page as it was. The page must arrive with a QVBoxLayout
    // already set, because rows are added to it at once and the last line casts to that type.
    if (!tab || !pagina) return;
    erp::db::DataSource* ds = &m_detalhe->DS_Titulo_Modalidade;
    // Files the control under its name in m_controles as well as naming the object, which is how
    // the wiring and the rules get at it; a second control with the same name would replace the
    // first in the map.
    auto reg = [this](QWidget* w, const QString& nome) {
        w->setObjectName(nome);
        m_controles[nome] = w;
        return w;
    };
    // Makes a framed row with a horizontal layout and hangs it at the bottom of pai, so the order
    // of the calls is the order on screen. fimLinha casts to QHBoxLayout and may therefore be
    // given only rows made here.
    auto linha = [&](QWidget* pai) {
        auto* f = new QFrame(pai);
        auto* h = new QHBoxLayout(f);
        h->setContentsMargins(2, 1, 2, 1);
        pai->layout()->addWidget(f);
        return f;
    };
    // A null rotulo leaves the caption out, as for the four blocks that share one, and a largura
    // of 0 sets no maximum width.
    auto edit = [&](QWidget* pai, const char* rotulo, const QString& nome, const char* coluna, int largura) {
        if (rotulo) pai->layout()->addWidget(new QLabel(s(rotulo), pai));
        // Held in a local so that the characters behind constData() stay alive during the
        // fieldEdit call.
        const QByteArray n = nome.toLatin1();
        auto* e = erp::forms::fieldEdit(pai, n.constData(), ds, coluna);
        reg(e, nome);
        if (largura) e->setMaximumWidth(largura);
        pai->layout()->addWidget(e);
        return e;
    };
    auto data = [&](QWidget* pai, const char* rotulo, const QString& nome, const char* coluna) {
        pai->layout()->addWidget(new QLabel(s(rotulo), pai));
        auto* d = new erp::ui::DbDateEdit(pai);
        reg(d, nome);
        d->SetDataSource(ds);
        d->SetDataField(s(coluna));
        d->setMaximumWidth(100);
        pai->layout()->addWidget(d);
        return d;
    };
    // Builds the "X" button only; its click is connected in ligaTributos, by name.
    auto botao = [&](QWidget* pai, const QString& nome, const char* dica) {
        auto* b = new QToolButton(pai);
        reg(b, nome);
        b->setText(QStringLiteral("X"));
        b->setToolTip(s(dica));
        pai->layout()->addWidget(b);
        return b;
    };
    // The closing stretch takes up the spare width and keeps the controls of the row together on
    // the left.
    auto fimLinha = [](QWidget* l) { static_cast<QHBoxLayout*>(l->layout())->addStretch(1); };

    // The group gets no data column here, so the choice lives on the screen and not in the row.
    auto* leiaute = new erp::ui::DbRadioGroup(s(" Tipo Lay-Out "), pagina);
    reg(leiaute, tab->leiaute);
    // The order matters: index 0 is the bar code and index 1 the typeable line, and both the
    // change handler in ligaTributos and saiBlocoLinhaDigitavel read the choice by index.
    leiaute->SetItems({s("Código de Barra"), s("Linha Digitável")});
    leiaute->SetColumns(2);
    leiaute->setMaximumWidth(360);
    leiaute->SetItemIndex(0);
    pagina->layout()->addWidget(leiaute);

    const QColor info(0xff, 0xff, 0xe1); // the info-tip yellow of the code fields
    // Starts from the palette the control already has and changes only the background role, so the
    // text and selection colours stay.
    auto amarelo = [&](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, info);
        w->setPalette(p);
    };
    auto* lc = linha(pagina);
    auto* codigo = edit(lc, "Código de Barras", tab->codigo, "CODIGO_BARRA_BOLETO", 340);
    codigo->setMinimumWidth(340);
    amarelo(codigo);
    botao(lc, tab->limpaCodigo, "Limpar Código de Barras");
    fimLinha(lc);
    auto* lb = linha(pagina);
    lb->layout()->addWidget(new QLabel(s("Linha Digitável"), lb));
    for (int i = 0; i < 4; ++i) {
        // Runs parallel to tab->blocos: block i is bound to column i, and limpaBlocosTributo
        // counts on the same pairing when it forms the column name from i + 1.
        const char* coluna[] = {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                "LINHA_DIGITAVEL_BLOCO4"};
        auto* b = edit(lb, nullptr, tab->blocos[i], coluna[i], 110);
        // The typeable line of a FEBRABAN collection slip has 48 digits, typed as 4 blocks of 12,
        // each made of 11 digits of the code and a check digit.
        b->setMaxLength(12);
        amarelo(b);
    }
    botao(lb, tab->limpaBlocos, "Limpar Linha Digitável");
    fimLinha(lb);
    auto* lv = linha(pagina);
    data(lv, "Vencimento", tab->vencimento, "DATA_VENCIMENTO_BOLETO");
    edit(lv, "Valor", tab->valor, "VALOR", 120);
    // The name of the payment date is derived from that of the code field: a name like
    // "edtXCodBarraY" gives "edtXDataPagamentoY". The code field's name must contain "CodBarra";
    // otherwise the replacement changes nothing and this control would take the code field's place
    // in m_controles. The copy keeps tab->codigo itself unchanged.
    data(lv, "Data Pagamento",
         QString(tab->codigo).replace(QStringLiteral("CodBarra"), QStringLiteral("DataPagamento")),
         "DATA_PAGAMENTO_BOLETO");
    fimLinha(lv);
    for (const CamposFgts& c : kFgtsArrecadacao) {
        // Bank 41, for example, passes only the first entry and gets the Banrisul controls; for
        // bank 33 the loop ends without adding a row.
        if (c.banco != banco) continue;
        auto* lf = linha(pagina);
        auto* caixa = erp::forms::fieldCheckBox(lf, c.caixa, "Pagamento de FGTS", ds, "PAGAMENTO_FGTS");
        reg(caixa, s(c.caixa));
        lf->layout()->addWidget(caixa);
        edit(lf, "Identificação do FGTS", s(c.id), "ID_FGTS", 160);
        edit(lf, "Lacre Conectividade Social", s(c.lacre), "NUMERO_LACRE_CONECT_SOCIAL", 120);
        edit(lf, "Dígito", s(c.digito), "DIGITO_LACRE_CONECT_SOCIAL", 30);
        fimLinha(lf);
    }
    // Must come last: the stretch takes the remaining height and holds the rows at the top of the
    // page.
    static_cast<QVBoxLayout*>(pagina->layout())->addStretch(1);
}

// Gives an invalid date when there is no list, its query is closed, or the column is absent or
// null. The callers hand the date on to the bar-code rules without testing it, so those rules have
// to accept an invalid one.
QDate TF_Titulo_Pagar_Detalhe_Modalidade::dataEmissaoTitulo() const {
    auto* lista = m_detalhe->lista();
    if (!lista || !lista->Q_TituloPagar.Active()) return {};
    const erp::db::Field* f = lista->Q_TituloPagar.FindField(QStringLiteral("DATA_EMISSAO"));
    return f && !f->IsNull() ? f->AsDateTime().date() : QDate();
}

// ---- wiring --------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaTributos() {
    // The contributor type on top of each tax tab.
    for (const GrupoContribuinte& c : kContribuintes) {
        // A page that is not on the form, or whose layout is not a box layout, is passed over: the
        // group has to go in at a given position, which only a QBoxLayout offers here.
        QWidget* p = controle(s(c.pagina));
        auto* caixa = p ? qobject_cast<QBoxLayout*>(p->layout()) : nullptr;
        if (!caixa) continue;
        const QString cnpj = c.cnpjUm ? QStringLiteral("1") : QStringLiteral("2");
        const QString cpf = c.cnpjUm ? QStringLiteral("2") : QStringLiteral("1");
        // The captions and the stored values pair up by position, so an entry added to one list
        // needs its partner in the other: "NB" is fifth and stores "6", since 5 is not used.
        auto* g = erp::forms::fieldRadioGroup(
            p, c.grupo, "Tipo Contribuinte", &m_detalhe->DS_Titulo_Modalidade, "TIPO_CONTRIBUINTE",
            {QStringLiteral("CNPJ"), QStringLiteral("CPF"), QStringLiteral("NIT / PIS / PASEP"),
             QStringLiteral("CEI"), QStringLiteral("NB"), s("Nº do Título"), QStringLiteral("DEBCAD"),
             s("REFERÊNCIA")},
            {cnpj, cpf, QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("7"),
             QStringLiteral("8"), QStringLiteral("9")});
        g->SetColumns(4);
        g->setMaximumWidth(640);
        m_controles[s(c.grupo)] = g;
        // Position 0 puts the group above whatever the page already holds.
        caixa->insertWidget(0, g);
    }
    for (int banco : kBancosArrecadacao) {
        const auto tab = TabArrecadacaoDoBanco(banco);
        // The name is captured by value because tab belongs to this turn of the loop, while the
        // connection outlives it.
        if (auto* g = qobject_cast<erp::ui::DbRadioGroup*>(controle(tab->leiaute)))
            connect(g, &erp::ui::DbRadioGroup::itemIndexChanged, this, [this, nome = tab->leiaute](int item) {
                // The page rules read the choice from the screen they keep, as they left it or as clicked.
                m_tela[nome].item = item;
                // Index 0 asks for the bar-code layout "B"; any other index counts as the typeable
                // line "L".
                erp::ui::runHandler([&] {
                    AjustaCamposCodBarraTributo(item == 0 ? QStringLiteral("B") : QStringLiteral("L"));
                });
            });
        if (QWidget* codigo = controle(tab->codigo)) {
            // Finds the field again and reads its text at the moment of the exit, so the routine
            // also works when it is started by name through rotinas rather than by the focus
            // leaving the field.
            auto sai = [this, banco] {
                saiCodigoBarraTributo(banco, textoDe(controle(TabArrecadacaoDoBanco(banco)->codigo)));
            };
            SetOnExit(codigo, [sai](QObject*) { sai(); });
            // Indexing creates an empty entry when there is none; a routine someone has already
            // put under this name is kept.
            auto& rotina = rotinas[tab->codigo + QStringLiteral("Exit")];
            if (!rotina) rotina = sai;
        }
        for (int i = 0; i < 4; ++i)
            if (QWidget* bloco = controle(tab->blocos[i]))
                SetOnExit(bloco, [this, banco, i](QObject*) { saiBlocoLinhaDigitavel(banco, i); });
        if (auto* b = qobject_cast<QAbstractButton*>(controle(tab->limpaCodigo)))
            connect(b, &QAbstractButton::clicked, this,
                    [this, banco] { erp::ui::runHandler([&] { limpaCodigoBarraTributo(banco); }); });
        if (auto* b = qobject_cast<QAbstractButton*>(controle(tab->limpaBlocos)))
            connect(b, &QAbstractButton::clicked, this,
                    [this, banco] { erp::ui::runHandler([&] { limpaBlocosTributo(banco); }); });
    }
    // The same two calls the layout group makes, here under fixed names so that they can be
    // started without a click.
    rotinas[QStringLiteral("AjustaCamposCodBarraTributo:B")] = [this] {
        AjustaCamposCodBarraTributo(QStringLiteral("B"));
    };
    rotinas[QStringLiteral("AjustaCamposCodBarraTributo:L")] = [this] {
        AjustaCamposCodBarraTributo(QStringLiteral("L"));
    };

    // A field without its search button still gets the check on exit; only the click and F3 are
    // left out.
    for (const CampoInss& c : kCamposInss) {
        const QString edit = s(c.edit);
        QWidget* w = controle(edit);
        auto* b = qobject_cast<QAbstractButton*>(controle(s(c.botao)));
        if (!w) continue;
        SetOnExit(w, [this, edit](QObject*) { saiCodigoPagamentoInss(edit); });
        if (!b) continue;
        // Click and F3 share this one lambda, which holds its own copy of the field name because
        // the loop variable is gone by the time it runs.
        auto pesquisa = [this, edit] { pesquisaCodigoPagamentoInss(edit); };
        connect(b, &QAbstractButton::clicked, this, [pesquisa] { erp::ui::runHandler(pesquisa); });
        f3Pesquisa(w, b, c.hsbc ? QuandoF3::Sempre : QuandoF3::Habilitado, pesquisa);
    }
    // The last number is the column of the GPS list each button brings back. It is reduced to a
    // yes or no below, and pesquisaGpsUnibanco turns that into 3 or 1 again, so a third column
    // would need more than a new entry here.
    for (auto [edit, botao, coluna] : {std::tuple{"dbeCodReceitaUnb", "psqCodPagGPSUnb", 1},
                                       std::tuple{"dbeTipoDocUnb", "psqTipoDocUnb", 3}}) {
        QWidget* w = controle(s(edit));
        auto* b = qobject_cast<QAbstractButton*>(controle(s(botao)));
        if (!w || !b) continue;
        const bool tipo = coluna == 3;
        auto pesquisa = [this, tipo] { pesquisaGpsUnibanco(tipo); };
        connect(b, &QAbstractButton::clicked, this, [pesquisa] { erp::ui::runHandler(pesquisa); });
        f3Pesquisa(w, b, QuandoF3::Visivel, pesquisa);
    }

    // Qt emits clicked for the user's click but not for setChecked, so a box that is merely set by
    // code does not trigger the FGTS rule.
    for (const char* n :
         {"ckPagFGTSBB", "ckPagFGTSReal", "CkBPgtoFGTSSicoob", "cxDBCheckBox1", "cxDBCheckBox2"})
        if (auto* caixa = qobject_cast<erp::ui::DbCheckBox*>(controle(s(n))))
            connect(caixa, &QAbstractButton::clicked, this,
                    [this] { erp::ui::runHandler([this] { pagamentoFgtsMudou(); }); });

    for (const auto& [nome, pagina] : kCadastroNaCobranca) {
        QWidget* p = controle(s(pagina));
        auto* caixa = p ? qobject_cast<QBoxLayout*>(p->layout()) : nullptr;
        if (!caixa) continue;
        auto* b = new QToolButton(p);
        b->setObjectName(s(nome));
        m_controles[s(nome)] = b;
        b->setText(QStringLiteral("Cadastrar Bancos"));
        b->setToolTip(QStringLiteral("Cadastrar Bancos"));
        // Above the page's closing stretch, under what the page already shows.
        caixa->insertWidget(caixa->count() > 0 ? caixa->count() - 1 : 0, b, 0, Qt::AlignLeft);
        erp::ui::connectHandler(b, &QToolButton::clicked, this, [this] { AbreCadastroBancos(this); });
    }
}

// ---- the bar-code tabs ---------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposCodBarraTributo(const QString& tipo) {
    // With no open row there is no code to judge, and the fields stay as they are.
    if (!MainTable || !MainTable->Active()) return;
    // The tab comes from the bank in contexto() and not from the group that was clicked, so only
    // the fields of the current bank change.
    const auto tab = TabArrecadacaoDoBanco(contexto().banco);
    if (!tab) return;
    const erp::db::Field* codigo = MainTable->FindField(QStringLiteral("CODIGO_BARRA_BOLETO"));
    // The qualified name is needed: inside the class the plain name would find this method and not
    // the rule of the same name.
    const CamposArrecadacao c = erp::payment_modalities::AjustaCamposCodBarraTributo(
        tipo, codigo ? codigo->AsString() : QString(), dataEmissaoTitulo());
    HabilitaEdicaoCampo(controle(tab->codigo), c.codigoEditavel);
    for (const QString& b : tab->blocos)
        HabilitaEdicaoCampo(controle(b), c.blocosEditaveis);
    HabilitaEdicaoCampo(controle(tab->vencimento), c.vencimentoEditavel);
    // The value is locked in both layouts, because it is filled from the decoded code by
    // saiCodigoBarraTributo.
    HabilitaEdicaoCampo(controle(tab->valor), false);
}

// Reached when the code field is left and from saiBlocoLinhaDigitavel once the blocks make up a
// code. An empty text returns at once, so leaving an empty field neither complains nor wipes what
// the row holds.
void TF_Titulo_Pagar_Detalhe_Modalidade::saiCodigoBarraTributo(int banco, const QString& texto) {
    if (texto.isEmpty() || !MainTable || !MainTable->Active()) return;
    const auto tab = TabArrecadacaoDoBanco(banco);
    const DecomposicaoArrecadacao d = DecompoeCodBarFEBRABAN(texto, dataEmissaoTitulo());
    // Refusal comes before any write below, so this method leaves the row untouched. The EAbort
    // cuts off the exit, and the caller with it, after the message has been shown.
    if (d.recusa) {
        mostraRecusa(*d.recusa);
        throw erp::core::EAbort();
    }
    const CodBarFEBRABAN& r = d.registro;
    // A row that is only being browsed is decoded but not written; the due-date field is still
    // locked or opened at the end.
    if (erp::forms::editando(*MainTable)) {
        // A column the query does not bring is passed over silently.
        auto escreve = [this](const char* coluna, const QVariant& valor) {
            if (erp::db::Field* f = MainTable->FindField(s(coluna))) f->SetValue(valor);
        };
        escreve("CODIGO_BARRA_BOLETO", r.codigoBarra);
        // A code without a valid due date leaves the date in the row alone, so one typed by hand
        // survives a new exit from the code field.
        if (r.dataVencimento.isValid())
            if (erp::db::Field* f = MainTable->FindField(QStringLiteral("DATA_VENCIMENTO_BOLETO")))
                f->SetAsDateTime(r.dataVencimento.startOfDay());
        escreve("LINHA_DIGITAVEL_BLOCO1", r.bloco(0));
        escreve("LINHA_DIGITAVEL_BLOCO2", r.bloco(1));
        escreve("LINHA_DIGITAVEL_BLOCO3", r.bloco(2));
        escreve("LINHA_DIGITAVEL_BLOCO4", r.bloco(3));
        escreve("LINHA_DIGITAVEL_BOLETO", r.linhaDigitavel);
        escreve("VALOR", r.valor);
        // For bank 33 the document value has to follow the amount of the code as well.
        if (banco == 33) escreve("VALOR_DOCUMENTO", r.valor);
    }
    // A date read from the code locks the field; without one the user has to supply it, so the
    // field opens.
    if (tab) HabilitaEdicaoCampo(controle(tab->vencimento), !r.dataVencimento.isValid());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::saiBlocoLinhaDigitavel(int banco, int indice) {
    const auto tab = TabArrecadacaoDoBanco(banco);
    if (!tab || !MainTable || !MainTable->Active()) return;
    // The blocks are read from the screen and not from the row, so the rule judges what the user
    // sees, including the block just left.
    std::array<QString, 4> blocos;
    for (int i = 0; i < 4; ++i)
        blocos[i] = textoDe(controle(tab->blocos[i]));
    // A missing group, or one with nothing chosen, counts as the bar-code layout; only index 1
    // means the typeable line.
    auto* g = qobject_cast<erp::ui::DbRadioGroup*>(controle(tab->leiaute));
    const LeiauteCodigo leiaute =
        g && g->ItemIndex() == 1 ? LeiauteCodigo::LinhaDigitavel : LeiauteCodigo::CodigoBarra;
    const SaidaBloco r = SaidaBlocoLinhaDigitavel(banco, blocos, indice, leiaute);
    if (r.recusa) {
        mostraRecusa(*r.recusa);
        // The rule names the control to go back to, which need not be the block that was left;
        // focus moves before the throw because nothing runs after it.
        if (QWidget* w = controle(r.recusa->foco)) w->setFocus();
        throw erp::core::EAbort();
    }
    // No refusal and no code means the rule has nothing to hand over yet, for this layout or these
    // blocks, and the exit simply goes on.
    if (!r.codigoBarra) return;
    if (erp::forms::editando(*MainTable))
        if (erp::db::Field* f = MainTable->FindField(QStringLiteral("CODIGO_BARRA_BOLETO")))
            f->SetValue(*r.codigoBarra);
    // From here the code goes the same way as a typed one, so the due date, the value, the four
    // blocks and the full line are rewritten from its decoding.
    saiCodigoBarraTributo(banco, *r.codigoBarra);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaCodigoBarraTributo(int banco) {
    const auto tab = TabArrecadacaoDoBanco(banco);
    if (!tab) return;
    // The screen is cleared even when the row is not being edited, and the focus goes back to the
    // field ready for a new code.
    if (auto* e = qobject_cast<QLineEdit*>(controle(tab->codigo))) {
        e->clear();
        e->setFocus();
    }
    // Only the code column is emptied. The blocks, value and due date decoded from it stay, and
    // the row is not put into edit just for this.
    if (MainTable && erp::forms::editando(*MainTable))
        if (erp::db::Field* f = MainTable->FindField(QStringLiteral("CODIGO_BARRA_BOLETO"))) f->Clear();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaBlocosTributo(int banco) {
    const auto tab = TabArrecadacaoDoBanco(banco);
    if (!tab) return;
    // Tested once for all the columns: outside edit or insert only the boxes on the screen are
    // emptied.
    const bool edita = MainTable && erp::forms::editando(*MainTable);
    for (int i = 0; i < 4; ++i) {
        if (auto* e = qobject_cast<QLineEdit*>(controle(tab->blocos[i]))) e->clear();
        if (edita)
            if (erp::db::Field* f =
                    MainTable->FindField(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1)))
                f->Clear();
    }
    // The full line is made up of the four blocks, so it goes with them; the bar code itself stays
    // and has its own clear button.
    if (edita)
        if (erp::db::Field* f = MainTable->FindField(QStringLiteral("LINHA_DIGITAVEL_BOLETO"))) f->Clear();
}

// ---- taxes without bar code ----------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::saiCodigoPagamentoInss(const QString& edit) {
    if (!MainTable || !MainTable->Active()) return;
    // The field of the HSBC tab always looks its code up under bank 399; the others use the bank
    // in contexto().
    const int banco = edit == QLatin1String("DBEdit11") ? 399 : contexto().banco;
    SaidaInss r;
    try {
        r = SaidaCodigoPagamentoInss(dataBase().session(), banco, textoDe(controle(edit)));
    } catch (const std::exception&) {
        // The exit goes on whatever the look-up met, but no key is left for a code it could not read.
        r.escritas = {{QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), QVariant()},
                      {QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"), QVariant()}};
    }
    // The message does not stop the exit: unlike the bar-code checks there is no EAbort, and the
    // columns the rule returned are still written.
    if (r.mensagem) mostraRecusa(*r.mensagem);
    if (!erp::forms::editando(*MainTable)) return;
    // An entry with an empty QVariant blanks its column, which is how the key and description of
    // an earlier code are removed when the look-up fails.
    for (const auto& [coluna, valor] : r.escritas)
        if (erp::db::Field* f = MainTable->FindField(coluna)) f->SetValue(valor);
}

// Serves both the search button and F3 of each payment-code field; edit says which field gets the
// focus and which one is checked afterwards.
void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaCodigoPagamentoInss(const QString& edit) {
    if (QWidget* w = controle(edit); w && w->isEnabled()) w->setFocus();
    if (!F_PesquisaGlobal) return;
    // The search form is shared, so each search closes the query and sets SQL, result column and
    // word search anew. Leaving one out would carry over the setting of the previous search, such
    // as the WordSearch that the GPS search turns off.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(PesquisaCodigoPagamentoInss());
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // A null or invalid answer means nothing was chosen. A choice is also dropped when the row is
    // not in edit or insert.
    if (v.isNull() || !v.isValid() || !MainTable || !erp::forms::editando(*MainTable)) return;
    erp::db::Field* f = MainTable->FindField(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    if (!f) return;
    f->SetValue(v.toLongLong());
    // Setting the field from code does not make the control lose focus, so the check is called by
    // hand to fill in the key and description. It reads the text of the edit and not the field, so
    // the value has to be set first.
    saiCodigoPagamentoInss(edit);
}

// Both Unibanco picks open the same list and differ only in the column brought back and the column
// written: 3 goes to TIPO_DOCUMENTO, 1 to CODIGO_RECEITA_TRIBUTO.
void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaGpsUnibanco(bool tipoDocumento) {
    const QString edit = tipoDocumento ? QStringLiteral("dbeTipoDocUnb") : QStringLiteral("dbeCodReceitaUnb");
    if (QWidget* w = controle(edit); w && w->isEnabled()) w->setFocus();
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SetSQL(SQL_TipoDocUnb);
    F_PesquisaGlobal->ResultField = tipoDocumento ? 3 : 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    // As in the payment-code search, no choice or no edit leaves the row alone; here no check
    // follows the write.
    if (v.isNull() || !v.isValid() || !MainTable || !erp::forms::editando(*MainTable)) return;
    if (erp::db::Field* f = MainTable->FindField(tipoDocumento ? QStringLiteral("TIPO_DOCUMENTO")
                                                               : QStringLiteral("CODIGO_RECEITA_TRIBUTO")))
        f->SetValue(v.toString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::pagamentoFgtsMudou() {
    if (!MainTable || !erp::forms::editando(*MainTable)) return;
    // The rule is told whether the row is new, so it can treat an insert differently from a change
    // to an existing row.
    const bool inserindo = MainTable->State() == erp::db::DataSetState::Insert;
    const erp::db::Field* fgts = MainTable->FindField(QStringLiteral("PAGAMENTO_FGTS"));
    if (fgts && FgtsDefineContribuinte(inserindo, fgts->Value()))
        if (erp::db::Field* f = MainTable->FindField(QStringLiteral("TIPO_CONTRIBUINTE")))
            f->SetValue(QStringLiteral("2"));
    // Comes after the write so that the screen is adjusted to the new contributor type, and runs
    // even when the rule left the type alone, since the box itself has changed.
    AjustaTelaModalidade();
}
