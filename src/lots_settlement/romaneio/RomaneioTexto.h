#pragma once
// The composing state every romaneio layout keeps for one run: the current line on the text-report
// component, the column offset of the two-per-line lists, the piece counter of the species weighed as one
// piece, and the page-break step with the header a layout repeats on each new page.
#include <QDateTime>
#include <QString>
#include <functional>

#include "forms/Rotinas.h"
#include "platform/core/Format.h"
#include "platform/report/MatrixPrinter.h"

namespace erp::lots_settlement {

class TextoRomaneio {
public:
    explicit TextoRomaneio(report::MatrixPrinter& rd) : rd(rd) {}

    report::MatrixPrinter& rd;
    int L = 1;
    int offset = 0;
    bool direita = false;
    int pecas = 0;
    int limite = 64;
    std::function<void()> cabecalho; // repeated on a new page (layouts G, I, J)

    void avanca(int linhas = 1) { L += linhas; }
    // The page-break step: at the limit a new page, an empty first line, and the header again.
    bool checa() {
        if (L < limite) return false;
        rd.Novapagina();
        aoQuebrar();
        rd.Imp(1, 1, QString());
        L = 2;
        if (cabecalho) cabecalho();
        return true;
    }
    std::function<void()> aoQuebrar = [] {};

    void imp(int coluna, const QString& texto) { rd.Imp(L, coluna, texto); }
    void impF(int coluna, const QString& texto, report::MatrixPrinter::FontSet fontes) {
        rd.ImpF(L, coluna, texto, fontes);
    }
    void regua(int tamanho, QChar c = QLatin1Char('-'), int coluna = 1) {
        rd.Imp(L, coluna, ReplicaCaractere(c, tamanho));
    }
};

inline QString fmt(const char* mascara, double valor) {
    return core::FormatFloat(QString::fromLatin1(mascara), valor);
}
inline QString dir(const char* mascara, double valor, int largura) {
    return AlinhaDireita(fmt(mascara, valor), largura);
}
inline QString dataTexto(const QDateTime& d) {
    return d.isValid() ? core::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d) : QString();
}

} // namespace erp::lots_settlement
