/*
 * Turns receipt data into the choices and Portuguese texts that the receipts print. The functions
 * keep no state of their own: the layout found by leiauteDe is passed to pedeData, viasDe and
 * porFavorecido, and the others build the strings for dates, payments, closings and amounts.
 */
#include "payables/receipts/ReciboRegras.h"

#include "platform/core/CalendarNames.h"
#include "platform/core/Extenso.h"
#include "platform/core/Format.h"

namespace erp::payables {

Leiaute leiauteDe(const QVariant& configuracao) {
    const QString v = configuracao.isNull() ? QString() : configuracao.toString();
    // The match is exact and case-sensitive, so "layout_b" or a value with a trailing space falls
    // through to layout A.
    if (v == QLatin1String("LAYOUT_B")) return Leiaute::B;
    if (v == QLatin1String("LAYOUT_C")) return Leiaute::C;
    if (v == QLatin1String("LAYOUT_D")) return Leiaute::D;
    if (v == QLatin1String("LAYOUT_E")) return Leiaute::E;
    if (v == QLatin1String("LAYOUT_F")) return Leiaute::F;
    return Leiaute::A;
}

bool pedeData(Leiaute l) {
    return l == Leiaute::C || l == Leiaute::D;
}

int viasDe(Leiaute l) {
    return l == Leiaute::A || l == Leiaute::D ? 1 : 2;
}

bool porFavorecido(Leiaute l) {
    return l != Leiaute::A;
}

QVariant parametroData(const QDate& prompt, const QDate& hoje) {
    // Both limits are themselves accepted; an empty variant tells the caller there is no date to
    // filter by.
    if (!prompt.isValid() || prompt < QDate(1970, 1, 1) || prompt > hoje.addDays(3650)) return {};
    return QDateTime(prompt, QTime(0, 0));
}

QString dataPorExtenso(const QDate& data) {
    return QStringLiteral("%1 de %2 de %3")
        .arg(data.day())
        .arg(core::LongMonthName(data.month()))
        .arg(data.year());
}

QString referentePagamento(int qtdBaixas, const QDate& dataBaixa, const QDate& dataPagamento) {
    if (qtdBaixas <= 0) return {};
    // Two invalid QDates compare equal, so without isValid a title lacking both dates would count
    // as settled.
    const bool liquidouNoDia = dataBaixa.isValid() && dataBaixa == dataPagamento;
    if (qtdBaixas == 1)
        return liquidouNoDia ? QStringLiteral("referente ao pagamento total do(s):")
                             : QStringLiteral("referente ao pagamento parcial do(s):");
    // With three payments, equal dates give "final" and different ones "parcial"; "total" needs a
    // single payment.
    return liquidouNoDia ? QStringLiteral("referente ao pagamento final do(s):")
                         : QStringLiteral("referente ao pagamento parcial do(s):");
}

QString descricaoPagamento(const PagamentoDoDia& p) {
    QString texto = p.descricaoTipo;
    // Type 29 is worded without a document number; every other type carries it, even when the
    // number is empty.
    if (p.tipoBaixa != 29) texto += QStringLiteral(" Nº ") + p.documento;
    texto += QStringLiteral(" do Banco ") + p.banco + QStringLiteral(" - ") + p.nomeBanco;
    if (p.variosNoDia) texto += QStringLiteral(" no valor de ") + p.cifra + valorRecibo(p.valor);
    return texto;
}

QString fechamentoLayoutF(bool liquidada) {
    return liquidada ? fechamentoRecibo() : QStringLiteral("Por ser verdade, firmo o presente recibo. ");
}

QString fechamentoRecibo() {
    return QStringLiteral(
        "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, "
        "nada mais tendo a receber. ");
}

QString valorRecibo(double valor) {
    return core::FormatFloat(QStringLiteral("#,0.00;-#,0.00"), valor);
}

QString valorPorExtenso(double valor) {
    return QStringLiteral("(") + core::Extenso(valor) + QStringLiteral(")");
}

QString completa(const QString& texto, int largura) {
    // The false argument keeps Qt from cutting longer text, which then pushes whatever follows it
    // to the right.
    return texto.leftJustified(largura, QLatin1Char(' '), false);
}

} // namespace erp::payables
