// 100,000 typed slip lines checked and turned into bar codes, and 100,000 collection codes checked and
// split into their blocks, against a plain digit loop doing the same arithmetic on char arrays.
// ERP_BENCH_SMOKE makes it 1,000 of each.
#include <QDate>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

#include "payment_modalities/barcode/CodigoBarras.h"
#include "payment_modalities/bills/CodigoArrecadacao.h"

using namespace erp::payment_modalities;

namespace {

// Compares the library's check and conversion of slip lines and collection codes with a
// hand-written loop over char arrays. Two generators build the inputs before timing starts, and
// both benchmarks call them with the same count, so they work on the same codes. The digit
// functions serve the plain loop and also give the generated collection codes their check digit.
// Each benchmark folds its results into one integer that is handed to the optimiser barrier, so
// the work cannot be dropped.
int quantos() {
    return qEnvironmentVariableIsEmpty("ERP_BENCH_SMOKE") ? 100000 : 1000;
}

// Weights run 2, 1, 2, 1 from the rightmost digit, and a two-digit product counts as the sum of
// its digits: 7 times 2 is 14 and adds 5. A total of 25 gives the digit 5, and a total of 30 gives
// 0 instead of 10. The characters must be decimal digits, since nothing is checked here.
int Mod10(const char* d, int n) {
    int soma = 0, peso = 2;
    for (int i = n - 1; i >= 0; --i) {
        const int p = (d[i] - '0') * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

// Weights climb from 2 to 9 from the right and start again at 2. A total of 25 leaves 3 and gives
// 8. Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
int Mod11(const char* d, int n) {
    int soma = 0, peso = 2;
    for (int i = n - 1; i >= 0; --i) {
        soma += (d[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r == 0 || r == 1 ? 0 : 11 - r;
}

// Valid typeable lines: Febraban's example with a varying value, its digits recomputed.
std::vector<QString> Linhas(int n) {
    std::vector<QString> out;
    QByteArray base("00190500954014481606906809350314337370000000100");
    for (int i = 0; i < n; ++i) {
        QByteArray l = base;
        const QByteArray valor = QByteArray::number(100 + i).rightJustified(10, '0');
        // The amount fills the last ten of the 47 digits: i = 5 writes 0000000105. The three field
        // digits, at positions 9, 20 and 31, cover only digits before them, so changing the amount
        // leaves them valid.
        l.replace(37, 10, valor);
        out.push_back(QString::fromLatin1(l));
    }
    return out;
}

std::vector<QString> Arrecadacoes(int n) {
    std::vector<QString> out;
    for (int i = 0; i < n; ++i) {
        // Four leading digits, an eleven-digit amount and 29 fixed digits make 44. The fourth
        // digit is a placeholder until the check digit is known.
        QByteArray c =
            "8460" + QByteArray::number(1000 + i).rightJustified(11, '0') + "00240200240500024384221010811";
        // The check digit covers the other 43 digits, so its own position is cut out before the
        // sum. Modulus 10 matches the 6 in the third position.
        QByteArray semDv = c.left(3) + c.mid(4);
        c[3] = char('0' + Mod10(semDv.constData(), 43));
        out.push_back(QString::fromLatin1(c));
    }
    return out;
}

void BM_Modulo(benchmark::State& state) {
    // Both inputs are built outside the timed loop, so string construction is not measured.
    const auto linhas = Linhas(quantos());
    const auto codigos = Arrecadacoes(quantos());
    for (auto _ : state) {
        int ok = 0;
        // A line is converted only when the check returns a false value. Adding up the lengths
        // makes each conversion's result count.
        for (const QString& l : linhas)
            if (!VerificaCodigo(LeiauteCodigo::LinhaDigitavel, l))
                ok += ConverteLinhaDigitavelCodBarra(l).size();
        for (const QString& c : codigos) {
            const auto d = DecompoeCodBarFEBRABAN(c, {});
            ok += d.registro.linhaDigitavel.size() + int(d.registro.valor) + d.registro.dataVencimento.day();
        }
        benchmark::DoNotOptimize(ok);
    }
}

// The same work on char arrays: three field digits and the reorder; the general digit and four blocks.
void BM_LacoSimples(benchmark::State& state) {
    // Converted to Latin-1 ahead of the loop, so the plain version starts from bytes and pays
    // nothing for QString.
    std::vector<QByteArray> linhas, codigos;
    for (const QString& l : Linhas(quantos()))
        linhas.push_back(l.toLatin1());
    for (const QString& c : Arrecadacoes(quantos()))
        codigos.push_back(c.toLatin1());
    for (auto _ : state) {
        int ok = 0;
        for (const QByteArray& l : linhas) {
            const char* d = l.constData();
            for (int i = 0; i < 47; ++i)
                if (d[i] < '0' || d[i] > '9') continue;
            // Fields of 9, 10 and 10 digits, each followed by its own digit. One mismatch skips
            // the line before any copying.
            if (Mod10(d, 9) != d[9] - '0' || Mod10(d + 10, 10) != d[20] - '0' ||
                Mod10(d + 21, 10) != d[31] - '0')
                continue;
            // The 44 digits of the bar code and a terminator for strlen. The pieces copied are 4,
            // 1, 14, 5, 10 and 10 digits long.
            char barra[45];
            memcpy(barra, d, 4);
            // The general digit and the 14 digits after it move from the end of the typed line to
            // just behind the first four. The free digits follow, without the three field digits.
            barra[4] = d[32];
            memcpy(barra + 5, d + 33, 14);
            memcpy(barra + 19, d + 4, 5);
            memcpy(barra + 24, d + 10, 10);
            memcpy(barra + 34, d + 21, 10);
            barra[44] = 0;
            ok += int(strlen(barra));
        }
        for (const QByteArray& c : codigos) {
            const char* d = c.constData();
            char semDv[43];
            memcpy(semDv, d, 3);
            memcpy(semDv + 3, d + 4, 40);
            // The third digit picks the modulus for the general digit and the four block digits
            // alike: 6 or 7 means modulus 10, anything else modulus 11.
            const bool m10 = d[2] == '6' || d[2] == '7';
            if ((m10 ? Mod10(semDv, 43) : Mod11(semDv, 43)) != d[3] - '0') continue;
            char linha[49];
            // Each block of 11 digits gains a digit, turning 44 into 48. Block 1 reads positions
            // 11 to 21, writes 12 to 22 and puts its digit at 23.
            for (int b = 0; b < 4; ++b) {
                memcpy(linha + b * 12, d + b * 11, 11);
                linha[b * 12 + 11] = char('0' + (m10 ? Mod10(d + b * 11, 11) : Mod11(d + b * 11, 11)));
            }
            linha[48] = 0;
            // Positions 4 to 14 are the amount in cents, and eleven digits fit easily in a long
            // long. The first generated code holds 00000001000, which is 10.00.
            long long centavos = 0;
            for (int i = 4; i < 15; ++i)
                centavos = centavos * 10 + (d[i] - '0');
            // The date starts four positions later when the second digit is 6, because the
            // identification before it is longer.
            const int inicio = d[1] == '6' ? 23 : 19;
            int ano = 0, mes = 0, dia = 0;
            for (int i = 0; i < 4; ++i)
                ano = ano * 10 + (d[inicio + i] - '0');
            mes = (d[inicio + 4] - '0') * 10 + (d[inicio + 5] - '0');
            dia = (d[inicio + 6] - '0') * 10 + (d[inicio + 7] - '0');
            // Digits that form no real date give an invalid QDate, whose day() is 0, so the sum
            // stays defined.
            const QDate vencimento(ano, mes, dia);
            ok += int(strlen(linha)) + int(double(centavos) / 100.0) + vencimento.day();
        }
        benchmark::DoNotOptimize(ok);
    }
}

} // namespace

BENCHMARK(BM_Modulo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LacoSimples)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
