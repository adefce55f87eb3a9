// Another workstation on the same ERP database, for the tests of two programs changing one order:
//   estado_peer <file|postgresql-uri> <block>
// Signs in as TESTE (ERP_TEST_DRIVER names the driver), prints "pronto", runs the block on its own (each
// statement commits as it goes, as the screens' close and cancel do), then prints "ok" or "erro: <message>".
#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: estado_peer <file|uri> <block>\n");
        return 2;
    }
    const QString where = QString::fromLocal8Bit(argv[1]);
    try {
        std::unique_ptr<erp::db::Connection> c;
        if (qEnvironmentVariable("ERP_TEST_DRIVER") == u"postgresql")
            c = erp::db::PostgresConnection::open(where);
        else
            c = erp::db::SqliteConnection::open(where);
        auto s = erp::erpdb::trustedSession(std::move(c), QStringLiteral("TESTE"), 101);
        std::printf("pronto\n");
        std::fflush(stdout);
        try {
            s->execute(QString::fromLocal8Bit(argv[2]));
            std::printf("ok\n");
        } catch (const std::exception& e) {
            std::printf("erro: %s\n", e.what());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
