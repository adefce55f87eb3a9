#pragma once
// Small statements of the title's satellites on "Data_Base", every value bound by name.
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/db/Query.h"

namespace erp::payables {

using ParametrosSql = std::initializer_list<std::pair<const char*, QVariant>>;

// The statement opened with its parameters.
std::unique_ptr<db::Query> abreConsulta(const QString& sql, ParametrosSql parametros = {});
// The first column of the first row; invalid when there is no row.
QVariant primeiroValor(const QString& sql, ParametrosSql parametros = {});
// Runs a statement or an anonymous block.
void executaSql(const QString& sql, ParametrosSql parametros = {});
// Runs `passos` in the open transaction of "Data_Base", or in one of its own: all of it lands or none.
void emTransacao(const std::function<void()>& passos);
// The message (of its kind), then the silent abort.
[[noreturn]] void recusa(const QString& mensagem, int tipo);
enum TipoMensagem { Informacao = 0, Aviso = 1, Erro = 2 };

} // namespace erp::payables
