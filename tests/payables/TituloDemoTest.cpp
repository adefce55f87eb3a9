// The demo database's titles: advances with and without a title, endorsed and approved titles with their
// approval rows and supplier-advance rows, and users allowed different species.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"

using namespace erp;

namespace {

// Generates the demo data into a temporary database and then counts rows with raw SQL as the TORQA
// owner. The checks ask that each kind of advance and title exists, not how many there are, so the
// generator may change its amounts freely. Everything goes through one session, and the `valor`
// helper reduces a query to its first cell.
TEST(TituloDemo, AdvancesWithAndWithoutTitlesAndTitlesInEveryApprovalState) {
    QTemporaryDir dir;
    auto connection = erpdb::createErpDatabase(dir.filePath(QStringLiteral("demo.db")), QStringLiteral("x"));
    // The session takes the connection over, so `connection` must not be used below. `dir` is
    // declared first and is therefore destroyed last, after the session on its file.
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
    EXPECT_GT(
        valor("SELECT COUNT(*) FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE SEQUENCIAL_TITULO_PAGAR IS NULL"
              " AND DATA_PAGAMENTO IS NOT NULL")
            .toInt(),
        0);
    EXPECT_GT(valor("SELECT COUNT(*) FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO A, TORQA_FIN.TITULO_PAGAR T"
                    " WHERE T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR AND T.ORIGEM = 'A'"
                    " AND T.ID_ADIANTAMENTO_FORNECEDOR IS NOT NULL")
                  .toInt(),
              0);
    // The UTF-8 buffer is a temporary that lives until the whole check ends, so the pointer is
    // still valid while `valor` runs.
    for (const char* situacao : {"N", "V", "A"})
        EXPECT_GT(valor(QStringLiteral(
                            "SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR WHERE SITUACAO_APROVACAO = '%1'")
                            .arg(QLatin1String(situacao))
                            .toUtf8()
                            .constData())
                      .toInt(),
                  0)
            << situacao;
    // Counts approved titles that lack an approval row of type 'A'; a single one fails the test.
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR T WHERE T.SITUACAO_APROVACAO = 'A' AND NOT EXISTS"
              " (SELECT 1 FROM TORQA_FIN.TITULO_PAGAR_APROVACAO P WHERE P.SEQUENCIAL_TITULO_PAGAR ="
              " T.SEQUENCIAL_TITULO_PAGAR AND P.TIPO = 'A')")
            .toInt(),
        0);
    // The comparison is strict, so two users with equal counts, even zero and zero, would fail.
    EXPECT_LT(
        valor("SELECT COUNT(*) FROM TORQA_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = 'FINANCEIRO'").toInt(),
        valor("SELECT COUNT(*) FROM TORQA_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = 'COMPRADOR'").toInt());
    EXPECT_EQ(
        valor(
            "SELECT COUNT(*) FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE SEQUENCIAL_ESPECIE_TITULO IS NULL")
            .toInt(),
        0);
}

} // namespace
