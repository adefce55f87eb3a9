/*
 * Exercises the parameter rules as plain functions, without a screen or a database. The save rule
 * reaches stored data through the callbacks of ConsultasParametro, which consultas() fills with
 * fixed answers, while valoresValidos() builds a row that passes the checks. A save case changes a
 * few values of that row, runs regrasGravacaoParametro and compares both the refusal and the flags
 * telling the caller which fields to clear. The remaining tests feed their tables straight into
 * the rule functions, so no state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include "purchase_orders/parameters/ParametroRegras.h"

using namespace erp::purchase_orders;

namespace {

TEST(ParametroRegras, ValidacaoPrecoPorItem) {
    struct Caso {
        int item;
        std::optional<EstadoValidacaoPreco> esperado;
    };
    // The expected states are written as differences from the defaults. cota is a copy of
    // desativada and so keeps its request to untick the auto-approval; tabela starts again from
    // the defaults and carries no such request.
    EstadoValidacaoPreco desativada;
    desativada.aprovacaoAutomaticaDesmarcada = true;
    EstadoValidacaoPreco cota = desativada;
    cota.dataValidacaoHabilitada = cota.metodoHabilitado = true;
    EstadoValidacaoPreco tabela;
    tabela.dataValidacaoHabilitada = true;
    tabela.metodoVisivel = false;
    tabela.rotuloFechamentoVisivel = tabela.aprovacaoAutomaticaVisivel =
        tabela.precificacaoOrdemCompraVisivel = true;
    // Index -1 yields no state at all, which is not the same as item 0: the caller gets nothing to
    // apply instead of an order to disable the controls.
    const Caso casos[] = {{-1, std::nullopt}, {0, desativada}, {1, cota}, {2, tabela}};
    for (const auto& c : casos)
        EXPECT_EQ(estadoValidacaoPreco(c.item), c.esperado) << "item " << c.item;
    // The method stays in view and the auto-approval box hidden for the two quota-less choices.
    EXPECT_TRUE(desativada.metodoVisivel && !desativada.aprovacaoAutomaticaVisivel);
}

TEST(ParametroRegras, GrupoDependenteLimpaSoEmEdicao) {
    struct Caso {
        bool marcado, editando;
        EstadoGrupoDependente esperado;
    };
    // The third expected value, the clearing of the group, is true for one combination: unticked
    // while editing. Showing a stored row whose box is unticked must lock the fields without
    // wiping them.
    const Caso casos[] = {
        {true, true, {true, true, false}},
        {true, false, {true, true, false}},
        {false, true, {false, false, true}},
        {false, false, {false, false, false}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(estadoGrupoDependente(c.marcado, c.editando), c.esperado) << c.marcado << c.editando;
    // The screen tests loop over this same list when they fill and clear the group, so this count
    // is what notices a field added or dropped by accident.
    EXPECT_EQ(camposAceiteFornecedor().size(), 5);
    EXPECT_TRUE(camposNotificacaoPropriedade().contains(QStringLiteral("DESCRICAO_AUTO_TEXTO_PROP")));
}

TEST(ParametroRegras, EmailsDosDestinatarios) {
    struct Caso {
        const char* lista;
        std::optional<QString> invalido;
    };
    const Caso casos[] = {
        {"compras@frigo.com.br", std::nullopt},
        {"compras@frigo.com.br;qualidade@frigo.com", std::nullopt},
        {"compras@frigo.com.br; qualidade@frigo.com ; ",
         std::nullopt}, // trimmed pieces, a blank piece passes
        {"compras@frigo.com.br;x", QStringLiteral("x")},
        {"compras@frigo.com.br; x ;y", QStringLiteral(" x ")}, // named as typed
        {"a@b.c;x", QStringLiteral("a@b.c")},                  // only the first bad piece
        {"joão@frigo.com", QStringLiteral("joão@frigo.com")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(primeiroEmailInvalido(QString::fromUtf8(c.lista)), c.invalido) << c.lista;
    EXPECT_EQ(msg::EmailIncorreto(QStringLiteral("x")),
              QStringLiteral("O E-mail (x) está com formato incorreto. Por favor verifique"));
}

// Lookups of a small fixed database: categories 1 (active) and 3 (inactive); auto-texts 10 (process 8) and
// 20 (process 2); nature 1352; company 1 with the stored parameter row 7.
ConsultasParametro consultas() {
    ConsultasParametro c;
    // Asks for a row of the company other than the one being saved. For company 1, id 8 answers
    // true and id 7 answers false, so the stored row can be altered without colliding with itself.
    c.outroParametroDaEmpresa = [](const QVariant& empresa, const QVariant& id) {
        return empresa.toInt() == 1 && id.toInt() != 7;
    };
    c.naturezaExiste = [](const QVariant& natureza) { return natureza.toInt() == 1352; };
    // Has three answers: 1 for active, 0 for inactive and null for an unknown or empty category.
    // The rule accepts just the 1; the cases with 3, 99 and no category all end in the same
    // message.
    c.ativaCategoria = [](const QVariant& categoria) -> QVariant {
        if (categoria.isNull()) return {};
        switch (categoria.toInt()) {
        case 1:
            return 1;
        case 3:
            return 0;
        default:
            return {};
        }
    };
    // The id and the process must match together. Auto-text 20 exists, yet asked for with process
    // 8 it is not found, which is how the cases about another process work.
    c.autoTextoExiste = [](const QVariant& id, int processo) {
        return (id.toInt() == 10 && processo == 8) || (id.toInt() == 20 && processo == 2);
    };
    return c;
}

// Every value here matters to some case: company 2 has no stored row, both auto-texts fit their
// process, and both groups are ticked so that their required fields are checked.
ValoresParametro valoresValidos() {
    ValoresParametro v;
    v.novo = true;
    v.id = 8;
    v.empresa = 2;
    v.natureza = 1352;
    v.categoriaEntrada = 1;
    v.utilizaNotificacaoPropriedade = 1;
    v.autoTextoPropriedade = 10;
    v.destinatarios = QStringLiteral("compras@frigo.com.br");
    v.aceiteNegociacaoFutura = 1;
    v.urlCriptografia = QStringLiteral("https://cripto.frigo.com.br");
    v.urlAplicacaoWeb = QStringLiteral("https://aceite.frigo.com.br");
    v.autoTextoAceite = 20;
    // Choice 2 is the one that keeps the per-order pricing; with another value the result would
    // ask for it to be zeroed.
    v.validarCotaOc = 2;
    return v;
}

TEST(ParametroRegras, GravacaoRecusaNaOrdem) {
    struct Caso {
        const char* nome;
        std::function<void(ValoresParametro&)> muda;
        // The flag inside Recusa goes with the kind of message: the screen tests see a flagged
        // refusal as Confirmation and an unflagged one as Error.
        std::optional<Recusa> recusa;
        bool limpaNotificacao = false;
    };
    const Caso casos[] = {
        {"válido", [](ValoresParametro&) {}, std::nullopt},
        {"segunda linha da empresa",
         [](ValoresParametro& v) {
             // Two things are wrong at once, the company and the inactive category 3. Expecting
             // the company message fixes that check as the earlier one.
             v.empresa = 1;
             v.categoriaEntrada = 3;
         },
         Recusa{msg::EmpresaJaPossuiParametro}},
        {"a linha da empresa alterada",
         [](ValoresParametro& v) {
             v.novo = false;
             v.empresa = 1;
             v.id = 7;
         },
         std::nullopt},
        {"natureza inexistente", [](ValoresParametro& v) { v.natureza = 9999; },
         Recusa{msg::NaturezaNaoExiste}},
        {"natureza zero", [](ValoresParametro& v) { v.natureza = 0; }, Recusa{msg::NaturezaNaoExiste}},
        {"sem natureza", [](ValoresParametro& v) { v.natureza = QVariant(); }, std::nullopt},
        {"categoria inativa", [](ValoresParametro& v) { v.categoriaEntrada = 3; },
         Recusa{msg::CategoriaInativa}},
        {"sem categoria", [](ValoresParametro& v) { v.categoriaEntrada = QVariant(); },
         Recusa{msg::CategoriaInativa}},
        {"categoria antes de tudo",
         [](ValoresParametro& v) {
             // Again two faults: the unknown category must be reported before the missing
             // auto-text of the notice.
             v.categoriaEntrada = 99;
             v.autoTextoPropriedade = QVariant();
         },
         Recusa{msg::CategoriaInativa}},
        {"sem auto texto", [](ValoresParametro& v) { v.autoTextoPropriedade = QString(); },
         Recusa{msg::InformeAutoTextoPropriedade}},
        {"auto texto de outro processo", [](ValoresParametro& v) { v.autoTextoPropriedade = 20; },
         Recusa{msg::AutoTextoNaoLocalizado, true}},
        {"sem destinatários", [](ValoresParametro& v) { v.destinatarios = QString(); },
         Recusa{msg::InformeDestinatarios}},
        {"destinatários em branco passam",
         [](ValoresParametro& v) { v.destinatarios = QStringLiteral("  "); }, std::nullopt},
        {"e-mail inválido", [](ValoresParametro& v) { v.destinatarios = QStringLiteral("a@frigo.com;x"); },
         Recusa{msg::EmailIncorreto(QStringLiteral("x"))}},
        {"notificação desmarcada não confere nada",
         [](ValoresParametro& v) {
             // The text "0" counts as unticked, just like the number. Auto-text 999 and recipient
             // "x" would both be refused under a ticked box; here they pass because the fields are
             // to be cleared.
             v.utilizaNotificacaoPropriedade = QStringLiteral("0");
             v.autoTextoPropriedade = 999;
             v.destinatarios = QStringLiteral("x");
         },
         std::nullopt, true},
        {"sem URL criptografia", [](ValoresParametro& v) { v.urlCriptografia = QVariant(); },
         Recusa{msg::InformeUrlCriptografia}},
        {"sem URL aplicação", [](ValoresParametro& v) { v.urlAplicacaoWeb = QString(); },
         Recusa{msg::InformeUrlAplicacaoWeb}},
        {"URL em branco não é vazia", [](ValoresParametro& v) { v.urlAplicacaoWeb = QStringLiteral(" "); },
         std::nullopt},
        {"sem auto texto do aceite", [](ValoresParametro& v) { v.autoTextoAceite = QVariant(); },
         Recusa{msg::InformeAutoTextoAceite}},
        {"auto texto do aceite de outro processo", [](ValoresParametro& v) { v.autoTextoAceite = 10; },
         Recusa{msg::AutoTextoNaoLocalizado, false}},
        {"a notificação limpa antes da recusa do aceite",
         [](ValoresParametro& v) {
             // The clearing flag is set although the save is then refused, so a caller can receive
             // a refusal and a request to clear in the same result.
             v.utilizaNotificacaoPropriedade = 0;
             v.urlCriptografia = QVariant();
         },
         Recusa{msg::InformeUrlCriptografia}, true},
    };
    for (const auto& c : casos) {
        // Built anew for each case, so a change made by one muda cannot leak into the next.
        ValoresParametro v = valoresValidos();
        c.muda(v);
        const ResultadoGravacao r = regrasGravacaoParametro(v, consultas());
        EXPECT_EQ(r.recusa, c.recusa) << c.nome;
        EXPECT_EQ(r.limpaNotificacaoPropriedade, c.limpaNotificacao) << c.nome;
    }
}

TEST(ParametroRegras, GravacaoLimpaAceiteEZeraPrecificacao) {
    ValoresParametro v = valoresValidos();
    ResultadoGravacao r = regrasGravacaoParametro(v, consultas());
    EXPECT_FALSE(r.limpaAceiteFornecedor);
    EXPECT_FALSE(r.zeraPrecificacaoOrdemCompra);

    v.aceiteNegociacaoFutura = 0;
    v.urlCriptografia = QVariant(); // not required once unticked
    // Anything but 2 zeroes the pricing, including an empty choice, and the text "1" is treated
    // like the number 1.
    for (const QVariant& cota : {QVariant(0), QVariant(1), QVariant(QStringLiteral("1")), QVariant()}) {
        v.validarCotaOc = cota;
        r = regrasGravacaoParametro(v, consultas());
        EXPECT_FALSE(r.recusa);
        EXPECT_TRUE(r.limpaAceiteFornecedor);
        EXPECT_TRUE(r.zeraPrecificacaoOrdemCompra) << cota.toString().toStdString();
    }
    // A text "2" must count as the price table too, since a field may deliver its value as text.
    v.validarCotaOc = QStringLiteral("2");
    EXPECT_FALSE(regrasGravacaoParametro(v, consultas()).zeraPrecificacaoOrdemCompra);
}

TEST(ParametroRegras, PorcentagensDasFormasDePagamento) {
    // total is the stored sum and still includes the old percentage of an altered row; lembrada is
    // that old percentage, to be taken out before the new one is added. Altering 40 to 41 gives
    // 100 - 40 + 41 = 101 and is refused, while a new row simply adds, as in 60 + 40 = 100.
    struct Caso {
        const char* nome;
        QVariant codigo, porcentagem;
        double total;
        bool nova;
        double lembrada;
        std::optional<Recusa> recusa;
        bool existe = true;
    };
    const Recusa necessaria{msg::PorcentagemNecessaria, true};
    const Recusa soma{msg::SomaPorcentagem};
    // The checks run in order: form exists, percentage above 0 and at most 100, then the sum.
    // Hence 150 is reported as a bad percentage, and form 9 with 0 as an unknown form. Without a
    // form nothing is checked, not even 500. The pair 66.66 + 33.34 has to count as 100 despite
    // being held in doubles.
    const Caso casos[] = {
        {"primeira de 60", 1, 60.0, 0, true, 0, std::nullopt},
        {"segunda de 40 fecha 100", 2, 40.0, 60, true, 0, std::nullopt},
        {"terceira de 0,01 passa de 100", 3, 0.01, 100, true, 0, soma},
        {"40 alterado para 41", 2, 41.0, 100, false, 40, soma},
        {"40 alterado para 40", 2, 40.0, 100, false, 40, std::nullopt},
        {"decimais que somam exatamente 100", 3, 33.34, 66.66, true, 0, std::nullopt},
        {"150 é necessária, não soma", 1, 150.0, 0, true, 0, necessaria},
        {"zero", 1, 0.0, 0, true, 0, necessaria},
        {"negativa", 1, -5.0, 0, true, 0, necessaria},
        {"vazia", 1, QVariant(), 0, true, 0, necessaria},
        {"100 sozinha", 1, 100.0, 0, true, 0, std::nullopt},
        {"sem forma não confere", QVariant(), 500.0, 100, true, 0, std::nullopt, false},
        {"forma inexistente, antes da porcentagem", 9, 0.0, 0, true, 0, Recusa{msg::FormaPagamentoNaoExiste},
         false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(regrasFormaPagamento(c.codigo, c.existe, c.porcentagem, c.total, c.nova, c.lembrada),
                  c.recusa)
            << c.nome;

    // A row is dropped when both values are empty; having either one is enough to keep it and let
    // the rules judge it.
    EXPECT_TRUE(descartaFormaPagamento(QVariant(), QVariant()));
    EXPECT_FALSE(descartaFormaPagamento(QVariant(), 10.0));
    EXPECT_FALSE(descartaFormaPagamento(1, QVariant()));
}

} // namespace
