/*
 * Checks how the library's data module gets its database session and what is run on it. With a
 * connection of its own, the alias opens on the first query and then runs three steps in order:
 * role, NLS settings, company. With a session handed over by the host through DBSync, those steps
 * are skipped and the host's state is kept. The fixture loads the module over a test database, and
 * a recorder wraps the stored procedures to show which of them were called.
 */
#include <QFileInfo>
#include <gtest/gtest.h>

#include "frame/U_DataModule_Library.h"
#include "frame/U_Funcoes.h"
#include "module/Library.h"
#include "platform/db/StoredPackages.h"
#include "platform/os/Os.h"
#include "support/ErpTestDatabase.h"
#include "support/ScopedState.h"

namespace erp::test {
namespace {

using db::StoredPackages;

// Records the session procedures that an after-connect step calls, in order, and still runs them.
class Recorder {
public:
    QStringList calls;

private:
    // Looks up the registered procedure by name and argument count, keeps a copy and puts a
    // wrapper in its place for the recorder's lifetime. The procedure must already be registered,
    // because the result of find is dereferenced without a check. Taking the copy first also keeps
    // the wrapper from calling itself.
    ScopedRoutine spy(const char* name, int argCount) {
        const QString qualified = QString::fromLatin1(name);
        const db::StoredRoutine original =
            *StoredPackages::instance().find(StoredPackages::Kind::Procedure, qualified, argCount);
        return ScopedRoutine(ScopedRoutine::Kind::Procedure, qualified, argCount,
                             [this, qualified, original](db::Session& s, const db::StoredArgs& a) {
                                 // One entry per call: the name followed by its arguments, such as
                                 // TORQA.PKG_TORQA.SET_EMPRESA 3.
                                 QString call = qualified;
                                 for (const auto& v : a)
                                     call += QLatin1Char(' ') + v.toString();
                                 calls.append(call);
                                 return original(s, a);
                             });
    }
    ScopedRoutine m_nls = spy("TORQA.SET_NLS_PARAMETERS", 0);
    ScopedRoutine m_empresa = spy("TORQA.PKG_TORQA.SET_EMPRESA", 1);
};

class DataModule : public ::testing::Test {
protected:
    // The members are built before this body runs and destroyed after the destructor's body, so
    // the role password and the database exist for the whole life of the module.
    DataModule() { ModuleLoad(); }
    ~DataModule() override { ModuleUnload(); }
    db::Database& database1() { return DataModule_Library->Database1; }

    ScopedEnv rolePassword{"TORQA_ROLE_PASSWORD", QByteArray("papel-secreto")};
    ErpTestDatabase erp;
};

// The company is read as a number with a decimal comma, so 2,0 gives 2. A missing, empty or
// non-numeric parameter falls back to 1. The database is never opened; the statements are only
// built.
TEST_F(DataModule, AfterConnectStatementsTakeTheRoleSettingAndTheDefaultCompany) {
    const struct {
        const char* empresa; // null: no parameter
        double expected;
    } cases[] = {{nullptr, 1}, {"3", 3}, {"2,0", 2}, {"abc", 1}, {"", 1}};
    for (const auto& c : cases) {
        db::Database database;
        database.Params() = {QStringLiteral("SERVER NAME=x")};
        if (c.empresa)
            database.Params().append(QStringLiteral("DEFAULT COMPANY=") + QString::fromLatin1(c.empresa));
        const auto s = frame::afterConnectStatements(database);
        ASSERT_EQ(s.size(), 3u);
        // The password comes from the environment variable set by the fixture, not from the
        // connection's parameters.
        EXPECT_EQ(s[0].sql, QStringLiteral("SET ROLE TORQA_USER IDENTIFIED BY papel-secreto"));
        EXPECT_EQ(s[1].sql, QStringLiteral("BEGIN TORQA.SET_NLS_PARAMETERS; END;"));
        EXPECT_EQ(s[2].sql, QStringLiteral("BEGIN TORQA.PKG_TORQA.SET_EMPRESA(:empresa); END;"));
        const QVariant* empresa = s[2].binds.find(QStringLiteral("EMPRESA"));
        ASSERT_NE(empresa, nullptr);
        EXPECT_EQ(empresa->toDouble(), c.expected) << (c.empresa ? c.empresa : "none");
    }
}

// The recorder must be in place before the first query, since that query triggers the connection.
// It sees the two procedures but not the SET ROLE statement, which is no procedure call.
TEST_F(DataModule, AConnectionOfItsOwnRunsTheAfterConnectStepsInOrder) {
    Recorder recorder;
    database1().Params() = {QStringLiteral("SERVER NAME=") + erp.path(), QStringLiteral("USER NAME=TESTE"),
                            QStringLiteral("PASSWORD=segredo"), QStringLiteral("DEFAULT COMPANY=3")};
    // The first query on the alias opens the connection.
    EXPECT_EQ(RetornaEmpresaAtual().toInt(), 3);
    // A different handle shows that the alias opened its own session on the same file instead of
    // borrowing the host's.
    EXPECT_NE(database1().Handle(), erp.session().handle());
    EXPECT_EQ(recorder.calls, (QStringList{"TORQA.SET_NLS_PARAMETERS", "TORQA.PKG_TORQA.SET_EMPRESA 3"}));
    EXPECT_EQ(RetornaUsuarioBanco(), QStringLiteral("TESTE"));
}

// Company 2 is set beforehand because the default step would set 1, so a step run by mistake would
// change the answer. The unset NLS variable is a second sign, independent of the recorder.
TEST_F(DataModule, TheHostsSessionRunsNoAfterConnectStep) {
    erp.exec(QStringLiteral("BEGIN TORQA.PKG_TORQA.SET_EMPRESA(2); END;"));
    Recorder recorder;
    DBSync(0, erp.session().handle(), 0);
    EXPECT_EQ(RetornaEmpresaAtual().toInt(), 2);
    EXPECT_TRUE(recorder.calls.isEmpty());
    EXPECT_FALSE(erp.session().packageVar(QStringLiteral("TORQA.NLS")).isValid());
}

TEST_F(DataModule, SetEmpresaChangesTheSessionsCompany) {
    DBSync(0, erp.session().handle(), 0);
    DataModule_Library->SetEmpresa(2);
    EXPECT_EQ(RetornaEmpresaAtual().toInt(), 2);
    // Read straight from the host's session, so the change reached the shared session and not just
    // a value kept by the module.
    EXPECT_EQ(erp.scalar(QStringLiteral("select TORQA.PKG_TORQA.Get_Empresa from dual")).toInt(), 2);
}

TEST_F(DataModule, WithoutTheTranslationFileTheLocalizerStaysInactive) {
    // If the file were present, an inactive localizer would no longer be the expected result.
    ASSERT_FALSE(QFileInfo::exists(os::hostProgramFolder() + QLatin1String(frame::kGridTranslationFile)));
    EXPECT_FALSE(DataModule_Library->cxLocalizer.Active());
}

// Before the hand-over the alias holds its built-in parameters. DBSync replaces the list with the
// host's rows, and as none were inserted here it ends up empty.
TEST_F(DataModule, DesignTimeParametersHoldUntilTheHandOver) {
    const QStringList& p = database1().Params();
    EXPECT_TRUE(p.contains(QStringLiteral("DEFAULT COMPANY=1")));
    EXPECT_TRUE(p.contains(QStringLiteral("BLOBS TO CACHE=6144")));
    EXPECT_TRUE(p.contains(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")));
    DBSync(0, erp.session().handle(), 0);
    EXPECT_TRUE(database1().Params().isEmpty());
}

} // namespace
} // namespace erp::test
