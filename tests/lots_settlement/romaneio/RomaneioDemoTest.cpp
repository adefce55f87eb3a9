// The demo database: the settings read at its creation name the layout, and its weighed lots print in
// every text layout with the halves, discounts, condemned carcasses and sanitary slaughters it holds.
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "lots_settlement/romaneio/U_Romaneio.h"
#include "platform/db/Database.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"
#include "support/ScriptedDialogs.h"

using namespace erp;

namespace {

// One demo database serves every layout: the test reads back the two settings, picks one lot that
// holds the hard cases, then rewrites the layout setting and prints that same lot again for each
// entry. The environment variables, the default session and the set-up dialog are process-wide, so
// they are put back for the tests that run later.
TEST(RomaneioDemo, LotesDaDemoEmTodosOsLayouts) {
    QTemporaryDir dir;
    // Both variables must be set before the database is created and filled, because the layout
    // settings checked below come from them.
    qputenv("TORQA_ROMANEIO_LAYOUT", "layout_g");
    qputenv("TORQA_ROMANEIO_SUBLAYOUT", "LAYOUT_A");
    auto connection = erpdb::createErpDatabase(dir.filePath(QStringLiteral("demo.db")), QStringLiteral("x"));
    auto owner = erpdb::trustedSession(std::move(connection), QStringLiteral("TORQA"), 1);
    erpdb::DemoOptions options;
    options.entities = 5;
    options.userPassword = QStringLiteral("x");
    erpdb::generateDemoData(*owner, options);
    qunsetenv("TORQA_ROMANEIO_LAYOUT");
    qunsetenv("TORQA_ROMANEIO_SUBLAYOUT");
    db::Session::setDefaultSession(owner.get());
    db::Database base(QStringLiteral("Data_Base"));
    base.Attach(owner->handle());
    test::ScopedDialogs dialogs;
    // Returning false cancels the set-up dialog, so nothing reaches a printer while the composed
    // pages stay readable through `textBytes`.
    report::MatrixPrinter::setSetupDialog([](QPrinter&) { return false; });

    // Gives the first column of the first row, or an invalid QVariant when there is no row, which
    // reads as 0 or as an empty string.
    auto valor = [&](const QString& sql) {
        db::ResultSet rs;
        owner->execute(sql, {}, &rs);
        return rs.rows.empty() ? QVariant() : rs.rows[0][0];
    };
    EXPECT_EQ(valor(QStringLiteral("SELECT LAYOUT_ROMANEIO_ORDEM_COMPRA FROM TORQA.CONFIG_TORQA")).toString(),
              QStringLiteral("layout_g"));
    EXPECT_EQ(valor(QStringLiteral("SELECT LAYOUT_PESAGEM_CARCACA FROM TORQA.CONFIG_TORQA")).toString(),
              QStringLiteral("LAYOUT_A"));
    // A weighed lot with a sanitary slaughter and a condemned carcass.
    const double lote =
        valor(QStringLiteral(
                  "SELECT MIN(A.ID_LOTE_ABATE) FROM TORQA_PEC.ABATE_SANITARIO A WHERE EXISTS (SELECT 1"
                  " FROM TORQA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = A.ID_LOTE_ABATE AND"
                  " C.ID_TIPIFICACAO_GADO = 11)"))
            .toDouble();
    ASSERT_GT(lote, 0);
    const double empresa =
        valor(QStringLiteral(
                  "SELECT O.CODIGO_EMPRESA FROM TORQA_PEC.LOTE_ABATE L, TORQA_PEC.ORDEM_COMPRA_GADO O"
                  " WHERE O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND L.ID_LOTE_ABATE = %1")
                  .arg(lote))
            .toDouble();
    // Each layout is paired with a text its pages must contain; the empty name stands for a
    // setting left blank.
    const struct {
        const char* layout;
        const char* marca;
    } casos[] = {{"layout_g", "RESUMO DE ANIMAIS SEQUESTRADOS"},
                 {"", "TOTAL GERAL"},
                 {"LAYOUT_L", "VALOR@"},
                 {"LAYOUT_J", "RESUMO DO ROMANEIO"},
                 {"LAYOUT_I", "RESUMO DO ROMANEIO"},
                 {"LAYOUT_K", "RESUMO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        db::Binds b;
        b.set(QStringLiteral("L"), QString::fromLatin1(c.layout));
        // The setting is written before the romaneio is built, and each pass gets a new
        // `TRomaneio`, so no state carries over from the previous layout.
        owner->execute(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = :L"), b);
        lots_settlement::TRomaneio romaneio;
        romaneio.SpeedButton3Click(lots_settlement::IdLoteAbate{lote},
                                   lots_settlement::CodigoEmpresa{empresa}, QDateTime());
        const QString texto = QString::fromLatin1(romaneio.RDprint1.textBytes());
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.marca))) << texto.toStdString();
    }
    // A layout that answered with a message instead of pages would leave its text here.
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('|').toStdString();
    report::MatrixPrinter::setSetupDialog({});
    // The default session is a raw pointer to what `owner` holds, so it is cleared before `owner`
    // is destroyed at the end of the test.
    db::Session::setDefaultSession(nullptr);
}

} // namespace
