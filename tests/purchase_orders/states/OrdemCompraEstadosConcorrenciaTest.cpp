// Two workstations changing the state of one order at once: the first holds its change open, the second
// runs the same operation from another program and waits on the order; when the first commits, the second
// finds the order moved on and is refused with the state message, changing nothing.
#include <QProcess>
#include <QTest>

#include "purchase_orders/states/OrdemCompraEstadosFixture.h"

namespace erp::test {
namespace {

struct Caso {
    const char* procedimento;
    const char* antes;
    const char* depois;
    const char* recusa; // the end of the second program's message
};

class OrdemCompraEstadosConcorrencia : public OrdemCompraEstadosFixture,
                                       public ::testing::WithParamInterface<Caso> {
protected:
    // On PostgreSQL the other program is seen waiting for the order's row; SQLite shows no such thing, and
    // there its write waits for the first one's commit all the same.
    void esperaOutroNaFila() {
        if (!ErpTestDatabase::onPostgres()) return;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return banco
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity"
                                                  " WHERE wait_event_type = 'Lock'"))
                           .toInt() > 0;
            },
            20000));
    }
};

TEST_P(OrdemCompraEstadosConcorrencia, SegundoProgramaRecusadoSemMudarNada) {
    const Caso& c = GetParam();
    ordemPronta(7, QString::fromLatin1(c.antes));
    permissao(1);
    const QString bloco = QStringLiteral("BEGIN TORQA_PEC.PKG_ORDEM_COMPRA_GADO.%1(7); END;")
                              .arg(QLatin1String(c.procedimento));

    auto primeiro = banco.openSession();
    primeiro->startTransaction();
    primeiro->execute(bloco);

    QProcess segundo;
    segundo.start(QStringLiteral(ESTADO_PEER_PATH), {banco.path(), bloco});
    ASSERT_TRUE(segundo.waitForReadyRead(30000)) << segundo.readAllStandardError().constData();
    ASSERT_EQ(segundo.readLine().trimmed(), QByteArray("pronto"))
        << segundo.readAllStandardError().constData();
    esperaOutroNaFila();
    primeiro->commit();
    ASSERT_TRUE(segundo.waitForFinished(30000));
    const QString saida = QString::fromUtf8(segundo.readAllStandardOutput()).trimmed();

    EXPECT_TRUE(saida.startsWith(QLatin1String("erro: ORA-20103"))) << saida.toStdString();
    EXPECT_TRUE(saida.endsWith(QString::fromUtf8(c.recusa))) << saida.toStdString();
    EXPECT_EQ(situacao(7), QLatin1String(c.depois));
}

INSTANTIATE_TEST_SUITE_P(Operacoes, OrdemCompraEstadosConcorrencia,
                         ::testing::Values(Caso{"FECHAR", "PE", "FE", "ela está fechada."},
                                           Caso{"DESFAZER_FECHAR", "FE", "PE", "ela está pendente."},
                                           Caso{"CANCELAR", "PE", "CA", "ela está cancelada."},
                                           Caso{"DESFAZER_CANCELAR", "CA", "PE", "ela está pendente."},
                                           Caso{"APROVAR", "FE", "AP", "ela está aprovada."},
                                           Caso{"DESFAZER_APROVAR", "AP", "FE", "ela está fechada."}),
                         [](const auto& info) { return std::string(info.param.procedimento); });

} // namespace
} // namespace erp::test
