#pragma once
// Small helpers the title's tabs share: a statement run with bound values, a field read as a number.
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/db/Query.h"

namespace erp::payables::apoio {

using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

inline std::unique_ptr<db::Query> consulta(const QString& texto, Parametros params = {}) {
    auto q = std::make_unique<db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(texto);
    for (const auto& [nome, valor] : params)
        q->ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    q->Open();
    return q;
}

inline QVariant primeiroValor(const QString& texto, Parametros params = {}) {
    auto q = consulta(texto, params);
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

inline double numero(db::Field* f) {
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

inline bool vazio(db::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

} // namespace erp::payables::apoio
