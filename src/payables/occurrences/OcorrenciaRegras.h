#pragma once
// How an occurrence type sets the complement edit, and the order in which title-updating occurrences
// leave, as plain functions.
#include <QString>
#include <QVariant>

namespace erp::payables {

struct TipoOcorrencia {
    QVariant complemento;     // 1: the type takes a complement
    QString tipoComplemento;  // "D" date, "C" from the title, "V" none
    QString campoModificacao; // for "C": "U" the title's number, "R" the bank's number, "G" none
};
struct EstadoComplemento {
    bool habilitado = true;
    QString mascara;       // empty: none
    bool preenche = false; // `texto` replaces what the edit holds
    QString texto;
};
// The title's numbers are what a "C" type pre-fills.
EstadoComplemento complementoDoTipo(const TipoOcorrencia& tipo, const QString& numeroTitulo,
                                    const QString& numeroTituloBanco);
// What a "D" complement stores of the typed date (dd/mm/yyyy): its digits, without the slashes.
QString complementoData(const QString& digitado);

// A title-updating occurrence may leave only when it is the last created of its kind.
bool podeExcluirAtualizadora(double dataCriacao, double ultimaCriacao);

inline const QString kMascaraData = QStringLiteral("!99/99/0000;0;");

} // namespace erp::payables
