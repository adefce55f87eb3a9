/*
 * Validates CPF and CNPJ numbers by removing separators, checking length and character kinds, and
 * recomputing both check digits with one shared modulo-11 routine. The two public functions differ
 * only in length, weights and where letters may stand.
 */
#include "platform/core/TaxId.h"

#include <array>

namespace erp::core {

namespace {
// The characters left once the separators are gone; empty when any other character is there.
QString semSeparadores(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-') || c.isSpace()) continue;
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return {};
        s += c;
    }
    return s;
}

bool numerico(const QString& s, int de, int ate) {
    for (int i = de; i < ate; ++i)
        if (!s[i].isDigit()) return false;
    return true;
}

// Repeated digits can satisfy the arithmetic: for eleven 1s the sums are 54 and 65, both leave 10,
// and both check digits come out as 1.
bool todosIguais(const QString& s) {
    for (const QChar c : s)
        if (c != s[0]) return false;
    return true;
}

// A character's value is its code less that of "0": digits 0-9, letters A-Z 17-42.
int digitoVerificador(const QString& s, int tamanho, int pesoInicial, int pesoMaximo) {
    int soma = 0;
    int peso = pesoInicial;
    for (int i = 0; i < tamanho; ++i) {
        soma += (s[i].unicode() - '0') * peso;
        // Weights fall to 2 and restart at pesoMaximo: from 5 with maximum 9 they run 5, 4, 3, 2,
        // 9, 8 and so on.
        peso = peso == 2 ? pesoMaximo : peso - 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits.
    return resto < 2 ? 0 : 11 - resto;
}
} // namespace

bool IsValidCpf(const QString& text) {
    const QString s = semSeparadores(text);
    // The length test comes first because the later calls index up to s[10].
    if (s.size() != 11 || !numerico(s, 0, 11) || todosIguais(s)) return false;
    return digitoVerificador(s, 9, 10, 10) == s[9].unicode() - '0' &&
           digitoVerificador(s, 10, 11, 11) == s[10].unicode() - '0';
}

bool IsValidCnpj(const QString& text) {
    const QString s = semSeparadores(text);
    // Only the two check digits must be numeric; the first twelve characters may be capital
    // letters.
    if (s.size() != 14 || !numerico(s, 12, 14) || todosIguais(s)) return false;
    return digitoVerificador(s, 12, 5, 9) == s[12].unicode() - '0' &&
           digitoVerificador(s, 13, 6, 9) == s[13].unicode() - '0';
}

} // namespace erp::core
