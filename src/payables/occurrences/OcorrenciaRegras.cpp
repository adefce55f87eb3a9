/*
 * Decides from an occurrence type how its complement edit starts: locked or open, masked, and with
 * which text. The same plain functions reduce a typed date to what is stored and compare creation
 * moments for the deletion order. They hold no state and touch no dataset, so their callers supply
 * each value.
 */
#include "payables/occurrences/OcorrenciaRegras.h"

#include <cmath>

namespace erp::payables {

EstadoComplemento complementoDoTipo(const TipoOcorrencia& tipo, const QString& numeroTitulo,
                                    const QString& numeroTituloBanco) {
    EstadoComplemento e;
    // A null or any number other than 1 means no complement. The dot stands in for it because
    // PaginaOcorrencias::BeforePost refuses a row whose COMPLEMENTO is null.
    if (tipo.complemento.isNull() || tipo.complemento.toDouble() != 1) {
        e.habilitado = false;
        e.preenche = true;
        e.texto = QStringLiteral(".");
        return e;
    }
    if (tipo.tipoComplemento == QLatin1String("D")) {
        e.mascara = kMascaraData;
    } else if (tipo.tipoComplemento == QLatin1String("C")) {
        if (tipo.campoModificacao == QLatin1String("U")) {
            e.preenche = true;
            e.texto = numeroTitulo;
        } else if (tipo.campoModificacao == QLatin1String("R")) {
            e.preenche = true;
            e.texto = numeroTituloBanco;
        } else if (tipo.campoModificacao == QLatin1String("G")) {
            e.preenche = true;
            e.texto = QStringLiteral(".");
            e.habilitado = false;
        }
    } else if (tipo.tipoComplemento == QLatin1String("V")) {
        e.preenche = true;
        e.texto = QStringLiteral(".");
        e.habilitado = false;
    }
    return e;
}

QString complementoData(const QString& digitado) {
    QString r;
    // "05/03/2024" becomes "05032024"; nothing here checks that the digits form a real date.
    for (const QChar c : digitado)
        if (c.isDigit()) r += c;
    return r;
}

bool podeExcluirAtualizadora(double dataCriacao, double ultimaCriacao) {
    // Creation moments are day numbers with the time: equal within a millisecond.
    return std::fabs(dataCriacao - ultimaCriacao) < 1.0 / 86400000.0;
}

} // namespace erp::payables
