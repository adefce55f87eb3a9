// A typed criterion that runs away: stopped at its time limit, or by the Cancel of the wait window.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "forms/FormParts.h"
#include "platform/db/Query.h"
#include "support/ErpTestDatabase.h"
#include "support/ErrorAssertions.h"

namespace erp::test {
namespace {

// Runs for minutes unless stopped.
QString consultaSemFim() {
    // PostgreSQL sleeps for 600 seconds in one call; elsewhere a recursive query counts towards a
    // million million rows.
    return ErpTestDatabase::onPostgres()
               ? QStringLiteral("SELECT PG_SLEEP(600) FROM DUAL")
               : QStringLiteral("WITH C(X) AS (SELECT 1 FROM DUAL UNION ALL SELECT X + 1 FROM C"
                                " WHERE X < 1000000000000) SELECT COUNT(*) FROM C");
}

class AbreCriterio : public ::testing::Test {
protected:
    AbreCriterio() : q(&banco.database()) {
        q.ReadOnly = true;
        q.SetSQL(consultaSemFim());
    }
    // Declared before the query, which is built on its database, so it is created first and
    // destroyed last.
    ErpTestDatabase banco;
    db::Query q;
};

TEST_F(AbreCriterio, PassaDoLimiteEPara) {
    // 300 ms appears in the message as "0,3 s", with a decimal comma.
    q.Limits.timeLimitMs = 300;
    EXPECT_DB_ERROR(forms::abreCriterio(q), "A consulta passou do tempo limite de 0,3 s e foi interrompida.");
    EXPECT_FALSE(q.Active());
}

TEST_F(AbreCriterio, CancelarDaEsperaPara) {
    // Two minutes, so that the click ends the query long before the limit could.
    q.Limits.timeLimitMs = 120000;
    // Becomes null when the dialog is destroyed, which proves the window is gone; the separate
    // flag remembers that it was seen.
    QPointer<QDialog> vista;
    bool mostrada = false;
    QTimer clica;
    QObject::connect(&clica, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w);
                d && d->objectName() == u"EsperaCriterio" && d->isVisible() && !vista) {
                vista = d;
                mostrada = true;
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("B_Cancelar")), Qt::LeftButton);
            }
    });
    // abreCriterio does not return until the query ends, so the timer has to look for the window
    // and click from within that call.
    clica.start(20);
    EXPECT_DB_ERROR(forms::abreCriterio(q), "Consulta cancelada pelo usuário.");
    EXPECT_TRUE(mostrada) << "the wait window was shown";
    EXPECT_FALSE(vista) << "and is gone";
    EXPECT_FALSE(q.Limits.cancelled) << "no hook of the finished wait stays on the query";

    // The next criterion runs as usual.
    clica.stop();
    // Reuses the cancelled query object, to show that it still works.
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.EMPRESA"));
    forms::abreCriterio(q);
    EXPECT_EQ(q.Fields(0)->AsInteger(), 2);
}

} // namespace
} // namespace erp::test
