#pragma once
// The instalments' numbering and due dates as plain functions.
#include <QString>

namespace erp::payables {

// The source number split as the instalments read it ("/" counts as "-").
struct NumeroOrigem {
    QString prefixo, parcela, sufixo;
};
NumeroOrigem divideNumero(const QString& numeroTitulo);
// The number of instalment i (from 1) of a source number: 123-1 → 123-2, 123-3; 123-1/3 → 123-2/3;
// NF-A → NF-1; 123 → -124.
QString numeroParcela(const QString& numeroTitulo, int i);

enum class Prazo { DataFixa = 0, DiaFixo = 1, ProjecaoDias = 2 };

} // namespace erp::payables
