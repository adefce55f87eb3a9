// The price rules of the order as tables: the item's situation by the price table and by the daily quota
// with its releases, the lot-price check at the release for invoicing, and the typed figures of the
// negotiation.
#include <gtest/gtest.h>

#include <QColor>
#include <limits>

#include "purchase_orders/detail/prices/OrdemCompraPrecosRegras.h"

namespace erp::purchase_orders {
namespace {

// The table price is itself accepted, and the margin is an amount added to it, not a percentage.
// With table 300 and margin 10, 300 is "PO", 300.01 to 310 is "DM" and 310.01 is "AM", where ten
// percent would have reached 330. With margin 0 the middle band vanishes, so 300.01 goes straight
// to "AM".
TEST(OrdemCompraPrecosRegras, SituacaoPelaTabelaDePreco) {
    struct Caso {
        double tabela, margem, valor;
        const char* situacao;
        const char* descricao;
    } casos[] = {
        {300, 10, 299.99, "PO", "Preço Ok"},
        {300, 10, 300, "PO", "Preço Ok"},
        {300, 10, 300.01, "DM", "Preço Dentro da Margem"},
        {300, 10, 310, "DM", "Preço Dentro da Margem"},
        {300, 10, 310.01, "AM", "Preço Acima da Margem"},
        {300, 0, 300.01, "AM", "Preço Acima da Margem"},
    };
    for (const Caso& c : casos) {
        // The description is looked up from the returned code, not from the expected one, so the
        // row checks the two functions as the screen would chain them.
        const QString s = situacaoTabelaPreco(c.tabela, c.margem, c.valor);
        EXPECT_EQ(s, QString::fromLatin1(c.situacao)) << c.valor;
        EXPECT_EQ(descricaoSituacaoItem(s), QString::fromUtf8(c.descricao)) << c.valor;
    }
}

// Method "G" refuses an item above its limit or without a quota, while "F" lets it through and
// marks it "A". Both accept a price equal to the limit.
TEST(OrdemCompraPrecosRegras, SituacaoPelaCotaDoDia) {
    // The first figure limits cash prices ("VI") and the second limits term prices ("PR"), so 310
    // passes at term although 300.01 is refused at cash.
    const Cota cota{300, 320};
    struct Caso {
        const char* nome;
        // The braces below fill this by position: method, quota of the day, release, payment kind,
        // price. An empty optional means that there is no quota or no release, which differs from
        // one of zero.
        EntradaCotaItem e;
        bool recusa;
        // The message quotes the limit in force, not the typed price. With quota 300 and a cash
        // release of 305, a price of 305.5 is told 305,00. Thousands take a point and decimals a
        // comma, as in 1.234,50.
        const char* mensagem;
        // Empty when the item is refused. Otherwise "O" is a price within the quota, "L" one above
        // it that a release covers, and "A" one that "F" only flags. A term price of 325 against
        // 320 is "L" because the release reaches 330.
        const char* situacao;
    } casos[] = {
        {"à vista igual à cota", {"G", cota, std::nullopt, "VI", 300}, false, "", "O"},
        {"à vista acima da cota sem liberação",
         {"G", cota, std::nullopt, "VI", 300.01},
         true,
         "Valor ultrapassa a Cota! O Valor à Vista permitido é 300,00",
         ""},
        {"a prazo acima da cota",
         {"G", cota, std::nullopt, "PR", 321},
         true,
         "Valor ultrapassa a Cota! O Valor à Prazo permitido é 320,00",
         ""},
        {"a prazo entre a cota à vista e a prazo", {"G", cota, std::nullopt, "PR", 310}, false, "", "O"},
        {"liberação à vista cobre o preço", {"G", cota, Liberacao{"VI", 305}, "VI", 305}, false, "", "L"},
        {"liberação à vista não sobe o limite a prazo",
         {"G", cota, Liberacao{"VI", 400}, "PR", 321},
         true,
         "Valor ultrapassa a Cota! O Valor à Prazo permitido é 320,00",
         ""},
        {"acima da liberação",
         {"G", cota, Liberacao{"VI", 305}, "VI", 305.5},
         true,
         "Valor ultrapassa a Cota! O Valor à Vista permitido é 305,00",
         ""},
        {"limite com milhar",
         {"G", Cota{1234.5, 1300}, std::nullopt, "VI", 2000},
         true,
         "Valor ultrapassa a Cota! O Valor à Vista permitido é 1.234,50",
         ""},
        {"sem cota recusa",
         {"G", std::nullopt, std::nullopt, "VI", 1},
         true,
         "Não existe Cota para esta data! ",
         ""},
        {"sem cota sinaliza", {"F", std::nullopt, std::nullopt, "VI", 1}, false, "", "A"},
        {"sinaliza acima do limite", {"F", cota, std::nullopt, "VI", 301}, false, "", "A"},
        {"sinaliza liberado", {"F", cota, Liberacao{"PR", 330}, "PR", 325}, false, "", "L"},
        {"sinaliza ok", {"F", cota, std::nullopt, "PR", 320}, false, "", "O"},
        // A lot price's own release is of kind "V": it raises the term limit, not the cash one.
        {"liberação de preço do lote", {"G", cota, Liberacao{"V", 400}, "PR", 350}, false, "", "L"},
    };
    for (const Caso& c : casos) {
        const DecisaoCotaItem d = classificaCota(c.e);
        EXPECT_EQ(d.recusa, c.recusa) << c.nome;
        EXPECT_EQ(d.mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(d.situacao, QString::fromLatin1(c.situacao)) << c.nome;
    }
}

// The rows follow the order of the checks: whether any parameter applies, whether a payment form
// exists, the quota, then the release. A row that expects a later message must therefore satisfy
// the earlier checks.
TEST(OrdemCompraPrecosRegras, PrecosDoLoteNaLiberacaoParaFaturamento) {
    EntradaValidaCota base;
    base.validarCotaOc = 1;
    // The method matters to whether the check runs at all: with validarCotaOc at 1, "F" runs it
    // and the first row shows "G" skipping it.
    base.metodo = QStringLiteral("F");
    // Both kinds of payment form are present, which makes the cash quota the one that counts. Rows
    // that need the term quota set this count to zero.
    base.formasAVista = 1;
    base.formasAPrazo = 1;
    // Builds one lot price from its original, adjusted and calculated unit values. Keeping the
    // three apart lets a row meet the quota and still need a release: 290, 310 and 295 under a
    // quota of 300 asks for a release instead of reporting the quota.
    auto preco = [](double original, double ajustado, double calculado, std::optional<Cota> cota,
                    std::optional<double> liberacao) {
        PrecoLote p;
        p.valorOriginal = original;
        p.valorUnitario = ajustado;
        p.unitarioCalculado = calculado;
        p.cota = cota;
        p.liberacao = liberacao;
        return p;
    };
    const Cota cota{300, 350};
    struct Caso {
        const char* nome;
        EntradaValidaCota e;
        // False means that no parameter asked for the check, so message and situation stay empty.
        // This differs from a check that ran and passed, which gives an empty message with
        // situation "L".
        bool executa;
        const char* mensagem;
        const char* situacao;
    } casos[] = {
        {"nenhum parâmetro se aplica",
         [&] {
             // Starts from a fresh input instead of the shared base, so no setting other than the
             // two below can trigger the check.
             EntradaValidaCota e;
             e.validarCotaOc = 1;
             e.metodo = QStringLiteral("G");
             return e;
         }(),
         false, "", ""},
        {"sem forma de pagamento",
         [&] {
             EntradaValidaCota e = base;
             // Without any payment form neither quota can be chosen. The answer comes back with no
             // situation for the items, unlike the price refusals, which give "A".
             e.formasAVista = e.formasAPrazo = 0;
             return e;
         }(),
         true, "É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!", ""},
        {"à vista e a prazo segue a cota à vista",
         [&] {
             EntradaValidaCota e = base;
             e.precos = {preco(320, 320, 320, cota, std::nullopt)};
             return e;
         }(),
         true, "O Valor Negociado Ultrapassa o valor da cota 300,00 !", "A"},
        {"só a prazo segue a cota a prazo",
         [&] {
             EntradaValidaCota e = base;
             // Without a cash form the limit moves from 300 to 350, so the same 320 that the row
             // above refuses now passes.
             e.formasAVista = 0;
             e.precos = {preco(320, 320, 320, cota, std::nullopt)};
             return e;
         }(),
         true, "", "L"},
        {"sem cota do dia",
         [&] {
             EntradaValidaCota e = base;
             // A price of 200 is below both quotas used elsewhere, so only the absence of a quota
             // can cause this refusal.
             e.precos = {preco(200, 200, 200, std::nullopt, std::nullopt)};
             return e;
         }(),
         true, "Não Existe Cota Cadastrada para esta Data!", "A"},
        {"ajustado acima da cota sem liberação",
         [&] {
             EntradaValidaCota e = base;
             e.precos = {preco(290, 310, 295, cota, std::nullopt)};
             return e;
         }(),
         true, "É Necessário Fazer a Liberação de Preço para este Lote!", "A"},
        {"ajustado igual à liberação passa",
         [&] {
             EntradaValidaCota e = base;
             // The release is inclusive: 310 against a release of 310 passes, while the next row
             // lowers the release to 305 and is refused.
             e.precos = {preco(290, 310, 295, cota, 310.0)};
             return e;
         }(),
         true, "", "L"},
        {"ajustado acima da liberação",
         [&] {
             EntradaValidaCota e = base;
             e.precos = {preco(290, 310, 295, cota, 305.0)};
             return e;
         }(),
         true, "Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é 305,00", "A"},
        {"liberação de preço sem cota: acima do calculado pede liberação",
         [&] {
             EntradaValidaCota e;
             // With only this parameter on, the missing quota is no longer an error. The adjusted
             // 310 is above the calculated 300, and that alone demands a release.
             e.utilizaLiberacaoPreco = 1;
             e.formasAPrazo = 1;
             e.precos = {preco(0, 310, 300, std::nullopt, std::nullopt)};
             return e;
         }(),
         true, "É Necessário Fazer a Liberação de Preço para este Lote!", "A"},
        {"liberação de preço sem cota: liberado a prazo",
         [&] {
             EntradaValidaCota e;
             e.utilizaLiberacaoPreco = 1;
             e.formasAPrazo = 1;
             // The release of 309 is one short of the adjusted 310. The message speaks of the term
             // value because the order has term forms only.
             e.precos = {preco(0, 310, 300, std::nullopt, 309.0)};
             return e;
         }(),
         true, "Valor ultrapassa a Liberação de Preço! O Valor à Prazo permitido é 309,00", "A"},
        {"ajustado não acima do calculado passa",
         [&] {
             EntradaValidaCota e;
             // This parameter is enough by itself to make the check run. The adjusted value equals
             // the calculated one, so no release is needed.
             e.utilizaContratoMp = 1;
             e.formasAVista = 1;
             e.precos = {preco(0, 310, 310, std::nullopt, std::nullopt)};
             return e;
         }(),
         true, "", "L"},
    };
    for (const Caso& c : casos) {
        const DecisaoValidaCota d = validaValorCota(c.e);
        EXPECT_EQ(d.executa, c.executa) << c.nome;
        EXPECT_EQ(d.mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(d.situacaoItens, QString::fromLatin1(c.situacao)) << c.nome;
    }
}

// An empty message means acceptance. The percentage takes 0 to 100 with both ends included; the
// negotiated value has no such ceiling and takes 100.01, yet still refuses 1e16.
TEST(OrdemCompraPrecosRegras, FigurasDaNegociacao) {
    struct Caso {
        // A variant, because the figure may arrive empty, as text or as a number. Text is read
        // with a decimal comma, so "12,5" counts as 12.5. NaN needs its own row since every
        // ordered comparison with it is false, and a plain range test could let it pass.
        QVariant valor;
        bool percentualAceito;
        bool negociadoAceito;
    } casos[] = {
        {QVariant(), false, false},
        {QStringLiteral("abc"), false, false},
        {QStringLiteral("12,5"), true, true},
        {-0.01, false, false},
        {0.0, true, true},
        {100.0, true, true},
        {100.01, false, true},
        {1e16, false, false},
        {std::numeric_limits<double>::quiet_NaN(), false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(recusaPercentualDesconto(c.valor).isEmpty(), c.percentualAceito)
            << c.valor.toString().toStdString();
        EXPECT_EQ(recusaValorNegociado(c.valor).isEmpty(), c.negociadoAceito)
            << c.valor.toString().toStdString();
    }
    // The item's commission rate may stay empty.
    EXPECT_TRUE(recusaAliquotaComissao(QVariant()).isEmpty());
    EXPECT_TRUE(recusaAliquotaComissao(2.5).isEmpty());
    EXPECT_EQ(recusaAliquotaComissao(150),
              QStringLiteral("Comissão (%) inválida! Informe um número de 0 a 100."));
    EXPECT_FALSE(recusaAliquotaComissao(-1).isEmpty());
    EXPECT_EQ(recusaPercentualDesconto(-1),
              QStringLiteral("Percentual de desconto inválido! Informe um número de 0 a 100."));
}

// The arguments are whether the box is ticked, whether the order is being edited, and the answer
// so far, empty while there is none.
TEST(OrdemCompraPrecosRegras, MercadoFuturo) {
    // Ticked on an order being edited: pending until answered; an answer is kept.
    EXPECT_TRUE(mercadoFuturo(true, true, QString()).pendente);
    const DecisaoMercadoFuturo aceita = mercadoFuturo(true, true, QStringLiteral("A"));
    EXPECT_FALSE(aceita.pendente);
    // Wrapping the three channels in a QColor compares them in one assertion. Answer "A" gives a
    // greenish colour and "R" a reddish one.
    EXPECT_EQ(QColor(aceita.vermelho, aceita.verde, aceita.azul), QColor(158, 189, 121));
    const DecisaoMercadoFuturo recusada = mercadoFuturo(true, false, QStringLiteral("R"));
    EXPECT_EQ(QColor(recusada.vermelho, recusada.verde, recusada.azul), QColor(189, 113, 118));
    // Ticked and unanswered, but not being edited: nothing is pending, so the edit state matters
    // as much as the missing answer.
    EXPECT_FALSE(mercadoFuturo(true, false, QString()).pendente);
    // Unticked: hidden, and cleared only while the order is edited.
    EXPECT_FALSE(mercadoFuturo(false, true, QStringLiteral("A")).mostra);
    EXPECT_TRUE(mercadoFuturo(false, true, QStringLiteral("A")).limpa);
    EXPECT_FALSE(mercadoFuturo(false, false, QStringLiteral("A")).limpa);
}

} // namespace
} // namespace erp::purchase_orders
