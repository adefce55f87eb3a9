// The demo database's ways of paying a supplier: the paying banks and one that sends no remittance,
// suppliers paid by account, by PIX key of each type and by bank slip, and a title paid to a favoured
// party other than its supplier.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "payment_modalities/PaginasModalidade.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"

using namespace erp;

namespace {

// `entities`: the host's demo has 2,500; the payments of advance titles need a few hundred.
std::unique_ptr<db::Session> demo(QTemporaryDir& dir, int entities = 40) {
    auto connection = erpdb::createErpDatabase(dir.filePath(QStringLiteral("demo.db")), QStringLiteral("x"));
    auto owner = erpdb::trustedSession(std::move(connection), QStringLiteral("TORQA"), 1);
    erpdb::DemoOptions options;
    options.entities = entities;
    options.userPassword = QStringLiteral("x");
    erpdb::generateDemoData(*owner, options);
    return owner;
}

} // namespace

TEST(ContaFornecedorDemo, SuppliersOfEveryWayOfBeingPaid) {
    QTemporaryDir dir;
    auto owner = demo(dir);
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
    // Bank names as the register keeps them: the searches upper-case the word typed.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORQA_FIN.BANCO WHERE NOME <> UPPER(NOME)").toInt(), 0);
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

// The editor shows a row's payment code by its stored caption: a demo row whose caption is no item of its
// bank's list opened with the list blank.
TEST(ContaFornecedorDemo, EveryDemoRowsCaptionIsAnItemOfItsBanksList) {
    QTemporaryDir dir;
    auto owner = demo(dir, 400);
    db::ResultSet rs;
    owner->execute(QStringLiteral("SELECT M.CODIGO_BANCO_MODALIDADE, B.LEIAUTE_PAGFOR, M.DESCRICAO_MODALIDADE"
                                  " FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE M, TORQA_FIN.BANCO B"
                                  " WHERE B.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE"),
                   {}, &rs);
    ASSERT_FALSE(rs.rows.empty());
    for (const auto& row : rs.rows) {
        const auto& lista = payment_modalities::listaModalidades(row[0].toInt(), row[1].toString());
        if (lista.empty()) continue; // the bank's list comes from the database
        EXPECT_GE(payment_modalities::itemDaLegenda(lista, row[2].toString()), 0)
            << row[0].toInt() << " " << row[2].toString().toStdString();
    }
}
