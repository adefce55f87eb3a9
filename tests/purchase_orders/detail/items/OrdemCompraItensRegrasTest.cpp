// The item entry dialog's rules as tables: the lock, justification and price controls when it is shown,
// the species exit rule, and the bounds of the typed figures.
#include <gtest/gtest.h>

#include "purchase_orders/detail/items/OrdemCompraItensRegras.h"

namespace erp::purchase_orders {
namespace {

// Runs mostraItem on one input row at a time and compares the whole decision. The rows work in
// pairs that differ in little, so a failing row points at the condition that changed: a closed
// order with modification 7 locks an altered item, while the same order with 0 does not.
TEST(OrdemCompraItensRegras, MostrarBloqueiaJustificaEPrecoPorTabela) {
    struct Caso {
        const char* nome;
        // Filled by position, so the order of values in the rows must follow the declaration of
        // EntradaMostraItem; several neighbours are plain flags or numbers, and swapping two of
        // them would still compile.
        EntradaMostraItem e;
        // Expected true in two situations: altering an item of an "FE" order that has a
        // modification number, and altering with the fourth value true while the fifth is 0.
        // Including a new item stays unlocked in both the "FE" and the "AP" rows.
        bool bloqueado;
        // Expected for a new item when the fourth value is true, or when the item already carries
        // a text. The row with two blanks as its text expects false, so blanks alone don't count
        // as a justification.
        bool justificativa;
        // True just in the rows where the sixth and seventh values are both true; the new item of
        // an approved order has the sixth alone and expects the field disabled.
        bool comissaoHabilitada;
        // False only for the pair 2 and 1 at the end of the row. With 2 and 0, or 1 and 1, the
        // unit price stays open for typing.
        bool valorUnitario;
    } casos[] = {
        {"novo item de ordem pendente",
         {false, "PE", std::nullopt, false, 0, false, false, "", 0, 0},
         false,
         false,
         false,
         true},
        {"alterar item de ordem fechada em modificação",
         {true, "FE", 7.0, false, 1, false, false, "", 0, 0},
         true,
         false,
         false,
         true},
        {"incluir em ordem fechada em modificação",
         {false, "FE", 7.0, false, 0, false, false, "", 0, 0},
         false,
         false,
         false,
         true},
        {"alterar em ordem fechada sem modificação",
         {true, "FE", 0.0, false, 0, false, false, "", 0, 0},
         false,
         false,
         false,
         true},
        {"alterar com inclusão liberada e espécie negociada não validada",
         {true, "AP", std::nullopt, true, 0, false, false, "  ", 0, 0},
         true,
         false,
         false,
         true},
        {"alterar com inclusão liberada validando espécie negociada",
         {true, "AP", std::nullopt, true, 1, true, true, "", 0, 0},
         false,
         false,
         true,
         true},
        {"novo item de ordem aprovada pede justificativa",
         {false, "AP", std::nullopt, true, 0, true, false, "", 0, 0},
         false,
         true,
         false,
         true},
        {"item já justificado mostra a justificativa",
         {true, "AP", std::nullopt, true, 1, false, false, "acordo", 0, 0},
         false,
         true,
         false,
         true},
        {"preço dos preços negociados",
         {false, "PE", std::nullopt, false, 0, true, true, "", 2, 1},
         false,
         false,
         true,
         false},
        {"tabela de preço sem preço por ordem",
         {false, "PE", std::nullopt, false, 0, false, false, "", 2, 0},
         false,
         false,
         false,
         true},
        {"cota com preço por ordem",
         {false, "PE", std::nullopt, false, 0, false, false, "", 1, 1},
         false,
         false,
         false,
         true},
    };
    for (const auto& c : casos) {
        const DecisaoMostraItem d = mostraItem(c.e);
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(d.bloqueado, c.bloqueado);
        EXPECT_EQ(d.codigosHabilitados, !c.bloqueado);
        // Locked, the head count stays as it is; otherwise it is enabled.
        EXPECT_EQ(d.quantidadeHabilitada, c.bloqueado ? std::nullopt : std::optional<bool>(true));
        // Visibility follows the input flag directly, whatever the lock says, while enabling has
        // its own column in the table.
        EXPECT_EQ(d.comissaoVisivel, c.e.comissaoPorEspecie);
        EXPECT_EQ(d.comissaoHabilitada, c.comissaoHabilitada);
        EXPECT_EQ(d.justificativaVisivel, c.justificativa);
        // The dialog is 88 taller when the justification shows (344 against 256), so the height
        // and the visibility must change together.
        EXPECT_EQ(d.altura, c.justificativa ? 344 : 256);
        EXPECT_EQ(d.valorUnitarioHabilitado, c.valorUnitario);
    }
}

// Each row is one exit from the species field: the typed code, the record found for it if there is
// one, then the commission and price inputs. The decision says whether to refuse, what to show and
// what to fetch or fill in.
TEST(OrdemCompraItensRegras, SaidaDaEspecie) {
    const CadastroEspecie boi{QStringLiteral("Boi"), true};
    const CadastroEspecie vaca{QStringLiteral("Vaca"), false};
    struct Caso {
        const char* nome;
        EntradaSaidaEspecie e;
        bool recusa;
        QString mensagem;
        // Has the underscore because nome is already the row's label. A null value means the name
        // is cleared, which is expected for an empty or zero code and also when the species is
        // inactive or not found.
        QVariant nome_;
        // Expected when commission goes by species and the rate is null or 0; a rate of 2.5 is
        // kept and not fetched again. The row refused for lacking a negotiated price still expects
        // the fetch.
        bool buscaAliquota;
        // No value means the price in the item is left alone. 312.5 is passed on with the pair 2
        // and 1, but ignored with 1 and 1.
        std::optional<double> valorArroba;
    } casos[] = {
        {"vazia só limpa o nome",
         {QVariant(), std::nullopt, true, QVariant(), 2, 1, std::nullopt},
         false,
         {},
         QVariant(),
         false,
         std::nullopt},
        {"zero só limpa o nome",
         {0, std::nullopt, true, QVariant(), 2, 1, std::nullopt},
         false,
         {},
         QVariant(),
         false,
         std::nullopt},
        {"inativa é recusada",
         {2, vaca, false, QVariant(), 0, 0, std::nullopt},
         true,
         QStringLiteral("Atenção! Esta espécie Vaca está inativado no sistema!"),
         QVariant(),
         false,
         std::nullopt},
        {"inexistente é recusada",
         {9, std::nullopt, false, QVariant(), 0, 0, std::nullopt},
         true,
         QStringLiteral("Atenção! Esta espécie  está inativado no sistema!"),
         QVariant(),
         false,
         std::nullopt},
        {"ativa mostra o nome",
         {1, boi, false, QVariant(), 0, 0, std::nullopt},
         false,
         {},
         QStringLiteral("Boi"),
         false,
         std::nullopt},
        {"comissão por espécie sem alíquota a busca",
         {1, boi, true, 0, 0, 0, std::nullopt},
         false,
         {},
         QStringLiteral("Boi"),
         true,
         std::nullopt},
        {"comissão já informada fica",
         {1, boi, true, 2.5, 0, 0, std::nullopt},
         false,
         {},
         QStringLiteral("Boi"),
         false,
         std::nullopt},
        {"sem preço negociado é recusada",
         {1, boi, true, QVariant(), 2, 1, std::nullopt},
         true,
         QStringLiteral("Atenção! Espécie não informada em \"Preços Negociados\""),
         QStringLiteral("Boi"),
         true,
         std::nullopt},
        {"preço negociado vira o valor unitário",
         {1, boi, false, QVariant(), 2, 1, 312.5},
         false,
         {},
         QStringLiteral("Boi"),
         false,
         312.5},
        {"por cota o preço fica",
         {1, boi, false, QVariant(), 1, 1, 312.5},
         false,
         {},
         QStringLiteral("Boi"),
         false,
         std::nullopt},
    };
    for (const auto& c : casos) {
        const DecisaoSaidaEspecie d = saidaEspecie(c.e);
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(d.recusa, c.recusa);
        EXPECT_EQ(d.mensagem, c.mensagem);
        // Separates the two refusals: a missing negotiated price is flagged as aviso, an inactive
        // or unknown species is not.
        EXPECT_EQ(d.aviso, c.mensagem == msg::EspecieNaoNegociada);
        EXPECT_EQ(d.nomeEspecie, c.nome_);
        EXPECT_EQ(d.buscaAliquota, c.buscaAliquota);
        EXPECT_EQ(d.valorArroba, c.valorArroba);
    }
}

// Checks both sides of the limits: 9999999 head passes and 10000000 is refused. Null and zero pass
// here, and text is accepted with a comma or a point as decimal mark and with blanks around it.
// NaN and "inf" are refused as well as plain negatives.
TEST(OrdemCompraItensRegras, ValoresDigitadosForaDoQueOItemGuarda) {
    struct Caso {
        QVariant quantidade, peso, valor;
        // An empty text means the figures are accepted. Each refused row has a single bad figure,
        // so the table does not fix which message wins when two are bad.
        QString recusa;
    } casos[] = {
        {20, 450.5, 310.25, {}},
        {QVariant(), QVariant(), QVariant(), {}}, // required-ness is the item rules'
        {0, 0, 0, {}},
        {9999999, 999999.999, 9999999999999.99, {}},
        {QStringLiteral("20"), QStringLiteral("450,5"), QStringLiteral(" 310.25 "), {}},
        {QStringLiteral("vinte"), 450, 310, msg::QuantidadeInvalida},
        {-1, 450, 310, msg::QuantidadeInvalida},
        {10.5, 450, 310, msg::QuantidadeInvalida},
        {10000000, 450, 310, msg::QuantidadeInvalida},
        {20, -0.001, 310, msg::MediaPesoInvalida},
        {20, 1e7, 310, msg::MediaPesoInvalida},
        {20, QStringLiteral("12a"), 310, msg::MediaPesoInvalida},
        {20, 450, -310, msg::ValorUnitarioInvalido},
        {20, 450, 1e300, msg::ValorUnitarioInvalido},
        {20, 450, std::nan(""), msg::ValorUnitarioInvalido},
        {20, 450, QStringLiteral("inf"), msg::ValorUnitarioInvalido},
    };
    // These rows have no label, so the three inputs are printed to identify the one that failed.
    for (const auto& c : casos)
        EXPECT_EQ(recusaValoresItem(c.quantidade, c.peso, c.valor), c.recusa)
            << c.quantidade.toString().toStdString() << ' ' << c.peso.toString().toStdString() << ' '
            << c.valor.toString().toStdString();
}

} // namespace
} // namespace erp::purchase_orders
