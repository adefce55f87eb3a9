// The modality editor's pages as rules: per bank and payment code what shows, locks, is captioned and
// written, on insert and edit, and what an earlier call leaves behind.
#include <gtest/gtest.h>

#include "payment_modalities/PaginasModalidade.h"

using namespace erp::payment_modalities;

namespace {

// Drives the page rules of the modality editor without a window. A screen model, a row and a
// context go into a Pagina; AjustaTelaModalidade changes the screen and the row in place and logs
// the names of the form handlers to call. The Editor helper keeps that screen and row across
// calls, so a test can follow one code with another and see what the earlier one left behind. Rows
// are tried as inserted and as edited, since many defaults are written on insert only. The last
// tests cover the save refusals, the fixed lists and the SQL texts.
QString u(const char* t) {
    return QString::fromUtf8(t);
}

// One bank page driven through a sequence of calls on the same screen, as the form does.
struct Editor {
    Tela tela;
    Linha linha;
    Contexto ctx;

    // Builds a title whose CODIGO_FAVORECIDO is 0, meaning no favoured party, so name and CNPJ
    // come from the supplier. The bank tab is shown last because it needs the bank and layout;
    // codes are applied only after that.
    Editor(int banco, EstadoLinha estado = EstadoLinha::Insercao, const char* leiaute = "") {
        ctx.banco = banco;
        ctx.leiaute = u(leiaute);
        ctx.estado = estado;
        ctx.titulo = {{u("CODIGO_FAVORECIDO"), 0},
                      {u("RAZAO_SOCIAL_FORNECEDOR"), u("Fazenda Boa Vista")},
                      {u("TIPO_PESSOA_FORNECEDOR"), u("J")},
                      {u("CGC_FORNECEDOR"), u("11222333000181")}};
        MostraTabBanco(tela, banco, ctx.leiaute);
    }
    // Applies one code as if chosen on the screen. escritas is emptied first so that escreveu
    // answers for this call alone, while valores and tela are kept. The Pagina is new each time,
    // so the returned calls are also those of this code alone.
    QStringList codigo(const char* c, Origem origem = Origem::Alteracao) {
        linha.valores[u("MODALIDADE_PAGAMENTO")] = u(c);
        linha.escritas.clear();
        ctx.origem = origem;
        Pagina p{tela, linha, ctx, {}, {}};
        AjustaTelaModalidade(p);
        return p.chamadas;
    }
    QString ativa(const char* controle) const {
        auto it = tela.ativa.find(u(controle));
        return it == tela.ativa.end() ? QString() : it->second;
    }
    bool mostra(const char* n) const { return tela.visivel(u(n)); }
    bool habilitado(const char* n) const { return tela.habilitado(u(n)); }
    QString legenda(const char* n) const {
        auto it = tela.controles.find(u(n));
        return it == tela.controles.end() ? QString() : it->second.legenda.value_or(QString());
    }
    // A group or item that no rule has touched counts as enabled, so a true result does not prove
    // that the page set it; a false one does.
    bool item(const char* grupo, int i) const {
        auto it = tela.controles.find(u(grupo));
        if (it == tela.controles.end()) return true;
        auto j = it->second.itens.find(i);
        return j == it->second.itens.end() || j->second;
    }
    // Gives an empty variant for a column the row lacks. isNull is then true both for that and for
    // a column written as null; escreveu tells the two apart.
    QVariant valor(const char* c) const {
        auto it = linha.valores.find(u(c));
        return it == linha.valores.end() ? QVariant() : it->second;
    }
    bool escreveu(const char* c) const {
        for (const auto& [coluna, v] : linha.escritas)
            if (coluna == u(c)) return true;
        return false;
    }
    // The visible sub-tabs of a list, in its order.
    QStringList visiveis(std::initializer_list<const char*> lista) const {
        QStringList r;
        for (const char* n : lista)
            if (mostra(n)) r << u(n);
        return r;
    }
};

// The group is searched as one piece of text and is not split at the commas. That is why "1" is
// found inside "01" and "3, 0" across "03, 05". The empty code needs its own refusal, since empty
// text is contained in any text.
TEST(PaginasModalidade, CodeGroupIsTextContainment) {
    struct Caso {
        const char* codigo;
        const char* grupo;
        bool dentro;
    } casos[] = {
        {"03", "01, 03, 05, 41, 43", true},   {"04", "01, 03, 05, 41, 43", false},
        {"", "01, 03, 05, 41, 43", false},    {"1", "01, 03, 05, 41, 43", true}, // a part of "01"
        {"3, 0", "01, 03, 05, 41, 43", true}, {"C", "CC, DOC, TED, CHQ", true},
        {"CHQ", "CC, DOC, TED, CHQ", true},   {"OUT", "CC, DOC, TED, CHQ", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(emGrupo(u(c.codigo), u(c.grupo)), c.dentro) << c.codigo;
}

// The layout is varied for bank 237 and is compared exactly: "CNAB 240" opens its own tab, while
// the same text with a trailing space falls back to TabBradesco, as an empty layout does. Banks
// 104 and 0 have no tab.
TEST(PaginasModalidade, OneBankTabAtMostByBankAndLayout) {
    struct Caso {
        int banco;
        const char* leiaute;
        const char* aba;
    } casos[] = {{1, "", "TabBrasil"},
                 {33, "", "TabSantander"},
                 {41, "", "tabBanrisul"},
                 {237, "PAGFOR", "TabBradesco"},
                 {237, "", "TabBradesco"},
                 {237, "CNAB 240", "TabBradescoCNAB240"},
                 {237, "CNAB 240 ", "TabBradesco"},
                 {341, "", "TabItau"},
                 {356, "", "TabReal"},
                 {399, "", "TabHSBC"},
                 {409, "", "TabUnibanco"},
                 {745, "", "TabCitibank"},
                 {637, "", "tabSofisa"},
                 {756, "", "TbSSicoob"},
                 {422, "", "tabSafra"},
                 {104, "", ""},
                 {0, "", ""}};
    for (const auto& c : casos) {
        Tela t;
        // Set beforehand so that the check below can see it cleared: showing a bank tab must
        // forget the last code.
        t.V_ModalidadePagamento = u("03");
        MostraTabBanco(t, c.banco, u(c.leiaute));
        QStringList visiveis;
        for (const auto& [nome, legenda] : tabsBancos())
            if (t.visivel(nome)) visiveis << nome;
        EXPECT_EQ(visiveis, c.aba[0] ? QStringList{u(c.aba)} : QStringList()) << c.banco << c.leiaute;
        EXPECT_TRUE(t.V_ModalidadePagamento.isEmpty());
    }
    ASSERT_EQ(tabsBancos().size(), 13u);
    EXPECT_EQ(tabsBancos()[5].second, u("Itaú"));
    EXPECT_EQ(tabsBancos()[9].second, u("CitiBank"));
}

// The caption itself is what the row stores, so trailing spaces and tabs are part of the key.
// Tidying a caption in the list would leave rows already saved with no item selected.
TEST(PaginasModalidade, CaptionsKeptByteForByteAndFoundAgain) {
    const auto& cnab = listaModalidades(237, u("CNAB 240"));
    ASSERT_EQ(cnab.size(), 33u);
    EXPECT_EQ(cnab[0].legenda, u("Cadastro de favorecidos \t"));
    EXPECT_EQ(cnab[0].codigo, u("99"));
    EXPECT_EQ(cnab[31].legenda, u("Tributo - IPVA\t"));
    EXPECT_EQ(cnab[31].codigo, u("25"));
    // A saved caption shows the same item again; without its tab it is another text and shows none.
    EXPECT_EQ(itemDaLegenda(cnab, u("TED - Outra Titularidade \t")), 20);
    EXPECT_EQ(itemDaLegenda(cnab, u("TED - Outra Titularidade")), -1);
    EXPECT_EQ(itemDaLegenda(cnab, u("Pix Transferência")), 18);
    const auto& santander = listaModalidades(33);
    EXPECT_EQ(santander[8].legenda, u("Caixa \"Autenticação\""));
    EXPECT_EQ(listaModalidades(341)[2].legenda, u("DOC \"C\""));
    EXPECT_EQ(listaModalidades(341)[5].legenda, u("DOC \"D\""));
    const auto& hsbc = listaModalidades(399);
    EXPECT_EQ(hsbc.back().legenda, u(" "));
    EXPECT_TRUE(hsbc.back().codigo.isEmpty());
    EXPECT_EQ(listaModalidades(745)[0].codigo, u("071"));
    EXPECT_EQ(listaModalidades(237, u("PAGFOR"))[7].codigo, u("30"));
    for (int banco : {41, 422, 637, 756})
        EXPECT_TRUE(listaModalidades(banco).empty()) << banco;
    for (int banco : {1, 33, 341, 356, 399, 409, 745})
        for (const auto& i : listaModalidades(banco))
            EXPECT_EQ(itemDaLegenda(listaModalidades(banco), i.legenda) >= 0, true) << banco;
}

TEST(PaginasModalidade, BancoDoBrasilPagesByCode) {
    // f and d say whether the favoured panel and its data panel are shown. tributos must list the
    // tax panels in the order in which visiveis is asked for them below, because the two lists are
    // compared in order.
    struct Caso {
        const char* codigo;
        const char* sub;
        bool f, d;
        const char* exercicio;
        QStringList tributos; // tax panels shown
    } casos[] = {
        {"01", "TabCreditoCCBB", true, true, "", {}},
        {"10", "TabCreditoCCBB", true, true, "", {}},
        {"31", "TabDupBancariaBB", true, true, "", {}},
        {"16",
         "TabTributoBB",
         false,
         false,
         "Exercício (DDMMAAAA)",
         {u("pnlDataExercicioBB"), u("pnlValorOutrasEntidadesBB")}},
        {"18",
         "TabTributoBB",
         false,
         false,
         "Exercício (MMAAAA)",
         {u("pnlDataExercicioBB"), u("pnlReceitaTributoBB"), u("pnlValorOutrasEntidadesBB")}},
        {"21",
         "TabTributoBB",
         false,
         false,
         "Exercício (MMAAAA) / N° Parcela",
         {u("pnlDataExercicioBB"), u("pnlIeTributoBB")}},
        {"23",
         "TabTributoBB",
         false,
         false,
         "Exercício (MMAAAA)",
         {u("pnlDataExercicioBB"), u("pnlParcelaTributoBB"), u("pnlValorOutrasEntidadesBB"),
          u("pnlIeTributoBB"), u("pnlDividaAtivaTributoBB")}},
    };
    for (const auto& c : casos) {
        // A new screen per case, so a panel found visible was not left there by the code before.
        Editor e(1);
        const QStringList chamadas = e.codigo(c.codigo);
        EXPECT_EQ(e.ativa("pgFormaLancBB"), u(c.sub)) << c.codigo;
        EXPECT_EQ(e.visiveis({"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB"}), QStringList{u(c.sub)});
        EXPECT_EQ(e.mostra("pnlFavorecidoBB"), c.f) << c.codigo;
        EXPECT_EQ(e.mostra("pnlDadosFavorecidoBB"), c.d) << c.codigo;
        EXPECT_EQ(e.legenda("lblExercicioBB"), u(c.exercicio)) << c.codigo;
        if (QString(u(c.sub)) == u("TabTributoBB")) {
            EXPECT_EQ(e.visiveis({"pnlFGTSBB", "pnlDataExercicioBB", "pnlParcelaTributoBB",
                                  "pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB", "pnlIeTributoBB",
                                  "pnlDividaAtivaTributoBB", "pnlTipoServicoTributoBB"}),
                      c.tributos)
                << c.codigo;
        }
        EXPECT_EQ(chamadas.contains(u("MontaGridCodBarra")), QString(u(c.sub)) == u("TabDupBancariaBB"));
    }
    // Locks after the table.
    Editor e(1);
    // One screen from here on, so each code must also undo the locks of the one before: 10 locks
    // the supplier's bank and account, 02 frees the bank and locks the branch, 05 frees the branch
    // and disables item 0, and 04 enables that item again.
    e.codigo("10");
    EXPECT_FALSE(e.habilitado("dbeCodBancoForn"));
    EXPECT_FALSE(e.habilitado("dbCcFornBB"));
    e.codigo("02");
    EXPECT_TRUE(e.habilitado("dbeCodBancoForn"));
    EXPECT_FALSE(e.habilitado("dbAgFornBB"));
    e.codigo("05");
    EXPECT_FALSE(e.item("rgTipoServicoBB", 0));
    EXPECT_TRUE(e.habilitado("dbAgFornBB"));
    e.codigo("04");
    EXPECT_FALSE(e.mostra("pnlTipoServPagBB"));
    EXPECT_TRUE(e.item("rgTipoServicoBB", 0));
}

TEST(PaginasModalidade, BancoDoBrasilBillsWithFgtsShowTheTaxTabBeside) {
    // With PAGAMENTO_FGTS at 1 the bill sub-tab stays the active one, and the tax sub-tab appears
    // beside it with the FGTS panel but without the period panel. Purpose 98 is written only
    // without FGTS; with it the column stays empty.
    for (int fgts : {0, 1}) {
        Editor e(1, EstadoLinha::Insercao);
        e.linha.valores[u("PAGAMENTO_FGTS")] = fgts;
        e.codigo("11");
        EXPECT_EQ(e.ativa("pgFormaLancBB"), u("TabDupBancariaBB"));
        EXPECT_EQ(e.mostra("TabTributoBB"), fgts == 1);
        EXPECT_EQ(e.mostra("pnlFGTSBB"), fgts == 1);
        EXPECT_FALSE(e.mostra("pnlDataExercicioBB"));
        EXPECT_TRUE(e.mostra("ckPagFGTSBB"));
        EXPECT_FALSE(e.mostra("pnlDadosFavorecidoBB"));
        EXPECT_EQ(e.valor("FINALIDADE_DOC").toString(), fgts ? QString() : u("98"));
    }
}

TEST(PaginasModalidade, SantanderCaptionsAndRemark) {
    Editor e(33);
    // The page reads the description from the row, so it has to be set before the code is applied;
    // otherwise the sub-tab caption would carry the previous text.
    e.linha.valores[u("DESCRICAO_MODALIDADE")] = u("Tributo - DARF Normal");
    e.codigo("16");
    EXPECT_EQ(e.ativa("pgFormaLancSantander"), u("TabTributoSantander"));
    EXPECT_EQ(e.legenda("TabTributoSantander"),
              u("Tributos e Impostos SEM código de barras - Tributo - DARF Normal"));
    EXPECT_EQ(e.legenda("lblExercicioSantander"), u("Exercício (\"DDMMAAAA\")"));
    EXPECT_TRUE(e.habilitado("dbeReferenciaTributoSantander"));
    EXPECT_FALSE(e.mostra("pnlObservacao"));
    // A stored description no item carries still captions the page.
    e.linha.valores[u("DESCRICAO_MODALIDADE")] = u("DARF antigo");
    e.codigo("17");
    EXPECT_EQ(e.legenda("TabTributoSantander"), u("Tributos e Impostos SEM código de barras - DARF antigo"));
    EXPECT_FALSE(e.habilitado("dbeReferenciaTributoSantander"));
    // 18 leaves the reference as 17 left it.
    e.codigo("18");
    EXPECT_FALSE(e.habilitado("dbeReferenciaTributoSantander"));
    EXPECT_TRUE(e.mostra("pnlReceitaTributoSantander"));
    // The credit sub-tab takes the description as its whole caption, with no fixed text in front.
    // Code 20 leaves the bank field open and shows the remark, 35 hides the remark, and 01 locks
    // the bank.
    e.linha.valores[u("DESCRICAO_MODALIDADE")] = u("Caixa \"Autenticação\"");
    e.codigo("20");
    EXPECT_EQ(e.ativa("pgFormaLancSantander"), u("TabCreditoCCSantander"));
    EXPECT_EQ(e.legenda("TabCreditoCCSantander"), u("Caixa \"Autenticação\""));
    EXPECT_FALSE(e.mostra("pnlTipoContaSantander"));
    EXPECT_FALSE(e.mostra("pnlCamaraCompensacaoSantander"));
    EXPECT_TRUE(e.mostra("pnlObservacao"));
    EXPECT_TRUE(e.habilitado("dbeCodBancoFornSantander"));
    e.codigo("35");
    EXPECT_FALSE(e.mostra("pnlObservacao"));
    e.codigo("01");
    EXPECT_FALSE(e.habilitado("dbeCodBancoFornSantander"));
    // From here the title has a favoured party, where the constructor's 0 means none. With one
    // set, code 03 leaves the bank search locked.
    e.ctx.titulo[u("CODIGO_FAVORECIDO")] = 9;
    e.codigo("03");
    EXPECT_FALSE(e.habilitado("psqBancoSantander1"));
    EXPECT_TRUE(e.mostra("pnlCamaraCompensacaoSantander"));
}

// The PIX codes bring up their own sub-tab and hide the bill one but do not touch the credit one.
// After 01 the credit sub-tab is therefore still visible under 45; after 25, which hides it, it
// stays hidden under 47.
TEST(PaginasModalidade, ItauPixKeepsTheCreditTabAndEnablesPurposesByCode) {
    Editor e(341, EstadoLinha::Edicao);
    e.codigo("01");
    EXPECT_TRUE(e.mostra("TabCreditoCCItau"));
    e.codigo("45");
    EXPECT_EQ(e.ativa("pgFormaLancItau"), u("tbPIX"));
    EXPECT_TRUE(e.mostra("TabCreditoCCItau")); // as the earlier call left it
    EXPECT_FALSE(e.mostra("TabDupBancariaItau"));
    // 45 pays by key and 47 by QR code, so each opens its own input and locks that of the other.
    EXPECT_TRUE(e.habilitado("memoChave"));
    EXPECT_FALSE(e.habilitado("memoQRCode"));
    EXPECT_EQ(e.valor("FINALIDADE_DOC").toString(), u("20"));
    e.codigo("25");
    EXPECT_FALSE(e.mostra("TabCreditoCCItau"));
    e.codigo("47");
    EXPECT_FALSE(e.mostra("TabCreditoCCItau"));
    EXPECT_FALSE(e.habilitado("cxTipoChave"));
    EXPECT_TRUE(e.habilitado("memoQRCode"));
    e.codigo("22");
    for (const char* n :
         {"pnlParcelaTributoItau", "pnlIeTributoItau", "pnlDividaAtivaTributoItau", "pnlHonorarioItau"})
        EXPECT_TRUE(e.mostra(n)) << n;
    EXPECT_FALSE(e.mostra("pnlValorOutrasEntidadesItau"));
    EXPECT_EQ(e.legenda("lblExercicioItau"), u("Exercício (MMAAAA)"));
    struct Itens {
        const char* codigo;
        std::vector<int> habilitados; // items 0 to 8 of rgTipoServicoItau
    } tabela[] = {
        {"01", {0, 1, 2, 4, 5, 6, 7, 8}}, {"05", {0, 2, 5, 8}}, {"22", {3}}, {"60", {4}}, {"45", {}}};
    for (const auto& c : tabela) {
        // The codes run on one screen, so each has to set the nine items both on and off. Going
        // from 22 to 60, item 3 must be disabled and item 4 enabled; 45 then turns them all off.
        e.codigo(c.codigo);
        for (int i = 0; i <= 8; ++i)
            EXPECT_EQ(e.item("rgTipoServicoItau", i),
                      std::find(c.habilitados.begin(), c.habilitados.end(), i) != c.habilitados.end())
                << c.codigo << " item " << i;
    }
}

TEST(PaginasModalidade, RealReferenceFollowsSixteenAndSeventeen) {
    Editor e(356);
    e.codigo("17");
    EXPECT_FALSE(e.habilitado("dbeReferenciaTributo"));
    EXPECT_EQ(e.legenda("lblExercicio"), u("Exercício (\"MMAAAA\")"));
    e.codigo("16");
    EXPECT_TRUE(e.habilitado("dbeReferenciaTributo"));
    e.codigo("19");
    // Code 19 shows one of the eight tax panels. Asking for all eight proves that the other seven
    // are hidden, including any left by 17 or 16.
    EXPECT_EQ(e.visiveis({"pnlFGTSReal", "pnlDataExercicio", "pnlParcelaTributoReal", "pnlReceitaTributoReal",
                          "pnlValorOutrasEntidadesReal", "pnlIeTributoReal", "pnlDividaAtivaTributoReal",
                          "pnlTipoServicoTributoReal"}),
              QStringList{u("pnlTipoServicoTributoReal")});
    e.codigo("27");
    EXPECT_EQ(e.ativa("pgFormaLancReal"), u("TabIpvaReal"));
    EXPECT_FALSE(e.mostra("pnlParcelaIpvaReal"));
    e.codigo("01");
    EXPECT_FALSE(e.habilitado("psqBancoReal1"));
}

TEST(PaginasModalidade, UnibancoAndCitibank) {
    Editor e(409);
    // An empty code still sets the service items: 4 and 5 are enabled and 0 is not. Code 01 later
    // on the same screen has to disable item 4 again.
    e.codigo("");
    EXPECT_TRUE(e.item("rgTipoServicoUnb", 4));
    EXPECT_TRUE(e.item("rgTipoServicoUnb", 5));
    EXPECT_FALSE(e.item("rgTipoServicoUnb", 0));
    e.codigo("07");
    EXPECT_EQ(e.ativa("pgFormaLancUnb"), u("TabTributoUnb"));
    EXPECT_TRUE(e.mostra("pnlTipoDocumentoTribUnb"));
    EXPECT_TRUE(e.mostra("psqCodPagGPSUnb"));
    EXPECT_EQ(e.legenda("lblExercicioUnb"), u("Exercício (AAAAMM)"));
    e.codigo("05");
    EXPECT_TRUE(e.mostra("pnlReceitaTributoUnb"));
    EXPECT_FALSE(e.habilitado("dbeReferenciaTributoUnb"));
    e.codigo("01");
    EXPECT_TRUE(e.item("rgCamaraCompensacaoUnb", 2));
    EXPECT_FALSE(e.item("rgTipoServicoUnb", 4));

    Editor c(745);
    EXPECT_TRUE(c.codigo("073").contains(u("dbeFilialCitiBankExit")));
    EXPECT_TRUE(c.mostra("pnlFilialCCCtb"));
    // The call log starts empty for this code, so the absence of dbeFilialCitiBankExit below shows
    // that 081 does not ask for it, although 073 did on the same screen.
    const QStringList chamadas = c.codigo("081");
    EXPECT_EQ(c.ativa("pgFormaLancCtb"), u("TabDupBancariaCtb"));
    EXPECT_TRUE(chamadas.contains(u("MontaGridCodBarra")));
    EXPECT_FALSE(chamadas.contains(u("dbeFilialCitiBankExit")));
}

TEST(PaginasModalidade, BradescoCnab240ByCode) {
    Editor e(237, EstadoLinha::Insercao, "CNAB 240");
    e.codigo("45");
    EXPECT_EQ(e.visiveis({"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco",
                          "TabIpvaBradeco", "TabContasTributosComCodigoBarras", "TabPix"}),
              QStringList{u("TabPix")});
    // Besides its sub-tab, 45 sets data on an inserted row: the payment type goes to item 0 and
    // the purpose to 01.
    EXPECT_EQ(e.tela.item(u("cxDBRG_tipo_do_pagamento")), 0);
    EXPECT_EQ(e.valor("FINALIDADE_DOC").toString(), u("01"));
    EXPECT_FALSE(e.habilitado("DBM_pix_qrcode"));
    e.codigo("22");
    EXPECT_EQ(e.ativa("pgFormaLancBradesco"), u("TabTributoBradesco"));
    EXPECT_FALSE(e.mostra("TabPix"));
    EXPECT_TRUE(e.item("rgTipoServicoBradesco", 3));
    for (int i : {0, 1, 2})
        EXPECT_FALSE(e.item("rgTipoServicoBradesco", i));
    EXPECT_FALSE(e.mostra("pnlDadosFavorecidoBradesco"));
    // The text after the colon is the argument of the logged call. Bradesco passes B here;
    // Banrisul passes L to the same handler when its layout choice is at item 1.
    EXPECT_TRUE(e.codigo("11").contains(u("AjustaCamposCodBarraTributo:B")));
    e.codigo("99"); // not listed: sub-tabs as 11 left them
    EXPECT_EQ(e.ativa("pgFormaLancBradesco"), u("TabContasTributosComCodigoBarras"));
    e.codigo("10");
    EXPECT_FALSE(e.habilitado("dbCcFornBradesco"));
    EXPECT_TRUE(e.item("rgTipoServicoBradesco", 0));
}

TEST(PaginasModalidade, BradescoPagforOnShowAndByCode) {
    Editor e(237, EstadoLinha::Insercao, "PAGFOR");
    // Runs the rules for showing the window, which are separate from those for a code change:
    // AjustaMostraBradescoHsbc sets the active page and the locks that AjustaTelaModalidade
    // afterwards leaves as they are.
    auto mostra = [&](const char* codigo) {
        e.linha.valores[u("MODALIDADE_PAGAMENTO")] = u(codigo);
        Pagina p{e.tela, e.linha, e.ctx, {}, {}};
        AjustaMostraBradescoHsbc(p);
        return p.chamadas;
    };
    e.linha.valores[u("CODIGO_BANCO_FORNECEDOR")] = 341;
    EXPECT_TRUE(mostra("31").contains(u("edBancoExit")));
    EXPECT_EQ(e.ativa("PageControl2"), u("TabSheet_terceiro"));
    // value() throws when the property was never set, so this also proves that showing the row
    // wrote the lock.
    EXPECT_TRUE(e.tela.controles[u("DBEdit1")].somenteLeitura.value());
    e.codigo("31");
    EXPECT_EQ(e.ativa("PageControl2"), u("TabSheet_terceiro"));         // the page is not changed
    EXPECT_TRUE(e.tela.controles[u("DBEdit1")].somenteLeitura.value()); // nor the amount's lock
    e.codigo("07");
    EXPECT_EQ(e.legenda("TabSheet_doc"), u("TED CIP"));
    EXPECT_EQ(e.valor("CAMPO_LIVRE").toString(), u("C"));
    // Panel14 needs a supplier bank other than 237: 341 shows it, while 237 and an empty bank hide
    // it. The loop stays on one screen, so the last round must hide what the second one showed.
    for (const auto& [banco, panel] :
         std::vector<std::pair<QVariant, bool>>{{237, false}, {341, true}, {QVariant(), false}}) {
        e.linha.valores[u("CODIGO_BANCO_FORNECEDOR")] = banco;
        e.codigo("30");
        EXPECT_EQ(e.mostra("Panel14"), panel) << banco.toString().toStdString();
        EXPECT_EQ(
            e.visiveis({"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp", "TabDDA"}),
            QStringList{u("TabDDA")});
    }
    Editor edit(237, EstadoLinha::Edicao, "PAGFOR");
    edit.codigo("07");
    EXPECT_FALSE(edit.escreveu("CAMPO_LIVRE"));
}

TEST(PaginasModalidade, HsbcOnShow) {
    Editor e(399, EstadoLinha::Edicao);
    e.linha.valores[u("MODALIDADE_PAGAMENTO")] = u("34");
    Pagina p{e.tela, e.linha, e.ctx, {}, {}};
    // Code 34 brings up the extra fields and makes DBEdit7 to DBEdit10 read-only. Showing 02
    // afterwards undoes part of that: DBEdit7 becomes editable and DBEdit11 is hidden, but DBEdit8
    // stays locked.
    AjustaMostraBradescoHsbc(p);
    EXPECT_EQ(e.legenda("TabSheet1"), u("Arrecadação de Tributos Federeais"));
    for (const char* n : {"Label17", "DBEdit11", "DBText4", "SpeedButton9"})
        EXPECT_TRUE(e.mostra(n));
    for (const char* n : {"DBEdit7", "DBEdit8", "DBEdit9", "DBEdit10"})
        EXPECT_TRUE(e.tela.controles[u(n)].somenteLeitura.value()) << n;
    e.linha.valores[u("MODALIDADE_PAGAMENTO")] = u("02");
    AjustaMostraBradescoHsbc(p);
    EXPECT_FALSE(e.tela.controles[u("DBEdit7")].somenteLeitura.value());
    EXPECT_TRUE(e.tela.controles[u("DBEdit8")].somenteLeitura.value());
    EXPECT_FALSE(e.mostra("DBEdit11"));
    // HSBC has no branch when the code changes.
    e.codigo("30");
    EXPECT_EQ(e.ativa("PageControl3"), u("TabSheet1"));
}

// The chamber a database-list bank derives from the code, on insert and edit.
TEST(PaginasModalidade, ChamberDerivedFromTheCode) {
    struct Caso {
        int banco;
        const char* codigo;
        EstadoLinha estado;
        // There are three states: besides invalid and plain text, a variant holding a null pointer
        // means that the rule must write null to the column.
        QVariant camara; // invalid: not written
        bool travada;
    } casos[] = {
        {41, "05", EstadoLinha::Edicao, u("700"), true},
        {41, "05", EstadoLinha::Insercao, u("700"), true}, // the defaults skip 05, the screen does not
        {41, "10", EstadoLinha::Insercao, u("018"), true},
        {41, "10", EstadoLinha::Edicao, QVariant(), false},
        {41, "45", EstadoLinha::Edicao, u("009"), true},
        {41, "45", EstadoLinha::Insercao, u("009"), false},
        {41, "01", EstadoLinha::Insercao, QVariant(QVariant::fromValue(nullptr)), false},
        {637, "44", EstadoLinha::Edicao, u("018"), true},
        {637, "44", EstadoLinha::Insercao, u("018"), true},
        {637, "50", EstadoLinha::Edicao, QVariant(QVariant::fromValue(nullptr)), false},
        {756, "03", EstadoLinha::Edicao, u("700"), true},
        {756, "05", EstadoLinha::Edicao, QVariant(QVariant::fromValue(nullptr)), false},
    };
    for (const auto& c : casos) {
        // The row state changes the outcome for the same bank and code: 41 with 10 writes 018 and
        // locks the group on insert, but on edit leaves the chamber alone and the group open.
        Editor e(c.banco, c.estado);
        e.linha.valores[u("CODIGO_COMPENSACAO")] = u("XXX");
        e.codigo(c.codigo);
        const char* grupo = c.banco == 41    ? "rgpBanrisulCamaraCompensacao"
                            : c.banco == 637 ? "rgpSofisaCamaraCompensacao"
                                             : "cxDBRadioGroup28";
        const QString caso = QString::number(c.banco) + u(" ") + u(c.codigo) +
                             (c.estado == EstadoLinha::Edicao ? u(" edit") : u(" insert"));
        // The order of the tests matters. A variant holding a null pointer is still valid, so it
        // passes this one and is caught by the type check below; comparing it through toString
        // would mix up null and empty text.
        if (!c.camara.isValid()) {
            EXPECT_EQ(e.valor("CODIGO_COMPENSACAO").toString(), u("XXX")) << caso.toStdString();
        } else if (c.camara.metaType().id() == QMetaType::Nullptr) {
            EXPECT_TRUE(e.valor("CODIGO_COMPENSACAO").isNull()) << caso.toStdString();
        } else {
            EXPECT_EQ(e.valor("CODIGO_COMPENSACAO").toString(), c.camara.toString()) << caso.toStdString();
        }
        EXPECT_EQ(!e.habilitado(grupo), c.travada) << caso.toStdString();
    }
}

TEST(PaginasModalidade, ShowingAnEditedRowWritesNothing) {
    for (int banco : {41, 637, 756, 422, 1, 33, 341}) {
        Editor e(banco, EstadoLinha::Edicao);
        // Picks for each bank a code that does write when changed on an edited row, so that the
        // second half of the loop has something to find.
        const char* codigo = banco == 422                ? "DOC"
                             : banco == 1 || banco == 33 ? "11"
                             : banco == 341              ? "45"
                                                         : "03";
        e.codigo(codigo, Origem::Mostra);
        EXPECT_TRUE(e.linha.escritas.empty()) << banco;
        // The same code on the same screen, now as a change, must write. Without this half the
        // test would also pass for a bank whose rules write nothing at all.
        e.codigo(codigo, Origem::Alteracao);
        EXPECT_FALSE(e.linha.escritas.empty()) << banco;
    }
}

TEST(PaginasModalidade, BanrisulPages) {
    Editor e(41, EstadoLinha::Edicao);
    QStringList chamadas = e.codigo("10");
    EXPECT_EQ(e.ativa("pgcBanrisulTipoDocumentos"), u("tabBanrisulContaCorrente"));
    EXPECT_TRUE(e.habilitado("rgpBanrisulCamaraCompensacao"));
    EXPECT_TRUE(chamadas.contains(u("ckb_Banrisul_tipo_chave_pixClick")));
    EXPECT_FALSE(e.escreveu("CODIGO_COMPENSACAO"));
    e.codigo("45");
    for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
        EXPECT_TRUE(e.habilitado(n)) << n;
    EXPECT_FALSE(e.tela.controles[u("edt_Banrisul_chave_pix")].somenteLeitura.value());
    e.codigo("01");
    EXPECT_FALSE(e.habilitado("pnlBanrisulPix"));
    EXPECT_TRUE(e.tela.controles[u("edt_Banrisul_chave_pix")].somenteLeitura.value());
    e.linha.valores[u("CODIGO_BANCO_FORNECEDOR")] = 104;
    EXPECT_TRUE(e.codigo("20").contains(u("edtBanrisulBancoFornecedorTTExit")));
    EXPECT_EQ(e.ativa("pgcBanrisulTipoDocumentos"), u("tabBanrisulTT"));
    // Stands for the user choosing the second layout: the page reads the selected item and passes
    // it on as L.
    e.tela[u("RdGTipoLayoutTributosBanrisul")].item = 1;
    EXPECT_TRUE(e.codigo("11").contains(u("AjustaCamposCodBarraTributo:L")));
    e.codigo("17");
    EXPECT_FALSE(e.mostra("PnlBanrisulFavorecido"));
    EXPECT_FALSE(e.mostra("edtBanrisulTributoNumeroReferencia"));
    EXPECT_EQ(e.legenda("LblExercicioBanrisul"), u("Exercício (MMAAAA)"));
    // The input length follows the format in the caption: MMAAAA takes 6 characters. Code 16 has
    // to raise the limit to 8 on the same screen.
    EXPECT_EQ(e.tela.controles[u("edtExercicioBanrisul")].tamanhoMaximo, 6);
    e.codigo("16");
    EXPECT_TRUE(e.mostra("edtBanrisulTributoNumeroReferencia"));
    EXPECT_TRUE(e.mostra("ettBanrisulTributoCodPagamento"));
    EXPECT_FALSE(e.mostra("PnlBanrisulFavorecido"));
    EXPECT_EQ(e.tela.controles[u("edtExercicioBanrisul")].tamanhoMaximo, 8);
    e.codigo("19"); // in no group: top and favoured panel only
    EXPECT_FALSE(e.mostra("pgcBanrisulTipoDocumentos"));
    EXPECT_TRUE(e.mostra("PnlBanrisulFavorecido"));
}

TEST(PaginasModalidade, SafraPages) {
    Editor e(422, EstadoLinha::Insercao);
    // A chamber left from an earlier choice. DOC overwrites it with 01 and moves the radio group
    // to item 0, so that row and screen agree.
    e.linha.valores[u("CODIGO_COMPENSACAO")] = u("02");
    e.codigo("DOC");
    EXPECT_EQ(e.tela.item(u("rgpSafraCamaraCompensacao")), 0);
    EXPECT_EQ(e.valor("CODIGO_COMPENSACAO").toString(), u("01"));
    EXPECT_FALSE(e.habilitado("rgpSafraCamaraCompensacao"));
    EXPECT_EQ(e.legenda("tabSafraContaCorrente"), u("DOC / TED / Crédito em Conta"));
    e.codigo("CHQ");
    EXPECT_FALSE(e.mostra("pnlSafraCamaraCompensacao"));
    EXPECT_EQ(e.legenda("tabSafraContaCorrente"), u("Cheque Administrativo"));
    EXPECT_EQ(e.tela.item(u("rgSafraTipoDocumento")), 5);
    EXPECT_EQ(e.tela.item(u("rgSafraCodigoOcorrencia")), 0);
    e.codigo("CAB"); // the caption of the credit sub-tab stays
    EXPECT_EQ(e.legenda("tabSafraContaCorrente"), u("Cheque Administrativo"));
    EXPECT_EQ(e.legenda("tabSafraTitulo"), u("Liquidação de cobrança"));
    // A choice already made must survive: COB sets the document type to item 5 but does not reset
    // the occurrence code. CHQ, which works on its own group, found nothing selected there and
    // took item 0.
    e.tela[u("rgSafraCodigoOcorrenciaTT")].item = 3;
    e.codigo("COB");
    EXPECT_EQ(e.tela.item(u("rgSafraCodigoOcorrenciaTT")), 3);
    EXPECT_EQ(e.tela.item(u("rgSafraTipoDocumentoTT")), 5);
}

TEST(PaginasModalidade, SofisaAndSicoobPages) {
    Editor e(637, EstadoLinha::Edicao);
    // The QR code input is open and the key input locked, as for Itaú. The payment type goes to
    // item 0 even though the row is being edited.
    e.codigo("47");
    EXPECT_EQ(e.ativa("pgcSofisaTipoDocumentos"), u("tabSofisaPIX"));
    EXPECT_TRUE(e.habilitado("edt_sofisa_pix_qrcode"));
    EXPECT_FALSE(e.habilitado("edt_Sofisa_chave_pix"));
    EXPECT_EQ(e.tela.item(u("ckb_sofisa_tipo_do_pagamento")), 0);
    e.codigo("17");
    EXPECT_FALSE(e.mostra("pnlSofisaFavorecido"));
    EXPECT_FALSE(e.mostra("lblSofisaTributoNumeroReferencia"));
    EXPECT_EQ(e.tela.controles[u("edtExercicioSofisa")].tamanhoMaximo, 6);
    // 27 has no sub-tab of its own here, unlike bank 356 with its TabIpvaReal, and uses the tax
    // one.
    e.codigo("27");
    EXPECT_EQ(e.ativa("pgcSofisaTipoDocumentos"), u("tabSofisaTributo"));

    Editor s(756, EstadoLinha::Edicao);
    s.codigo("18");
    EXPECT_FALSE(s.mostra("PnlFavorecidoCPF_CNPJSicoob"));
    EXPECT_FALSE(s.mostra("Label310"));
    EXPECT_EQ(s.legenda("LblExercicioSicoob"), u("Exercício (DDMMAAAA)"));
    // 20 belongs to no page of this bank: the whole page control is hidden, and the favoured panel
    // that 18 had hidden comes back.
    s.codigo("20");
    EXPECT_FALSE(s.mostra("PgCSicoob"));
    EXPECT_TRUE(s.mostra("PnlFavorecidoCPF_CNPJSicoob"));
}

TEST(PaginasModalidade, DatabaseListDefaultsOnInsertOnly) {
    Editor e(41, EstadoLinha::Insercao);
    // These values try the different defaults of a credit code: a bank of "0" counts as none and
    // goes to null, the bar code is emptied, and a purpose already present is kept.
    e.linha.valores[u("CODIGO_BANCO_FORNECEDOR")] = u("0");
    e.linha.valores[u("CODIGO_BARRA_BOLETO")] = u("2379...");
    e.linha.valores[u("FINALIDADE_DOC")] = u("07");
    e.codigo("03");
    EXPECT_EQ(e.valor("TIPO_PESSOA_FAVORECIDO").toString(), u("F"));
    EXPECT_TRUE(e.valor("CODIGO_BANCO_FORNECEDOR").isNull());
    EXPECT_TRUE(e.valor("CODIGO_BARRA_BOLETO").isNull());
    EXPECT_EQ(e.valor("FINALIDADE_DOC").toString(), u("07")); // Banrisul: only when empty
    EXPECT_EQ(e.valor("FINALIDADE_TED").toString(), u("5"));
    EXPECT_EQ(e.valor("INDICATIVO_FORMA_PAGAMENTO").toString(), u("01"));
    EXPECT_EQ(e.tela.V_ModalidadePagamento, u("03"));
    // The boleto code goes further than the credit one before it: it replaces the purpose 07 with
    // 3 and empties the chamber.
    e.codigo("30");
    EXPECT_EQ(e.valor("FINALIDADE_DOC").toString(), u("3"));
    EXPECT_TRUE(e.valor("CODIGO_COMPENSACAO").isNull());
    // Back to credit from a boleto: the bar-code type goes.
    e.linha.valores[u("ID_TIPO_CODBAR")] = 4;
    e.codigo("41");
    EXPECT_TRUE(e.valor("ID_TIPO_CODBAR").isNull());
    // The supplier's PIX key fills an emptied key.
    e.ctx.chavePixFornecedor = u("financeiro@boavista.com.br");
    e.ctx.tipoChaveFornecedor = u("02");
    e.linha.valores[u("CONTA_CORRENTE_FORNECEDOR")] = u("12345");
    e.codigo("45");
    EXPECT_EQ(e.valor("CODIGO_COMPENSACAO").toString(), u("009"));
    EXPECT_TRUE(e.valor("CONTA_CORRENTE_FORNECEDOR").isNull());
    EXPECT_EQ(e.valor("CHAVE_PIX").toString(), u("financeiro@boavista.com.br"));

    Editor s(637, EstadoLinha::Insercao);
    s.linha.valores[u("FINALIDADE_DOC")] = u("07");
    s.codigo("05");
    EXPECT_EQ(s.valor("FINALIDADE_DOC").toString(), u("20")); // Sofisa: always
    // The reference number survives code 16 and is emptied by 17, which matches the screen, where
    // 17 hides the label of that field.
    s.linha.valores[u("NUMERO_REFERENCIA_TRIBUTO")] = u("123");
    s.codigo("16");
    EXPECT_EQ(s.valor("NUMERO_REFERENCIA_TRIBUTO").toString(), u("123"));
    s.codigo("17");
    EXPECT_TRUE(s.valor("NUMERO_REFERENCIA_TRIBUTO").isNull());

    Editor f(422, EstadoLinha::Insercao);
    f.codigo("TED");
    EXPECT_EQ(f.valor("TIPO_DOCUMENTO").toString(), u("OUT"));
    EXPECT_EQ(f.tela.V_ModalidadePagamento, u("TED"));
    Editor ed(422, EstadoLinha::Edicao);
    ed.codigo("TED");
    EXPECT_FALSE(ed.escreveu("TIPO_PESSOA_FAVORECIDO"));
}

TEST(PaginasModalidade, CommonTailFillsOrEmptiesTheFavouredPayerAndDrawer) {
    // A new Banco do Brasil row: tax codes hide the favoured panels, so name and CNPJ go.
    Editor bb(1, EstadoLinha::Insercao);
    bb.codigo("01");
    EXPECT_EQ(bb.valor("RAZAO_SOCIAL_FAVORECIDO").toString(), u("Fazenda Boa Vista"));
    EXPECT_EQ(bb.valor("CNPJ_CPF_FAVORECIDO").toString(), u("11222333000181"));
    bb.codigo("16");
    EXPECT_TRUE(bb.valor("RAZAO_SOCIAL_FAVORECIDO").isNull());
    EXPECT_TRUE(bb.valor("CNPJ_CPF_FAVORECIDO").isNull());
    // Itaú: payer from the company, drawer from the favoured party, on an inserted row.
    Editor it(341, EstadoLinha::Insercao);
    // The payer is filled from this map, whose keys are in lower case while those of the title are
    // in upper case.
    it.ctx.empresa = std::map<QString, QVariant>{{u("razao_social"), u("Frigorífico Torqa")},
                                                 {u("tipo_pessoa"), u("J")},
                                                 {u("cgc"), u("99888777000166")}};
    it.linha.valores[u("RAZAO_SOCIAL_FAVORECIDO")] = u("Fazenda Boa Vista");
    it.linha.valores[u("CNPJ_CPF_FAVORECIDO")] = u("11222333000181");
    it.codigo("30");
    EXPECT_EQ(it.valor("RAZAO_SOCIAL_PAGADOR").toString(), u("Frigorífico Torqa"));
    EXPECT_EQ(it.valor("CNPJ_CPF_PAGADOR").toString(), u("99888777000166"));
    EXPECT_EQ(it.valor("RAZAO_SOCIAL_SACADOR").toString(), u("Fazenda Boa Vista"));
    EXPECT_EQ(it.valor("CNPJ_CPF_SACADOR").toString(), u("11222333000181"));
    // Another bank's row leaves payer and drawer alone.
    Editor sa(33, EstadoLinha::Insercao);
    sa.codigo("30");
    EXPECT_FALSE(sa.escreveu("RAZAO_SOCIAL_PAGADOR"));
    // A title with a favoured party gives its account.
    Editor fav(237, EstadoLinha::Insercao, "CNAB 240");
    // A code other than 0 switches the source: the favoured party's name and CPF replace the
    // supplier's, and the columns ending in _CCE give bank 104 and account 5555.
    fav.ctx.titulo[u("CODIGO_FAVORECIDO")] = 77;
    fav.ctx.titulo[u("CGC_FAVORECIDO")] = u("12345678909");
    fav.ctx.titulo[u("RAZAO_FAVORECIDO")] = u("João Favorecido");
    fav.ctx.titulo[u("CODIGO_BANCO_FAVORECIDO_CCE")] = 104;
    fav.ctx.titulo[u("CONTA_FAVORECIDO_CCE")] = u("5555");
    fav.codigo("01");
    EXPECT_EQ(fav.valor("CNPJ_CPF_FAVORECIDO").toString(), u("12345678909"));
    EXPECT_EQ(fav.valor("CODIGO_BANCO_FORNECEDOR").toInt(), 104);
    EXPECT_EQ(fav.valor("CONTA_CORRENTE_FORNECEDOR").toString(), u("5555"));
    EXPECT_EQ(fav.valor("RAZAO_SOCIAL_FAVORECIDO").toString(), u("João Favorecido"));
    // Edited rows keep what they have.
    Editor ed(1, EstadoLinha::Edicao);
    ed.linha.valores[u("RAZAO_SOCIAL_FAVORECIDO")] = u("Outro");
    ed.codigo("16");
    EXPECT_EQ(ed.valor("RAZAO_SOCIAL_FAVORECIDO").toString(), u("Outro"));
}

TEST(PaginasModalidade, SetaModalidadeBBByItem) {
    Editor e(1, EstadoLinha::Edicao);
    // Here the description leads and the code follows, the reverse of codigo. escritas is emptied
    // so that escreveu speaks of the last description only.
    auto seta = [&](const char* descricao) {
        e.linha.valores[u("DESCRICAO_MODALIDADE")] = u(descricao);
        e.linha.escritas.clear();
        Pagina p{e.tela, e.linha, e.ctx, {}, {}};
        SetaModalidadeBB(p);
    };
    // Starts from another bank's number: a credit to an account forces the supplier bank to 1, and
    // the payment order then empties it.
    e.linha.valores[u("CODIGO_BANCO_FORNECEDOR")] = 341;
    seta("Crédito em Conta Corrente");
    EXPECT_EQ(e.valor("MODALIDADE_PAGAMENTO").toString(), u("01"));
    EXPECT_EQ(e.valor("CODIGO_BANCO_FORNECEDOR").toInt(), 1);
    seta("OP à disposição");
    EXPECT_TRUE(e.valor("CODIGO_BANCO_FORNECEDOR").isNull());
    EXPECT_EQ(e.valor("MODALIDADE_PAGAMENTO").toString(), u("10"));
    seta("Tributo - DARF Simples");
    EXPECT_FALSE(e.escreveu("CODIGO_RECEITA_TRIBUTO")); // insert only
    seta("nenhum item");
    // A description that matches no item changes nothing, so the 18 set by DARF Simples remains.
    EXPECT_EQ(e.valor("MODALIDADE_PAGAMENTO").toString(), u("18"));
    // On an inserted row the same description also gives revenue code 6106, purpose 98 and person
    // type F; the edited row above did not get the revenue code.
    Editor n(1, EstadoLinha::Insercao);
    n.linha.valores[u("DESCRICAO_MODALIDADE")] = u("Tributo - DARF Simples");
    Pagina p{n.tela, n.linha, n.ctx, {}, {}};
    SetaModalidadeBB(p);
    EXPECT_EQ(n.valor("CODIGO_RECEITA_TRIBUTO").toString(), u("6106"));
    EXPECT_EQ(n.valor("FINALIDADE_DOC").toString(), u("98"));
    EXPECT_EQ(n.valor("TIPO_PESSOA_FAVORECIDO").toString(), u("F"));
}

TEST(PaginasModalidade, BanrisulSaveRefusals) {
    const QString pix =
        u("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    const QString tipo =
        u("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
          "\"Tipo PIX\" prenchido! Por favor verifique");
    const QString chave =
        u("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
          "\"CHAVE PIX\" prenchido! Por favor verifique");
    // camara and tipoChave are positions in the radio groups, with -1 for nothing selected.
    // Position 2 of the chamber is the PIX one.
    struct Caso {
        int banco;
        const char* codigo;
        int camara, tipoChave;
        const char* chave;
        QString esperado;
    } casos[] = {
        {41, "01", 2, -1, "", pix},  {41, "45", 2, -1, "", tipo}, {41, "45", 2, 0, "  ", chave},
        {41, "45", 2, 3, "", chave}, {41, "45", 2, 4, "", {}},    {41, "45", 2, 1, "a@b.com", {}},
        {41, "03", 0, -1, "", {}},   {237, "01", 2, -1, "", {}},
    };
    // Bank 41 refuses the PIX chamber with a code other than 45, then a missing key type, then a
    // blank key: type 0 with two spaces is refused, while type 4 needs no key. Bank 237 passes
    // with the input that bank 41 refuses. No refusal becomes empty text for the comparison.
    for (const auto& c : casos)
        EXPECT_EQ(recusaGravacao(c.banco, u(c.codigo), c.camara, c.tipoChave, u(c.chave)).value_or(QString()),
                  c.esperado)
            << c.banco << " " << c.codigo;
}

TEST(PaginasModalidade, FixedListsOfTheForm) {
    const auto& gps = codigosGps();
    ASSERT_EQ(gps.size(), 76u);
    EXPECT_EQ(gps.front().codigo, 1007);
    EXPECT_EQ(gps.front().descricao, u("Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"));
    EXPECT_EQ(gps.back().codigo, 9016);
    EXPECT_EQ(gps.back().tipoDocumento, u("8"));
    const QString unb = sqlTipoDocUnb();
    EXPECT_TRUE(unb.startsWith(u("SELECT /*PRG #6018 */")));
    // One SELECT for each of the 76 codes above needs 76 - 1 = 75 joins, so a new code changes
    // both numbers.
    EXPECT_EQ(unb.count(u("UNION ALL")), 75);
    EXPECT_TRUE(unb.endsWith(u("ORDER BY \"Tipo documento\"")));
    EXPECT_TRUE(unb.contains(
        u("'Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)'")));
    const QString citi = sqlFilialCitiBank();
    EXPECT_EQ(citi.count(u("UNION ALL")), 10);
    EXPECT_TRUE(citi.contains(u("'010' \"Código\", 'CURITUBA' \"Filial\"")));
    EXPECT_TRUE(citi.indexOf(u("'001'")) < citi.indexOf(u("'021'")));
    // The whole text is compared, runs of spaces included, so reformatting the statement breaks
    // this check.
    EXPECT_EQ(sqlBoleto(),
              u(" SELECT /*PRG #6018 */ '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO,         "
                "'/*VALOR_CAMPO*/' VALOR_CAMPO,         '/*NOME_CAMPO*/' NOME_CAMPO    FROM DUAL "));
}

} // namespace
