/*
 * Spells a money value in Portuguese by turning it into a whole count of cents and splitting that
 * into whole units and cents. The whole part is cut into groups of three digits, each worded by
 * the same helper that words the cents, and the groups are then joined. The sign is added last,
 * around the finished text.
 */
#include "platform/core/Extenso.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace erp::core {

namespace {

const char* const kUnidades[] = {
    "",    "um",   "dois", "três",  "quatro",   "cinco",  "seis",      "sete",      "oito",    "nove",
    "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kDezenas[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                                "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kCentenas[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                 "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
QString grupo(int n) {
    // Exactly one hundred is "cem"; above it the word is "cento", so 101 gives "cento e um" and
    // 342 "trezentos e quarenta e dois".
    if (n == 100) return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100) partes << QString::fromUtf8(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(kDezenas[resto / 10]);
        if (resto % 10) partes << QString::fromUtf8(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// A whole number of up to 999 billions.
QString inteiro(long long n) {
    struct Escala {
        long long valor;
        const char* singular;
        const char* plural;
    };
    static const Escala escalas[] = {{1000000000LL, "bilhão", "bilhões"},
                                     {1000000LL, "milhão", "milhões"},
                                     {1000LL, "mil", "mil"},
                                     {1LL, "", ""}};
    // The two lists grow together, so valores[i] is the number behind partes[i]; groups of zero
    // enter neither.
    QStringList partes;
    std::vector<int> valores;
    for (const Escala& e : escalas) {
        const int g = int((n / e.valor) % 1000);
        if (g == 0) continue;
        QString texto;
        // One thousand is plain "mil", without the "um" that "um milhão" takes.
        if (e.valor == 1000 && g == 1)
            texto = QStringLiteral("mil");
        else if (e.valor == 1)
            texto = grupo(g);
        else
            texto = grupo(g) + QLatin1Char(' ') + QString::fromUtf8(g == 1 ? e.singular : e.plural);
        partes << texto;
        valores.push_back(g);
    }
    // "mil e quinhentos", "mil duzentos e trinta": the last group joins with "e" when it is below a
    // hundred or a whole number of hundreds.
    QString r;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0) {
            // The last group is the last one that is not zero: 2500000 ends with 500 and reads
            // "dois milhões e quinhentos mil".
            const bool ultimo = i == partes.size() - 1;
            const int g = valores[size_t(i)];
            r += (ultimo && (g < 100 || g % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(" ");
        }
        r += partes[i];
    }
    return r;
}

} // namespace

QString Extenso(double valor, const PalavrasMoeda& moeda) {
    // Rounding the whole amount before splitting lets cents carry: 1.999 becomes 200 cents, so 2
    // and 0, never 1 and 100.
    const long long totalCentavos = std::llround(std::fabs(valor) * 100.0);
    const long long reais = totalCentavos / 100;
    const int centavos = int(totalCentavos % 100);
    // Leaving here also keeps "menos" off a value such as -0.001, which rounds to no cents.
    if (reais == 0 && centavos == 0) return QStringLiteral("zero ") + moeda.plural;

    QString r;
    if (reais > 0) {
        r = inteiro(reais);
        // "um milhão de reais", but "um milhão e mil reais".
        const bool milhoesRedondos = reais >= 1000000 && reais % 1000000 == 0;
        r += milhoesRedondos ? QStringLiteral(" de ") : QStringLiteral(" ");
        r += reais == 1 ? moeda.singular : moeda.plural;
    }
    if (centavos > 0) {
        // Below one unit there is nothing to join: 0.5 reads "cinquenta centavos".
        if (!r.isEmpty()) r += QStringLiteral(" e ");
        r += grupo(centavos) + QLatin1Char(' ') + (centavos == 1 ? moeda.centavo : moeda.centavos);
    }
    return valor < 0 ? QStringLiteral("menos ") + r : r;
}

} // namespace erp::core
