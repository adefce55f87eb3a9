// The database's files: what opening them says when something is wrong, what it never does to them,
// who may read them, and the server's limits on what they store.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DbPeer.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"
#include "support/ErpTestDatabase.h"

using namespace erp;
using db::EDatabaseError;

namespace {

// Returns the message of the database error that opening raises, or an empty string when the file
// opens. The connection is dropped at once, and an exception of another type goes through to the
// test. Comparing the result with a message therefore also fails when opening succeeds.
QString openingError(const QString& path) {
    try {
        db::SqliteConnection::open(path);
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return {};
}

// ASSERT_TRUE needs a function that returns void. When it fails it leaves just this helper, and
// the calling test runs on. The bytes reach the disk when f closes at the end of the function.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that can't be opened reads as empty bytes, just like an empty file, so a check for exact
// contents should expect something non-empty.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a new fixture, so what it does to its database can't reach the next one. path is
// initialised from erp and has to stay declared after it.
class Files : public ::testing::Test {
protected:
    test::ErpTestDatabase erp;
    QString path = erp.path();
};

TEST_F(Files, OpeningNamesTheFileAndTheProblemAndChangesNothing) {
    // The mistyped name sits in the directory of the real database, so the directory exists and
    // nothing but the file is missing.
    const QString missing = QFileInfo(path).absolutePath() + "/digitado-errado.db";
    EXPECT_EQ(openingError(missing), "Banco de dados não encontrado: " + missing);
    EXPECT_FALSE(QFileInfo::exists(missing)) << "a mistyped path is not created";

    // An empty file beside a leftover log is neither rebuilt nor fed the log.
    const QString empty = QFileInfo(path).absolutePath() + "/vazio.db";
    write(empty, {});
    write(empty + "-wal", "resto de um log");
    // SQLite takes a file of 0 bytes for a new database and would open it without complaint, so
    // the refusal has to come from a check before that.
    EXPECT_EQ(openingError(empty), "O banco de dados " + empty +
                                       " está vazio (0 bytes): ele não será recriado. Restaure uma cópia ou "
                                       "apague o arquivo.");
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    EXPECT_EQ(read(empty + "-wal"), "resto de um log");

    const QString garbage = QFileInfo(path).absolutePath() + "/lixo.db";
    // 8192 bytes rule out the answer for an empty file; it is the contents that must be refused,
    // and then left byte for byte as they were.
    write(garbage, QByteArray(8192, 'x'));
    EXPECT_EQ(openingError(garbage),
              "O arquivo " + garbage + " não é um banco de dados válido ou está corrompido.");
    EXPECT_EQ(read(garbage), QByteArray(8192, 'x'));
}

TEST(Sequences, AMissingOrDamagedSequenceFileIsNamedAndNotRecreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath("seq.db");
    const QString sequences = path + ".seq";
    // The returned connection is closed at once so that nothing holds the files while the test
    // moves them about.
    erpdb::createErpDatabase(path, "dono").reset();
    // Renamed instead of deleted, because the last part of the test needs the genuine file back.
    QFile::rename(sequences, sequences + ".guardado");
    EXPECT_EQ(openingError(path), "Arquivo de sequências não encontrado: " + sequences);
    EXPECT_FALSE(QFileInfo::exists(sequences));

    write(sequences, QByteArray(4096, 'z'));
    // Just the start is compared, so the message may go on with a detail after the path.
    EXPECT_TRUE(openingError(path).startsWith("Arquivo de sequências inválido ou corrompido: " + sequences))
        << openingError(path).toStdString();
    EXPECT_EQ(read(sequences), QByteArray(4096, 'z'));

    // QFile::rename does not replace an existing file, so the damaged one must go before the good
    // one returns to its name.
    QFile::remove(sequences);
    QFile::rename(sequences + ".guardado", sequences);
    auto session = db::Session::connect(path, "TORQA", "dono");
    try {
        // With the file in place the connection opens, and a sequence unknown to it is an error of
        // the statement, no longer one of opening.
        session->execute("SELECT TORQA.SQ_QUE_NAO_EXISTE.NEXTVAL FROM DUAL");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "ORA-02289: sequence TORQA.SQ_QUE_NAO_EXISTE does not exist");
    }
}

TEST_F(Files, OpeningOnlyReads) {
    // Another program holds the write lock: opening and reading go on regardless.
    const auto other = test::peerHoldingWriteLock(path, 5000);
    // The clock starts once the peer has been set up, so it times connecting and the count
    // together, in milliseconds.
    QElapsedTimer clock;
    clock.start();
    auto session = db::Session::connect(path, test::ErpTestDatabase::kUser, test::ErpTestDatabase::kPassword);
    db::ResultSet rs;
    session->execute("SELECT COUNT(*) FROM TORQA_FIS.EMPRESA", {}, &rs);
    EXPECT_EQ(rs.rows.front().front().toInt(), 2);
    EXPECT_LT(clock.elapsed(), 2000);
    other->kill();
    // kill does not wait, so this holds the test until the peer has ended and can't outlive the
    // fixture's database.
    other->waitForFinished();
}

TEST(ReadOnlyDatabase, IsReadable) {
    if (geteuid() == 0) GTEST_SKIP() << "file rights do not bind the superuser";
    QTemporaryDir dir;
    const QString path = dir.filePath("leitura.db");
    erpdb::createErpDatabase(path, "dono").reset();
    // The database is created and closed with normal rights first; from here on its owner may read
    // the main file but not write it.
    QFile::setPermissions(path, QFile::ReadOwner);
    auto reader = db::Session::connect(path, "TORQA", "dono");
    db::ResultSet rs;
    reader->execute("SELECT COUNT(*) FROM DUAL", {}, &rs);
    EXPECT_EQ(rs.rows.front().front().toInt(), 1);
    try {
        reader->execute("DELETE FROM TORQA_FIS.EMPRESA");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(),
                  "O banco de dados " + path + " está aberto somente para leitura: nada foi gravado.");
    }
}

