/*
 * Splits a title number at its first two separators and rebuilds it with the instalment part
 * counted onwards.
 */
#include "payables/instalments/ParcelasRegras.h"

namespace erp::payables {

NumeroOrigem divideNumero(const QString& numeroTitulo) {
    QString n = numeroTitulo;
    n.replace(QLatin1Char('/'), QLatin1Char('-'));
    NumeroOrigem r;
    const int primeiro = n.indexOf(QLatin1Char('-'));
    if (primeiro < 0) {
        r.parcela = n.trimmed();
    } else {
        r.prefixo = n.left(primeiro);
        const int segundo = n.indexOf(QLatin1Char('-'), primeiro + 1);
        if (segundo < 0) {
            r.parcela = n.mid(primeiro + 1).trimmed();
        } else {
            r.parcela = n.mid(primeiro + 1, segundo - primeiro - 1).trimmed();
            // Further separators stay in the suffix as "-": 12-3/4/5 leads to 12-4/4-5.
            r.sufixo = n.mid(segundo + 1);
        }
    }
    // A missing instalment part counts as 1, so "123-" is followed by 123-2.
    if (r.parcela.isEmpty()) r.parcela = QStringLiteral("1");
    return r;
}

QString numeroParcela(const QString& numeroTitulo, int i) {
    const NumeroOrigem o = divideNumero(numeroTitulo);
    bool inteiro = false;
    const qlonglong base = o.parcela.toLongLong(&inteiro);
    // A part that is not a whole number restarts the count at 1.
    const qlonglong numero = (inteiro ? base + 1 : 1) + (i - 1);
    QString r = o.prefixo + QLatin1Char('-') + QString::number(numero);
    if (!o.sufixo.isEmpty()) r += QLatin1Char('/') + o.sufixo;
    return r;
}

} // namespace erp::payables
