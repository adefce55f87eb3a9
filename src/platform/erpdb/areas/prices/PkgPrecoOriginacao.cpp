// TORQA_PEC.PKG_PRECO_ORIGINACAO.CARREGAR_PRECOS_NEGOCIACAO: the negotiated prices of an order follow its
// price table. Items of the table the order lacks come in at the table's base price; rows of another table
// (the order's table changed) go; prices already negotiated stay.
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

// Registers a handler that takes an order id and reconciles the order's negotiated rows with its
// current price table in two statements sharing the :OC bind. Both compare by price item id, so
// calling it again with nothing changed alters no row.
void registerPrecoOriginacaoPackage() {
    auto& r = db::StoredPackages::instance();
    r.registerProcedure(
        "TORQA_PEC.PKG_PRECO_ORIGINACAO.CARREGAR_PRECOS_NEGOCIACAO", 1, [](Session& s, const StoredArgs& a) {
            // A null order id ends the call before either statement runs.
            if (a[0].isNull()) return QVariant();
            db::Binds b;
            b.set(QStringLiteral("OC"), qlonglong(a[0].toDouble()));
            // If the order has no price table, or does not exist, the inner query finds nothing
            // and all negotiated rows under that id go.
            s.execute(QStringLiteral(
                          "DELETE FROM TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC WHERE ID_ORDEM_COMPRA_GADO = :OC"
                          " AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.PRECO_ORIGINACAO_ITEM I,"
                          " TORQA_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = :OC"
                          " AND I.ID_PRECO_ORIGINACAO = O.ID_PRECO_ORIGINACAO"
                          " AND I.ID_PRECO_ORIGINACAO_ITEM = "
                          "TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC.ID_PRECO_ORIGINACAO_ITEM)"),
                      b);
            // Negotiated and table value both start at VALOR_BASE. An item already present is
            // skipped whole: with a base of 310 negotiated at 312, the row keeps 312, and its
            // VALOR_TABELA is not refreshed if the base changes later.
            s.execute(
                QStringLiteral(
                    "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC (ID_PRECO_ORIGINACAO_ITEM_OC,"
                    " ID_ORDEM_COMPRA_GADO, ID_PRECO_ORIGINACAO_ITEM, VALOR_NEGOCIADO, VALOR_TABELA, "
                    "UNIDADE_COMPRA)"
                    " SELECT TORQA_PEC.SQ_PRECO_ORIGINACAO_ITEM_OC.NEXTVAL, O.ID_ORDEM_COMPRA_GADO,"
                    " I.ID_PRECO_ORIGINACAO_ITEM, I.VALOR_BASE, I.VALOR_BASE, I.UNIDADE_COMPRA"
                    " FROM TORQA_PEC.ORDEM_COMPRA_GADO O, TORQA_PEC.PRECO_ORIGINACAO_ITEM I"
                    " WHERE O.ID_ORDEM_COMPRA_GADO = :OC AND I.ID_PRECO_ORIGINACAO = O.ID_PRECO_ORIGINACAO"
                    " AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC N"
                    " WHERE N.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"
                    " AND N.ID_PRECO_ORIGINACAO_ITEM = I.ID_PRECO_ORIGINACAO_ITEM)"),
                b);
            return QVariant();
        });
}

} // namespace erp::erpdb
