/*
 * Decides, without touching a widget or the database, how the state buttons look, how a percentage
 * sum compares with 100 and how a closing ends. The button decision is built in layers: the normal
 * glyphs and hints come first, then the state's branch sets what is enabled and overwrites the
 * button that turns into an undo. Both percentage functions round to the same four decimals, so a
 * number shown in a message agrees with the verdict behind it.
 */
#include "purchase_orders/states/OrdemCompraEstadosRegras.h"

#include <cmath>

#include "platform/core/Format.h"

namespace erp::purchase_orders {

namespace {

const QString kRetorna = QStringLiteral("ImageRetorna");

// Replaces all three entries of a button, so it has to run after normal(), which would otherwise
// put the ordinary glyph and hint back.
void botao(DecisaoControles& d, const char* nome, bool ligado, const QString& imagem, const QString& dica) {
    const QString n = QString::fromLatin1(nome);
    d.habilitado[n] = ligado;
    d.imagem[n] = imagem;
    d.dica[n] = dica;
}

// The normal glyph and hint of the buttons the state does not mark otherwise.
void normal(DecisaoControles& d) {
    d.imagem[QStringLiteral("SpeedButton1")] = QStringLiteral("ImageFechar");
    d.dica[QStringLiteral("SpeedButton1")] = QStringLiteral("Fecha Ordem Compra");
    d.imagem[QStringLiteral("SpeedButton2")] = QStringLiteral("ImageCancelar");
    d.dica[QStringLiteral("SpeedButton2")] = QStringLiteral("Cancela Aprovação");
    d.imagem[QStringLiteral("SpeedButton3")] = QStringLiteral("ImageCalcular");
    d.dica[QStringLiteral("SpeedButton3")] = QStringLiteral("Calcula Ordem Compra");
    d.imagem[QStringLiteral("SpeedButton4")] = QStringLiteral("ImageAprovar");
    d.dica[QStringLiteral("SpeedButton4")] = QStringLiteral("Aprova Ordem Compra");
}

// Leaves glyph and hint as normal() set them.
void liga(DecisaoControles& d, const char* nome, bool ligado) {
    d.habilitado[QString::fromLatin1(nome)] = ligado;
}

} // namespace

DecisaoControles botoesEstadoLista(const QString& s, bool perm) {
    DecisaoControles d;
    static const QStringList conhecidas{QStringLiteral("PE"), QStringLiteral("FE"), QStringLiteral("CA"),
                                        QStringLiteral("AC"), QStringLiteral("AP"), QStringLiteral("RE")};
    // An unknown state gives an empty decision, without even the normal glyphs. The match is
    // exact: "PE" followed by a space is unknown as well.
    if (!conhecidas.contains(s)) return d;
    normal(d);
    // Calculation is never offered from the list: its button is only ever switched off or kept.
    if (s == QLatin1String("PE")) {
        liga(d, "SpeedButton1", true);
        liga(d, "SpeedButton2", true);
        liga(d, "SpeedButton3", false);
        liga(d, "SpeedButton4", false);
    } else if (s == QLatin1String("FE")) {
        botao(d, "SpeedButton1", true, kRetorna, QStringLiteral("Desfazer fechamento"));
        liga(d, "SpeedButton2", false);
        liga(d, "SpeedButton3", false);
        liga(d, "SpeedButton4", perm);
    } else if (s == QLatin1String("CA")) {
        liga(d, "SpeedButton1", false);
        botao(d, "SpeedButton2", true, kRetorna, QStringLiteral("Desfazer cancelamento"));
        liga(d, "SpeedButton3", false);
        liga(d, "SpeedButton4", false);
    } else if (s == QLatin1String("AC")) {
        liga(d, "SpeedButton1", false);
        liga(d, "SpeedButton2", false);
        // Only the look changes here: no enabled entry is written for SpeedButton3, so the
        // decision leaves that to whoever applies it.
        d.imagem[QStringLiteral("SpeedButton3")] = kRetorna;
        d.dica[QStringLiteral("SpeedButton3")] = QStringLiteral("Desfazer calculo de acerto");
        liga(d, "SpeedButton4", false);
    } else if (s == QLatin1String("AP")) {
        liga(d, "SpeedButton1", false);
        liga(d, "SpeedButton2", false);
        liga(d, "SpeedButton3", false);
        botao(d, "SpeedButton4", perm, kRetorna, QStringLiteral("Desfazer aprovação"));
    } else { // RE
        liga(d, "SpeedButton1", false);
        liga(d, "SpeedButton2", false);
        liga(d, "SpeedButton4", false);
    }
    return d;
}

int comparaCemPorCento(double soma) {
    // PORCENTAGEM is stored with 4 decimals.
    const double r = std::round(soma * 10000.0) / 10000.0;
    // The 1e-9 margin absorbs binary error left by the division. Three forms of 33.3333 sum to
    // 99.9999 and give -1, while 99.99996 rounds to 100 and gives 0.
    if (r < 100.0 - 1e-9) return -1;
    if (r > 100.0 + 1e-9) return 1;
    return 0;
}

QString percentualCurto(double soma) {
    return core::FormatFloat(QStringLiteral("0.####"), std::round(soma * 10000.0) / 10000.0);
}

FimFechamento fimFechamento(bool precisaJustificativa, int validarCotaOc, int aprovacaoPrecoAcimaWf) {
    // Tested first, so an order that needs a justification is not approved at once even when the
    // parameters are 2 and 1.
    if (precisaJustificativa) return FimFechamento::Justificar;
    if (validarCotaOc == 2 && aprovacaoPrecoAcimaWf == 1) return FimFechamento::AprovarAutomatico;
    return FimFechamento::Fechar;
}

} // namespace erp::purchase_orders
