#pragma once
// The cash-availability dialog's rule on its base date.
#include <QDate>
#include <QString>

namespace erp::purchase_orders {

namespace msg {
inline const QString DataBaseMenorHoje = QStringLiteral("A Data Base não pode ser menor que a data de hoje!");
}

struct DataBaseDisponibilidade {
    QDate data;
    bool recusada = false; // the typed day lay before today: warn and show today
};

// A base date before the server's day goes back to the server's day; any other day stays.
DataBaseDisponibilidade dataBaseDisponibilidade(const QDate& informada, const QDate& hoje);

} // namespace erp::purchase_orders
