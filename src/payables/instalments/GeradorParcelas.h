#pragma once
// The instalments of a title created in the database: each a copy of the source with its own number, due
// date and value, and a copy of the source's cost rows. One run lands whole or not at all.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

#include "payables/instalments/ParcelasRegras.h"

namespace erp::payables {

struct PedidoParcelas {
    double origem = 0; // the source title's key
    int quantidade = 1;
    Prazo prazo = Prazo::ProjecaoDias;
    QDate inicio;          // "Data Fixa" and "Dia Fixo" start from it; "Projeção Dias" adds to it
    int dias = 30;         // "Projeção Dias"
    int diaFixo = 0;       // "Dia Fixo": the day of the month, when typed (1 to 31); 0 keeps the start's day
    bool previsao = false; // origin "P" with the emission and local company below
    QVariant empresaLocal;
    QDate emissao;
    // Run before each instalment (the source's allocation check); refuses by throwing.
    std::function<void()> verificaRateio;
};

// The due date of instalment i (from 1) by the rule; "Dia Fixo" asks the server's ADD_MONTHS.
QDate vencimentoParcela(const PedidoParcelas& p, int i);

struct ResultadoParcelas {
    double ultima = 0;      // the last instalment's key; 0 when the run stopped
    QString duplicado;      // the number already used, when the run stopped at it
    double valorUltima = 0; // the last instalment's value (the remainder of an entry invoice)
};

// Creates the instalments in one transaction (joining an open one). A number already used stops the run
// and writes nothing of it; any failure is thrown after the rollback.
ResultadoParcelas geraParcelas(const PedidoParcelas& p);

} // namespace erp::payables
