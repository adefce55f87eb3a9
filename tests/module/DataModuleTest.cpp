#include <QFileInfo>
#include <gtest/gtest.h>

#include "frame/U_DataModule_Library.h"
#include "frame/U_Funcoes.h"
#include "module/Library.h"
#include "platform/db/StoredPackages.h"
#include "platform/os/Os.h"
#include "support/ErpTestDatabase.h"

namespace erp::test {
namespace {

using db::StoredPackages;

// Records the session procedures that an after-connect step calls, in order, and still runs them.
class Gravador {
public:
    Gravador() {
        espia("TORQA.SET_NLS_PARAMETERS", 0, m_nls);
        espia("TORQA.PKG_TORQA.SET_EMPRESA", 1, m_empresa);
    }
    ~Gravador() {
        auto& r = StoredPackages::instance();
        r.registerProcedure("TORQA.SET_NLS_PARAMETERS", 0, m_nls);
        r.registerProcedure("TORQA.PKG_TORQA.SET_EMPRESA", 1, m_empresa);
    }
    QStringList chamadas;

private:
    void espia(const char* nome, int argumentos, db::StoredRoutine& original) {
        auto& r = StoredPackages::instance();
        original = *r.find(StoredPackages::Kind::Procedure, QString::fromLatin1(nome), argumentos);
        r.registerProcedure(QString::fromLatin1(nome), argumentos,
                            [this, nome, original](db::Session& s, const db::StoredArgs& a) {
                                QString c = QString::fromLatin1(nome);
                                for (const auto& v : a)
                                    c += QLatin1Char(' ') + v.toString();
                                chamadas.append(c);
                                return original(s, a);
                            });
    }
    db::StoredRoutine m_nls;
    db::StoredRoutine m_empresa;
};

class DataModule : public ::testing::Test {
protected:
    DataModule() {
        qputenv("TORQA_ROLE_PASSWORD", "papel-secreto");
        ModuleLoad();
    }
    ~DataModule() override {
        ModuleUnload();
        qunsetenv("TORQA_ROLE_PASSWORD");
    }
    db::Database& database1() { return DataModule_Library->Database1; }

    ErpTestDatabase banco;
};

TEST_F(DataModule, AfterConnectStatementsTakeTheRoleSettingAndTheDefaultCompany) {
    const struct {
        const char* empresa; // null: no parameter
        double esperada;
    } casos[] = {{nullptr, 1}, {"3", 3}, {"2,0", 2}, {"abc", 1}, {"", 1}};
    for (const auto& c : casos) {
        db::Database banco1;
        banco1.Params() = {QStringLiteral("SERVER NAME=x")};
        if (c.empresa)
            banco1.Params().append(QStringLiteral("DEFAULT COMPANY=") + QString::fromLatin1(c.empresa));
        const auto s = frame::afterConnectStatements(banco1);
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(s[0].sql, QStringLiteral("SET ROLE TORQA_USER IDENTIFIED BY papel-secreto"));
        EXPECT_EQ(s[1].sql, QStringLiteral("BEGIN TORQA.SET_NLS_PARAMETERS; END;"));
        EXPECT_EQ(s[2].sql, QStringLiteral("BEGIN TORQA.PKG_TORQA.SET_EMPRESA(:empresa); END;"));
        const QVariant* empresa = s[2].binds.find(QStringLiteral("EMPRESA"));
        ASSERT_NE(empresa, nullptr);
        EXPECT_EQ(empresa->toDouble(), c.esperada) << (c.empresa ? c.empresa : "none");
    }
}

TEST_F(DataModule, AConnectionOfItsOwnRunsTheAfterConnectStepsInOrder) {
    Gravador gravador;
    database1().Params() = {QStringLiteral("SERVER NAME=") + banco.path(), QStringLiteral("USER NAME=TESTE"),
                            QStringLiteral("PASSWORD=segredo"), QStringLiteral("DEFAULT COMPANY=3")};
    // The first query on the alias opens the connection.
    EXPECT_EQ(RetornaEmpresaAtual().toInt(), 3);
    EXPECT_NE(database1().Handle(), banco.session().handle());
    EXPECT_EQ(gravador.chamadas, (QStringList{"TORQA.SET_NLS_PARAMETERS", "TORQA.PKG_TORQA.SET_EMPRESA 3"}));
    EXPECT_EQ(RetornaUsuarioBanco(), QStringLiteral("TESTE"));
}

TEST_F(DataModule, TheHostsSessionRunsNoAfterConnectStep) {
    banco.exec(QStringLiteral("BEGIN TORQA.PKG_TORQA.SET_EMPRESA(2); END;"));
    Gravador gravador;
    DBSync(0, banco.session().handle(), 0);
    EXPECT_EQ(RetornaEmpresaAtual().toInt(), 2);
    EXPECT_TRUE(gravador.chamadas.isEmpty());
    EXPECT_FALSE(banco.session().packageVar(QStringLiteral("TORQA.NLS")).isValid());
}

TEST_F(DataModule, SetEmpresaChangesTheSessionsCompany) {
    DBSync(0, banco.session().handle(), 0);
    DataModule_Library->SetEmpresa(2);
    EXPECT_EQ(RetornaEmpresaAtual().toInt(), 2);
    EXPECT_EQ(banco.scalar(QStringLiteral("select TORQA.PKG_TORQA.Get_Empresa from dual")).toInt(), 2);
}

TEST_F(DataModule, WithoutTheTranslationFileTheLocalizerStaysInactive) {
    ASSERT_FALSE(QFileInfo::exists(os::hostProgramFolder() + QLatin1String(frame::kGridTranslationFile)));
    EXPECT_FALSE(DataModule_Library->cxLocalizer.Active());
}

TEST_F(DataModule, DesignTimeParametersHoldUntilTheHandOver) {
    const QStringList& p = database1().Params();
    EXPECT_TRUE(p.contains(QStringLiteral("DEFAULT COMPANY=1")));
    EXPECT_TRUE(p.contains(QStringLiteral("BLOBS TO CACHE=6144")));
    EXPECT_TRUE(p.contains(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")));
    DBSync(0, banco.session().handle(), 0);
    EXPECT_TRUE(database1().Params().isEmpty());
}

} // namespace
} // namespace erp::test
