// The demo database and the reclassification agree on what a weight band holds: every weighing the demo
// classified lies in its band by its kilograms, and a demo lot with weighings left without a band is
// reclassified whole.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "lots_settlement/lot_operations/ReclassificacaoPesagens.h"
#include "platform/db/Database.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"
#include "support/ScriptedDialogs.h"

using namespace erp;

namespace {

TEST(DemoOperacoesLote, TheDemoBandsHoldKilogramsAsTheReclassificationReadsThem) {
    QTemporaryDir dir;
    auto connection = erpdb::createErpDatabase(dir.filePath(QStringLiteral("demo.db")), QStringLiteral("x"));
    auto owner = erpdb::trustedSession(std::move(connection), QStringLiteral("TORQA"), 1);
    erpdb::DemoOptions options;
    options.entities = 5;
    options.userPassword = QStringLiteral("x");
    erpdb::generateDemoData(*owner, options);
    db::Session::setDefaultSession(owner.get());
    db::Database base(QStringLiteral("Data_Base"));
    base.Attach(owner->handle());
    test::ScopedDialogs dialogs;
    auto valor = [&](const QString& sql) {
        db::ResultSet rs;
        owner->execute(sql, {}, &rs);
        return rs.rows.empty() ? QVariant() : rs.rows[0][0];
    };

    ASSERT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.CARCACA_PESAGEM WHERE"
                                   " ID_CLASSIFICACAO_PESAGEM IS NOT NULL"))
                  .toInt(),
              0);
    EXPECT_EQ(valor(QStringLiteral(
                        "SELECT COUNT(*) FROM TORQA_PEC.CARCACA_PESAGEM C, TORQA_PEC.CLASSIFICACAO_PESAGEM B"
                        " WHERE B.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM AND NOT"
                        " (C.PESO1 + C.PESO2 BETWEEN B.PESO_INICIAL AND B.PESO_FINAL)"))
                  .toInt(),
              0);

    // The lot with a dead head in its pens has its weighing typified as dead on the way, so its closing
    // passes the dead-animal checks.
    EXPECT_EQ(
        valor(QStringLiteral(
                  "SELECT COUNT(*) FROM TORQA_PEC.CARCACA_PESAGEM C WHERE C.ID_TIPIFICACAO_GADO = 21 AND"
                  " C.ID_LOTE_ABATE IN (SELECT ID_LOTE_ABATE FROM TORQA_PEC.LOTE_ABATE_CURRAL WHERE"
                  " QUANTIDADE_MORTO > 0)"))
            .toInt(),
        1);

    const double lote = valor(QStringLiteral("SELECT MIN(ID_LOTE_ABATE) FROM TORQA_PEC.CARCACA_PESAGEM WHERE"
                                             " ID_CLASSIFICACAO_PESAGEM IS NULL"))
                            .toDouble();
    ASSERT_GT(lote, 0);
    lots_settlement::TReclassificacaoPesagens r;
    r.idLoteAbate = [lote] { return lote; };
    r.parametro = [](const QString&) { return QVariant(); };
    r.FormShow(1);
    ASSERT_GT(r.Q_Pesagens.RecordCount(), 0);
    r.B_ConfirmaClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Carcaças Abatidas atualizadas com Sucesso!")});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = %1"
                                   " AND ID_CLASSIFICACAO_PESAGEM IS NULL")
                        .arg(lote))
                  .toInt(),
              0);
    db::Session::setDefaultSession(nullptr);
}

} // namespace
