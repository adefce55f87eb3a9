#pragma once
// An amount of money in Portuguese words, with the currency's singular and plural words for the whole part
// and for the cents: 1500.5 with "real", "reais", "centavo", "centavos" gives
// "mil e quinhentos reais e cinquenta centavos".
#include <QString>

namespace erp::core {

struct PalavrasMoeda {
    QString singular = QStringLiteral("real");
    QString plural = QStringLiteral("reais");
    QString centavo = QStringLiteral("centavo");
    QString centavos = QStringLiteral("centavos");
};

// The value is rounded to cents first; a negative value reads "menos ...", zero "zero reais".
QString Extenso(double valor, const PalavrasMoeda& moeda = {});

} // namespace erp::core
