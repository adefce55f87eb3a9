#pragma once
// One-off queries of the order screens on "Data_Base", and what they read of parameter queries.
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/db/Query.h"

namespace erp::purchase_orders {

inline std::unique_ptr<db::Query> consulta(const QString& sql) {
    auto q = std::make_unique<db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(sql);
    return q;
}

// `sql` opened with its parameters bound by name.
inline std::unique_ptr<db::Query>
consultaAberta(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    auto q = consulta(sql);
    for (const auto& [nome, valor] : parametros)
        q->ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    q->Open();
    return q;
}

// `sql` with its order parameter (:id_ordem_compra_gado) bound to `ordem`.
inline std::unique_ptr<db::Query> consultaDaOrdem(const QString& sql, double ordem) {
    auto q = consulta(sql);
    q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(ordem);
    return q;
}

// The first column of the first row of `sql` for order `ordem`; null when there is none.
inline QVariant primeiroDaOrdem(const QString& sql, double ordem) {
    auto q = consultaDaOrdem(sql, ordem);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

// A flag or code of the first row of a parameter query; 0 when the query is closed or empty, lacks the
// column or holds NULL there.
inline int inteiroDe(const db::Query& q, const char* campo) {
    if (!q.Active() || q.IsEmpty()) return 0;
    const db::Field* f = q.FindField(QString::fromLatin1(campo));
    return f ? int(f->AsInteger()) : 0;
}

// A text of the first row of a query; empty when the query is closed or empty or lacks the column.
inline QString textoDe(const db::Query& q, const char* campo) {
    if (!q.Active() || q.IsEmpty()) return {};
    const db::Field* f = q.FindField(QString::fromLatin1(campo));
    return f ? f->AsString() : QString();
}

} // namespace erp::purchase_orders
