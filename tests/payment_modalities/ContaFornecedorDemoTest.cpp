// The demo database's ways of paying a supplier: the paying banks and one that sends no remittance,
// suppliers paid by account, by PIX key of each type and by bank slip, and a title paid to a favoured
// party other than its supplier.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"

using namespace erp;

TEST(ContaFornecedorDemo, SuppliersOfEveryWayOfBeingPaid) {
    QTemporaryDir dir;
    auto connection = erpdb::createErpDatabase(dir.filePath(QStringLiteral("demo.db")), QStringLiteral("x"));
    auto owner = erpdb::trustedSession(std::move(connection), QStringLiteral("TORQA"), 1);
    erpdb::DemoOptions options;
    options.entities = 40;
    options.userPassword = QStringLiteral("x");
    erpdb::generateDemoData(*owner, options);
    auto valor = [&](const char* sql) {
        db::ResultSet rs;
        owner->execute(QString::fromUtf8(sql), {}, &rs);
        return rs.rows.empty() ? QVariant() : rs.rows[0][0];
    };
    EXPECT_EQ(
        valor(
            "SELECT COUNT(*) FROM TORQA_FIN.BANCO WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL"
            " AND LEIAUTE_PAGFOR IS NOT NULL AND CODIGO_BANCO IN (33, 41, 237, 341, 356, 399, 409, 637, 745)")
            .toInt(),
        9);
    EXPECT_TRUE(
        valor("SELECT REMESSA_PAGAMENTO_ELETRONICO FROM TORQA_FIN.BANCO WHERE CODIGO_BANCO = 104").isNull());
    EXPECT_EQ(
        valor("SELECT COUNT(DISTINCT TIPO_CHAVE) FROM TORQA_MAT.FORNECEDOR WHERE FORMA_LANCAMENTO = 'P'")
            .toInt(),
        4);
    EXPECT_GT(valor("SELECT COUNT(*) FROM TORQA_MAT.FORNECEDOR WHERE FORMA_LANCAMENTO = 'D'"
                    " AND CONTA_CORRENTE_FORNECEDOR IS NOT NULL")
                  .toInt(),
              0);
    EXPECT_GT(valor("SELECT COUNT(*) FROM TORQA_MAT.FORNECEDOR WHERE FORMA_LANCAMENTO = 'B'").toInt(), 0);
    EXPECT_EQ(
        valor(
            "SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR T, TORQA_MAT.FORNECEDOR F"
            " WHERE F.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO AND T.CODIGO_FAVORECIDO <> T.CODIGO_FORNECEDOR")
            .toInt(),
        1);
}
