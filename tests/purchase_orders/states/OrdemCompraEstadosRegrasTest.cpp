// The list's state-button matrix, the 100 % rule of the payment percentages and the end of a closing.
#include <gtest/gtest.h>
#include <optional>

#include "purchase_orders/states/OrdemCompraEstadosRegras.h"

namespace erp::purchase_orders {
namespace {

// Expected look of one button, compared with the decision field by field. In the table below an
// empty ligado stands for a button that the decision must not mention at all, which is different
// from an expected false.
struct Botao {
    std::optional<bool> ligado; // empty: kept
    const char* imagem;
    const char* dica;
};

// Runs each situation code through botoesEstadoLista and checks all four buttons, so a change to
// one button's rule also shows up where it disturbs another.
TEST(OrdemCompraBotoesLista, MatrizPorSituacao) {
    const Botao fechar{false, "ImageFechar", "Fecha Ordem Compra"};
    const Botao cancelar{false, "ImageCancelar", "Cancela Aprovação"};
    const Botao calcular{false, "ImageCalcular", "Calcula Ordem Compra"};
    const Botao aprovar{false, "ImageAprovar", "Aprova Ordem Compra"};
    // Takes the button by value, so the shared defaults above keep their disabled state for the
    // other rows.
    auto com = [](Botao b, std::optional<bool> ligado) {
        b.ligado = ligado;
        return b;
    };
    struct Caso {
        const char* situacao;
        bool permissao;
        Botao b1, b2, b3, b4;
    };
    // Rows spell out only what departs from the defaults. The permission flag is tried both ways
    // for FE and AP, where just the fourth button's enabled state changes: with FE it is on with
    // the permission and off without it, under the same picture and hint.
    const Caso casos[] = {
        {"PE", true, com(fechar, true), com(cancelar, true), calcular, aprovar},
        {"FE", true, {true, "ImageRetorna", "Desfazer fechamento"}, cancelar, calcular, com(aprovar, true)},
        {"FE", false, {true, "ImageRetorna", "Desfazer fechamento"}, cancelar, calcular, aprovar},
        {"CA", true, fechar, {true, "ImageRetorna", "Desfazer cancelamento"}, calcular, aprovar},
        {"AC", true, fechar, cancelar, {std::nullopt, "ImageRetorna", "Desfazer calculo de acerto"}, aprovar},
        {"AP", true, fechar, cancelar, calcular, {true, "ImageRetorna", "Desfazer aprovação"}},
        {"AP", false, fechar, cancelar, calcular, {false, "ImageRetorna", "Desfazer aprovação"}},
        {"RE", true, fechar, cancelar, com(calcular, std::nullopt), aprovar},
    };
    for (const Caso& c : casos) {
        const DecisaoControles d = botoesEstadoLista(QString::fromLatin1(c.situacao), c.permissao);
        const std::pair<const char*, Botao> botoes[] = {
            {"SpeedButton1", c.b1}, {"SpeedButton2", c.b2}, {"SpeedButton3", c.b3}, {"SpeedButton4", c.b4}};
        for (const auto& [nome, b] : botoes) {
            const QString n = QString::fromLatin1(nome);
            SCOPED_TRACE(std::string(c.situacao) + (c.permissao ? " perm " : " ") + nome);
            // A plain value() would give false for a missing key and hide the difference between
            // "disable" and "leave alone", so contains() is asked first.
            EXPECT_EQ(d.habilitado.contains(n) ? std::optional<bool>(d.habilitado.value(n)) : std::nullopt,
                      b.ligado);
            // A missing key gives an empty string here, so each row also demands that the picture
            // and the hint are present, even for a button whose enabled state is left out.
            EXPECT_EQ(d.imagem.value(n), QString::fromLatin1(b.imagem));
            EXPECT_EQ(d.dica.value(n), QString::fromUtf8(b.dica));
        }
        // Calculation is never offered from the list.
        EXPECT_NE(d.habilitado.value(QStringLiteral("SpeedButton3"), false), true);
    }
    // An unknown code must yield three empty maps, which leaves the buttons untouched.
    const DecisaoControles outra = botoesEstadoLista(QStringLiteral("XX"), true);
    EXPECT_TRUE(outra.habilitado.isEmpty() && outra.imagem.isEmpty() && outra.dica.isEmpty());
}

TEST(OrdemCompraPercentuais, CemPorCentoNaPrecisaoGravada) {
    const std::pair<double, int> casos[] = {
        {0, -1},
        {99.5, -1},
        {99.99, -1},
        {99.9999, -1},
        {100, 0},
        {60.1 + 39.9, 0},
        {33.3333 * 3 + 0.0001, 0},
        {100.0001, 1},
        {100.01, 1},
    };
    for (const auto& [soma, esperado] : casos)
        EXPECT_EQ(comparaCemPorCento(soma), esperado) << soma;
    // The short form uses a decimal comma, drops trailing zeros and keeps up to four decimals.
    EXPECT_EQ(percentualCurto(99.5), QStringLiteral("99,5"));
    EXPECT_EQ(percentualCurto(0), QStringLiteral("0"));
    EXPECT_EQ(percentualCurto(12.3456), QStringLiteral("12,3456"));
}

// The first two rows share the numbers 2 and 1 and differ in the flag alone, which shows that a
// needed justification wins over automatic approval. Changing either number, to 1/1 or 2/0, falls
// back to a plain closing.
TEST(OrdemCompraFechamento, FimDoFechamento) {
    struct Caso {
        bool justifica;
        int cota, wf;
        FimFechamento fim;
    };
    const Caso casos[] = {
        {true, 2, 1, FimFechamento::Justificar}, {false, 2, 1, FimFechamento::AprovarAutomatico},
        {false, 1, 1, FimFechamento::Fechar},    {false, 2, 0, FimFechamento::Fechar},
        {false, 0, 0, FimFechamento::Fechar},
    };
    // The three inputs are printed without separators, so a failure of the second row ends in
    // "false21".
    for (const Caso& c : casos)
        EXPECT_EQ(fimFechamento(c.justifica, c.cota, c.wf), c.fim) << c.justifica << c.cota << c.wf;
}

} // namespace
} // namespace erp::purchase_orders
