// The title list's plain rules: the criteria blocks an open switches on, the search's operator and text,
// the title-number sanitiser and the emission window.
#include <gtest/gtest.h>

#include <QVariant>

#include "payables/list/TituloPagarRegras.h"

using namespace erp::payables;

namespace {

// Checks the list's rules as plain functions, with no form or database. A `PedidoTitulos`
// describes what the user asked for, and `blocosLigados` answers with the names of the SQL
// criteria blocks to switch on; the remaining tests cover how search text, title numbers, emission
// dates and flags are turned into stored or queried values. The tables compare whole lists, so a
// block too many or in another order fails as well as a missing one.
struct CasoBlocos {
    const char* flags; // aberto, liquidado, vencido
    double chave;
    double empresa;
    bool veTodos;
    int retorno;
    QStringList esperados;
};

TEST(TituloPagarRegras, CriteriaBlocksFollowTheSituationKeyUserAndCompany) {
    // The flags choose restrictions, so asking for everything adds none: "SSS" leaves just the two
    // user blocks, while "SNN" needs both A and B. Seeing the titles of all users removes
    // CRITERIO-U but keeps CRITERIO-U2. A company other than 0 adds CRITERIO-E.
    const CasoBlocos casos[] = {
        {"SNN", 0, 0, false, 0, {"CRITERIO-U", "CRITERIO-U2", "CRITERIO-A", "CRITERIO-B"}},
        {"SSN", 0, 0, false, 0, {"CRITERIO-U", "CRITERIO-U2", "CRITERIO-F"}},
        {"SNS", 0, 0, false, 0, {"CRITERIO-U", "CRITERIO-U2", "CRITERIO-A"}},
        {"NSN", 0, 0, false, 0, {"CRITERIO-U", "CRITERIO-U2", "CRITERIO-D"}},
        {"NSS", 0, 0, false, 0, {"CRITERIO-U", "CRITERIO-U2", "CRITERIO-C"}},
        {"NNS", 0, 0, false, 0, {"CRITERIO-U", "CRITERIO-U2", "CRITERIO-A", "CRITERIO-C"}},
        {"SSS", 0, 0, false, 0, {"CRITERIO-U", "CRITERIO-U2"}},
        {"NNN", 0, 0, true, 0, {"CRITERIO-U2"}},
        // A key skips the situation table: only the key block besides the user blocks.
        {"SNN", 1, 0, false, 0, {"CRITERIO-U", "CRITERIO-U2", "CRITERIO-01"}},
        {"SSS", 7, 2, true, 1, {"CRITERIO-U2", "CRITERIO-E", "CRITERIO-R", "CRITERIO-01"}},
        {"NSN", 0, 1, false, 0, {"CRITERIO-U", "CRITERIO-U2", "CRITERIO-E", "CRITERIO-D"}},
    };
    for (const auto& c : casos) {
        PedidoTitulos p;
        p.aberto = QString(QLatin1Char(c.flags[0]));
        p.liquidado = QString(QLatin1Char(c.flags[1]));
        p.vencido = QString(QLatin1Char(c.flags[2]));
        p.chave = c.chave;
        p.empresa = c.empresa;
        p.veTodosUsuarios = c.veTodos;
        p.retornoPagfor = c.retorno;
        EXPECT_EQ(blocosLigados(p), c.esperados) << c.flags << " chave " << c.chave;
    }
}

TEST(TituloPagarRegras, ASearchSwitchesItsFieldsBlockOnlyWithText) {
    // The request is changed step by step, so the search text from the first half is still set
    // when the field becomes 1.
    PedidoTitulos p;
    p.campoPesquisa = 9;
    EXPECT_FALSE(blocosLigados(p).contains("CRITERIO-09"));
    p.textoPesquisa = "10,00";
    EXPECT_TRUE(blocosLigados(p).contains("CRITERIO-09"));
    // The key field's block is switched once, with or without a key.
    p.campoPesquisa = 1;
    p.chave = 5;
    // Both the key and the search on the key field ask for this block; it must appear once in the
    // list.
    EXPECT_EQ(blocosLigados(p).count("CRITERIO-01"), 1);
    EXPECT_EQ(todosBlocosTitulo().size(), 23);
}

TEST(TituloPagarRegras, SearchOperatorsAndText) {
    EXPECT_EQ(operadorSql("Contendo"), "LIKE");
    EXPECT_EQ(operadorSql("Finalizado"), "LIKE");
    EXPECT_EQ(operadorSql(">="), ">=");
    // The text is trimmed, its case changed, and then wildcards are placed by operator: "  abc "
    // becomes "ABC" and, for containing, "%ABC%". Starting puts the sign at the end, ending puts
    // it at the front, and "=" adds none.
    EXPECT_EQ(textoPesquisa("  abc ", CasoPesquisa::Maiusculas, "Contendo"), "%ABC%");
    EXPECT_EQ(textoPesquisa("AbC", CasoPesquisa::Minusculas, "Iniciado"), "abc%");
    EXPECT_EQ(textoPesquisa(" AbC", CasoPesquisa::Identico, "Finalizado"), "%AbC");
    EXPECT_EQ(textoPesquisa("AbC", CasoPesquisa::Identico, "="), "AbC");
    EXPECT_EQ(operadoresDoCampo(9).first(), "=");
    EXPECT_FALSE(operadoresDoCampo(9).contains("Contendo"));
    EXPECT_EQ(operadoresDoCampo(0).first(), "Contendo");
}

TEST(TituloPagarRegras, TitleNumberLosesTypingMarksAndAccentsButKeepsCedilla) {
    // Typing marks become a point rather than vanishing, so "NF$123" gives "NF.123" with its
    // length unchanged. Accented vowels lose the accent and keep their case, while hyphen, slash
    // and ñ pass through.
    const struct {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"NF$123", "NF.123"},
        {"a@b^c`d~e", "a.b.c.d.e"},
        {"1ª 2º 3´", "1. 2. 3."},
        // Ç and ç stay, as the rule says, even inside a word.
        {"ação", "açao"},
        {"ÀÉÎÕÜ", "AEIOU"},
        {"Ççñ-12/3", "Ççñ-12/3"},
        {"", ""},
    };
    // Both texts hold characters of more than one byte, so they are decoded as UTF-8 before being
    // compared.
    for (const auto& c : casos)
        EXPECT_EQ(sanitizaNumeroTitulo(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida))
            << c.entrada;
}

