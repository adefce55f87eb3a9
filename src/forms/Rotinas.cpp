/*
 * Works on plain strings, in two groups. The layout helpers trim with TiraEspacos() and pad
 * through ReplicaCaractere(), which turns a negative count into no padding, so they subtract
 * lengths without checking. The check digit functions add up weighted digits: the validators and
 * CalculaDVConta7() read them through DigitTable(), which throws on a non-digit, while
 * CalculaDVModulo() skips such characters.
 */
#include "forms/Rotinas.h"

#include <array>

#include "platform/core/Errors.h"

namespace {

const QChar kBlank = u' ';

// Accepts '0' to '9' alone, not the other Unicode digits that QChar::isDigit() takes, because
// DigitTable() gets the value by subtracting '0'.
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Reads a digit string into a table of N positions (0 beyond the text), refusing any other character as
// the integer conversion does.
template <std::size_t N> std::array<int, N + 1> DigitTable(const QString& texto) {
    std::array<int, N + 1> table{}; // index 0 unused: positions count from 1
    for (qsizetype i = 0; i < texto.size() && i < qsizetype(N); ++i) {
        const QChar c = texto[i];
        if (!IsDigit(c)) throw erp::core::EConvertError::InvalidInteger(c);
        table[i + 1] = c.unicode() - u'0';
    }
    return table;
}

// Modulus 10 digit of positions first..last, weights 2, 1, 2, ... from the last one leftwards.
int Modulo10(const std::array<int, 48>& d, int first, int last) {
    static constexpr int kDobro[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9}; // digits of 2 * d, added
    int soma = 0;
    bool dois = true;
    for (int pos = last; pos >= first; --pos) {
        // Digits 1, 2, 4 give 8 + 2 + 2 = 12 from the right, so the check digit is 10 - 2 = 8; a
        // sum ending in 0 gives 0, never 10.
        soma += dois ? kDobro[d[pos]] : d[pos];
        dois = !dois;
    }
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

} // namespace

QString SomenteNumeros(const QString& texto) {
    QString result;
    for (const QChar c : texto)
        if (IsDigit(c)) result += c;
    return result;
}

QString ReplicaCaractere(QChar caractere, int quantidade) {
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString TiraEspacosDireita(const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == kBlank)
        --n;
    return texto.left(n);
}

QString TiraEspacosEsquerda(const QString& texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == kBlank)
        ++i;
    return texto.mid(i);
}

QString TiraEspacos(const QString& texto) {
    return TiraEspacosEsquerda(TiraEspacosDireita(texto));
}

QString AlinhaDireita(const QString& texto, int largura) {
    const QString t = TiraEspacos(texto);
    if (t.size() > largura) return t.left(largura);
    // With `largura` 6, " ab" gets 6 - 3 = 3 blanks before "ab", 5 characters in all.
    return ReplicaCaractere(kBlank, largura - int(texto.size())) + t;
}

QString AlinhaEsquerda(const QString& texto, int largura) {
    const QString t = TiraEspacos(texto);
    if (t.size() > largura) return t.left(largura);
    return t + ReplicaCaractere(kBlank, largura - int(texto.size()));
}

QString CompletaDireita(const QString& texto, int largura) {
    return TiraEspacos(texto) + ReplicaCaractere(kBlank, largura - int(texto.size()));
}

QString Centraliza(const QString& texto, int largura) {
    // The division drops the odd blank: 3 characters in a width of 8 get 5 / 2 = 2 blanks.
    return ReplicaCaractere(kBlank, (largura - int(texto.size())) / 2) + TiraEspacos(texto);
}

QString ZerosEsquerda(const QString& texto, int largura) {
    return ReplicaCaractere(u'0', largura - int(texto.size())) + TiraEspacos(texto);
}

bool ValidaDVCodigoBarras(const QString& codigoBarras) {
    if (codigoBarras.size() > 44) return false;
    const auto d = DigitTable<44>(codigoBarras);
    int soma = 0;
    int peso = 2;
    for (int pos = 44; pos >= 1; --pos) {
        // Skipping leaves `peso` as it is, so position 4 takes the weight that 5 would have had.
        if (pos == 5) continue; // the check digit itself
        soma += d[pos] * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // A sum of 25 leaves 3 and gives 8; remainders 0 and 1 would give 11 and 10, which are not
    // single digits, and become 1.
    const int dv = r == 0 || r == 1 ? 1 : 11 - r;
    return dv == d[5];
}

bool ValidaLinhaDigitavel(const QString& linhaDigitavel) {
    if (linhaDigitavel.size() > 47) return false;
    const auto d = DigitTable<47>(linhaDigitavel);
    // Each range is followed by its own digit. Positions 33 to 47 enter no sum but must still be
    // digits, or DigitTable() throws.
    return Modulo10(d, 1, 9) == d[10] && Modulo10(d, 11, 20) == d[21] && Modulo10(d, 22, 31) == d[32];
}

QString CalculaDVConta7(const QString& conta) {
    // Zeros on the left keep each digit under its weight: "1234" becomes "0001234", sums 5 + 8 + 9
    // + 8 = 30, leaves 8 and gives "3".
    const auto d = DigitTable<7>(ZerosEsquerda(conta, 7));
    static constexpr int kPesos[] = {2, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int pos = 1; pos <= 7; ++pos)
        soma += d[pos] * kPesos[pos - 1];
    const int r = soma % 11;
    return QString::number(r == 0 || r == 1 ? 0 : 11 - r);
}

int CalculaDVModulo(QStringView numero, int modulo) {
    if (modulo != 10 && modulo != 11) return 0;
    // The digits of twice d, added (modulus 10 weight 2).
    static constexpr int kDobro[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    const QChar* p = numero.data();
    int total = 0;
    if (modulo == 10) {
        bool dois = true;
        for (qsizetype i = numero.size() - 1; i >= 0; --i) {
            // Characters below '0' wrap around to huge unsigned values, so the one test d > 9
            // rejects both sides; a skipped character does not advance the weight.
            const unsigned d = unsigned(p[i].unicode()) - u'0';
            if (d > 9) continue;
            total += dois ? kDobro[d] : int(d);
            dois = !dois;
        }
    } else {
        int peso = 2;
        for (qsizetype i = numero.size() - 1; i >= 0; --i) {
            const unsigned d = unsigned(p[i].unicode()) - u'0';
            if (d > 9) continue;
            total += int(d) * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
    }
    if (total < 1) return 0;
    const int r = total % modulo;
    if (r == 0) return 0;
    if (modulo == 10) return 10 - r;
    // For "12" modulus 11 sums 2 * 2 + 1 * 3 = 7 and gives 4; a remainder of 1 would give 10 and
    // becomes 0.
    return r == 1 ? 0 : 11 - r;
}

int CalculaDVModulo(const QString& numero, int modulo) {
    return CalculaDVModulo(QStringView(numero), modulo);
}