TEST(NewDatabase, FilesAreOwnerOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("nova.db");
    // The connection stays open during the checks because SQLite removes the -wal and -shm files
    // when the last one closes.
    auto connection = erpdb::createErpDatabase(path, "dono");
    connection->executeNative("CREATE TABLE T(X); INSERT INTO T VALUES (1);"); // the logs exist now
    for (const char* f : {"", "-wal", "-shm", ".seq", ".log"}) {
        // The keyword struct is needed here, since stat is also the name of the function called
        // below.
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(path + f).constData(), &st), 0) << f;
        // The mask 0777 drops the file type bits, leaving 0600: read and write for the owner,
        // nothing for group or others.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
    }
    EXPECT_THROW(erpdb::createErpDatabase(path, "dono"), EDatabaseError) << "never overwritten";
}

TEST_F(Files, DeletedSecretsLeaveNoTraceInTheFiles) {
    // Plain ASCII, so its bytes are the same in Latin-1 and UTF-8 and a raw search of the files
    // can find it.
    const QByteArray secret = "senha-muito-secreta-42";
    db::Binds b;
    b.set("V", QString::fromLatin1(secret));
    erp.exec("INSERT INTO TORQA.TORQA_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*BDE*PASSWORD', 5, :V)", b);
    erp.exec("DELETE FROM TORQA.TORQA_SESSION WHERE NAME LIKE '*BDE*%'");
    // A delete in SQLite can leave the old bytes in freed space, so the erasing has to follow it.
    // A log that is absent afterwards counts as free of the secret.
    erp.session().eraseDeletedTraces();
    EXPECT_FALSE(read(path).contains(secret));
    EXPECT_FALSE(read(path + "-wal").contains(secret));
}

// The server's declared lengths and precisions, refused with its errors and nothing stored.
TEST_F(Files, DeclaredLimitsAreEnforcedWithTheServersErrors) {
    struct Case {
        const char* column;
        QVariant value;
        QString error; // empty: accepted
    } cases[] = {
        {"RAZAO_SOCIAL", QString(100, QChar(u'ç')), {}}, // characters, not bytes
        {"RAZAO_SOCIAL", QString(101, QChar(u'a')),
         R"(ORA-12899: value too large for column "TORQA_FIS"."EMPRESA"."RAZAO_SOCIAL" (actual: 101, maximum: 100))"},
        {"UF", QString(10000, QChar(u'x')),
         R"(ORA-12899: value too large for column "TORQA_FIS"."EMPRESA"."UF" (actual: 10000, maximum: 2))"},
    };
    // Raised before use, so the cases write codes 11, 12 and 13 and the count after a refusal
    // looks at that case's own row.
    int code = 10;
    for (const auto& c : cases) {
        db::Binds b;
        b.set("C", ++code);
        b.set("V", c.value);
        // RAZAO_SOCIAL gives "(CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:C, :V)". UF gives
        // "(CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (:C, 'R', :V)", with a name that fits, so the
        // refusal can come from UF alone.
        const QString sql =
            QStringLiteral("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL%1) VALUES "
                           "(:C, %2)")
                .arg(QLatin1String(c.column) == "RAZAO_SOCIAL" ? "" : QStringLiteral(", ") + c.column,
                     QLatin1String(c.column) == "RAZAO_SOCIAL" ? ":V" : "'R', :V");
        try {
            erp.exec(sql, b);
            EXPECT_TRUE(c.error.isEmpty()) << c.column;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.error) << c.column;
            EXPECT_EQ(erp.count("TORQA_FIS.EMPRESA", QStringLiteral("CODIGO_EMPRESA = %1").arg(code)), 0);
        }
    }

    // NUMBER(5): the company code; typed through a field as the screens do.
    const QString tooBig =
        QStringLiteral("ORA-01438: value larger than specified precision allowed for this column");
    // Six digits are one too many for the column. Twenty digits don't even fit a 64-bit integer
    // and must get the same answer, not wrap round to a number that fits.
    for (const char* typed : {"123456", "12345678901234567890"}) {
        db::Query q(&erp.database());
        q.SetSQL("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
        db::UpdateSQL update;
        update.InsertSQL.SetText("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL)"
                                 " VALUES (:CODIGO_EMPRESA, :RAZAO_SOCIAL)");
        q.UpdateObject = &update;
        q.Open();
        q.Append();
        // Setting the field stands outside the try, so the refusal is expected from Post and not
        // while typing.
        q.FieldByName("CODIGO_EMPRESA")->SetAsString(QString::fromLatin1(typed));
        q.FieldByName("RAZAO_SOCIAL")->SetAsString("Longa");
        try {
            q.Post();
            FAIL() << typed;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), tooBig) << typed;
        }
        // The refused row is discarded before q and update go out of scope.
        q.Cancel();
    }
    // Searched by name, so a row stored under a wrapped or shortened code would be found too.
    EXPECT_EQ(erp.count("TORQA_FIS.EMPRESA", "RAZAO_SOCIAL = 'Longa'"), 0);
    // 99999 is the largest value of five digits and must still be accepted.
    EXPECT_NO_THROW(
        erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (99999, 'Cabe')"));
}

} // namespace