TEST(TituloPagarRegras, EmissionWindowOfANewOtherExpensesTitle) {
    // Both ends count, so the window runs from 45995 to 46000.
    const int hoje = 46000; // N = 5: hoje - 5 and hoje pass, hoje - 6 and hoje + 1 do not
    const auto j = janelaEmissao(true, "D", 5, hoje);
    ASSERT_TRUE(j.aplica);
    EXPECT_TRUE(dentroDaJanela(j, hoje - 5));
    EXPECT_TRUE(dentroDaJanela(j, hoje));
    EXPECT_FALSE(dentroDaJanela(j, hoje - 6));
    EXPECT_FALSE(dentroDaJanela(j, hoje + 1));
    // The window applies to a new title of origin 'D' with a number of days above 0; changing any
    // one of the three switches it off.
    EXPECT_FALSE(janelaEmissao(true, "A", 5, hoje).aplica);
    EXPECT_FALSE(janelaEmissao(false, "D", 5, hoje).aplica);
    EXPECT_FALSE(janelaEmissao(true, "D", 0, hoje).aplica);
    // A window that does not apply accepts any date, even one 100 days ahead, so callers need not
    // test `aplica` first.
    EXPECT_TRUE(dentroDaJanela(janelaEmissao(true, "D", 0, hoje), hoje + 100));
}

TEST(TituloPagarRegras, ApprovedPurchaseFlagAndDiscountType) {
    // The result is inverted: a parameter of 1 gives 0, while 0 and no value both give 1.
    EXPECT_EQ(compraGadoAprovada(QVariant(1)), 0);
    EXPECT_EQ(compraGadoAprovada(QVariant(0)), 1);
    EXPECT_EQ(compraGadoAprovada(QVariant()), 1);
    EXPECT_EQ(tipoDescontoDe("%"), "P");
    EXPECT_EQ(tipoDescontoDe("$"), "V");
    // "%" gives 'P'; an empty choice falls to 'V', the same as "$".
    EXPECT_EQ(tipoDescontoDe(""), "V");
}

} // namespace
