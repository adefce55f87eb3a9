#pragma once
// What the areas' table declarations share: the column types most tables use and a table named by its
// schema and name.
#include <utility>
#include <vector>

#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb::area {

inline constexpr const char* kId = "NUMBER(10)";
inline constexpr const char* kValor = "NUMBER(15,2)";
inline constexpr const char* kFlag = "NUMBER(1)";

inline TableDecl tabela(const char* esquema, const char* nome, std::vector<ColumnDecl> colunas,
                        QStringList chave) {
    return TableDecl{
        QString::fromLatin1(esquema), QString::fromLatin1(nome), std::move(colunas), std::move(chave), {}};
}

} // namespace erp::erpdb::area
