#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "host/DemoSetup.h"
#include "host/HostWindow.h"
#include "host/ModuleLoader.h"
#include "platform/db/DbError.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

using host::ModuleLoader;

const QString kTelaAusente = QStringLiteral("Tela ainda não disponível nesta versão.");
const QString kModulo = QStringLiteral(TORQA_MODULE_PATH);

// A fresh demo database, a logged-in buyer and the real module file.
class Host : public ::testing::Test {
protected:
    Host() {
        caminho = pasta.filePath(QStringLiteral("dados/erp.db"));
        criado = host::ensureDemoDatabase(caminho, {QStringLiteral("dono"), QStringLiteral("senha-demo")});
        sessao = host::login(caminho, QStringLiteral("COMPRADOR"), QStringLiteral("senha-demo"));
    }
    ~Host() override {
        modulo.unload();
        sessao.reset();
    }
    int linhasDeEntrega() {
        db::ResultSet rs;
        sessao->execute(QStringLiteral("SELECT COUNT(*) FROM torqa.torqa_session WHERE NAME LIKE '*BDE*%'"),
                        {}, &rs);
        return rs.rows.front().front().toInt();
    }

    QTemporaryDir pasta;
    QString caminho;
    bool criado = false;
    std::unique_ptr<db::Session> sessao;
    ModuleLoader modulo;
};

QFileDevice::Permissions direitos(const QString& caminho) {
    return QFileInfo(caminho).permissions() &
           (QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup |
            QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
            QFileDevice::WriteOther | QFileDevice::ExeOther);
}

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(Host, TheDemoDatabaseIsMadeOnceAndItsUsersLogIn) {
    EXPECT_TRUE(criado);
    // Owner-only, in an owner-only folder.
    EXPECT_EQ(direitos(QFileInfo(caminho).absolutePath()),
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    for (const QString& arquivo : {caminho, caminho + ".seq", caminho + ".log", caminho + "-wal"})
        EXPECT_EQ(direitos(arquivo), QFileDevice::ReadUser | QFileDevice::WriteUser) << arquivo.toStdString();
    EXPECT_FALSE(host::ensureDemoDatabase(caminho, {QStringLiteral("dono"), QStringLiteral("senha-demo")}));
    EXPECT_EQ(db::Session::defaultSession(), sessao.get());
    EXPECT_EQ(sessao->user(), QStringLiteral("COMPRADOR"));
    db::ResultSet rs;
    sessao->execute(
        QStringLiteral("SELECT TORQA.PKG_TORQA.Get_Empresa, TORQA_VEN.SQ_ENTIDADE.NEXTVAL FROM DUAL"), {},
        &rs);
    EXPECT_EQ(rs.rows.front()[0].toInt(), 1);
    EXPECT_GT(rs.rows.front()[1].toInt(), 1000) << "the sequences came along with the database";
    EXPECT_THROW(host::login(caminho, QStringLiteral("SUPERVISOR"), QStringLiteral("errada")),
                 db::EDatabaseError);
}

// Opens a screen modelessly: one that exists shows up with its caption and nothing else to say; one
// that does not yet, says so.
void confereTela(const std::function<void()>& abre, const QString& legenda) {
    ScopedDialogs dialogos;
    const QWidgetList antes = QApplication::topLevelWidgets();
    abre();
    QStringList novas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !antes.contains(w)) novas << w->windowTitle();
    if (novas.isEmpty())
        EXPECT_EQ(dialogos->texts(), QStringList{kTelaAusente}) << legenda.toStdString();
    else
        EXPECT_EQ(novas, QStringList{legenda}) << dialogos->texts().join(QLatin1Char('|')).toStdString();
}

const QString kOrdens = QStringLiteral("Ordens de Compra de Matéria Prima");
const QString kParametros = QStringLiteral("Parâmetros para Ordem de Compra");

TEST_F(Host, TheLoadedModuleTakesTheSessionAndOpensItsScreens) {
    host::writeHandOver(*sessao, 3, QStringLiteral("senha-demo"));
    EXPECT_EQ(linhasDeEntrega(), 5);
    modulo.load(ModuleLoader::locate());
    modulo.DBSync(sessao->handle());
    EXPECT_EQ(linhasDeEntrega(), 0);
    // The hand-over rows carried the password: no trace of it stays readable in the files.
    for (const QString& arquivo : {caminho, caminho + "-wal"})
        EXPECT_FALSE(conteudo(arquivo).contains("senha-demo")) << arquivo.toStdString();

    confereTela([this] { modulo.Ex_F_OrdemCompra(false); }, kOrdens);
    confereTela([this] { modulo.Ex_F_Parametro(false); }, kParametros);

    modulo.unload();
    EXPECT_FALSE(ModuleLoader::isResident(kModulo)) << "unloading leaves nothing of the module behind";
    // Loaded again, it starts afresh.
    host::writeHandOver(*sessao, 1, QStringLiteral("senha-demo"));
    modulo.load(ModuleLoader::locate());
    modulo.DBSync(sessao->handle());
    EXPECT_EQ(linhasDeEntrega(), 0);
}

TEST_F(Host, TheMainWindowOffersTheTwoScreens) {
    host::writeHandOver(*sessao, 1, QStringLiteral("senha-demo"));
    modulo.load(ModuleLoader::locate());
    modulo.DBSync(sessao->handle());
    host::HostWindow janela(modulo, false, sessao->user(), caminho);
    QStringList legendas;
    for (auto* b : janela.findChildren<QPushButton*>())
        legendas << b->text();
    EXPECT_EQ(legendas, (QStringList{"Ordens de Compra", "Parâmetros", "Sair"}));
    confereTela([&janela] { janela.findChildren<QPushButton*>().front()->click(); }, kOrdens);
}

TEST(Modulo, ExportsOnlyItsFourEntryPoints) {
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), kModulo});
    if (!nm.waitForFinished(30000) || nm.exitCode() != 0) GTEST_SKIP() << "nm is not available";
    QSet<QString> simbolos;
    for (const QString& linha :
         QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        simbolos.insert(linha.section(QLatin1Char(' '), -1));
    EXPECT_EQ(simbolos, (QSet<QString>{"DBSync", "Ex_F_OrdemCompra", "Ex_F_Parametro", "LibExit"}));
}

QProcessEnvironment semTela() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(v));
    return env;
}

TEST(Programa, WithoutADisplayItSaysHowToRunAndExitsWithTwo) {
    QProcess p;
    p.setProcessEnvironment(semTela());
    p.start(QStringLiteral(TORQA_HOST_PATH), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("xvfb-run -a"));
}

TEST(Programa, AMistypedDatabasePathIsNamedAndNotCreated) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("demo-errado.db"));
    QProcess p;
    QProcessEnvironment env = semTela();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TORQA_HOST_PATH),
            {QStringLiteral("--db"), caminho, QStringLiteral("--measure"), QStringLiteral("1")});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError())
                    .contains(QStringLiteral("Banco de dados não encontrado: ") + caminho));
    EXPECT_FALSE(QFileInfo::exists(caminho));
}

TEST(Programa, MeasuresLoadingAndHandOverOnAFreshDatabase) {
    QTemporaryDir pasta;
    QProcess p;
    QProcessEnvironment env = semTela();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TORQA_DEMO_PASSWORD"), QStringLiteral("outra-senha"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TORQA_HOST_PATH),
            {QStringLiteral("--db"), pasta.filePath(QStringLiteral("demo.db")),
             QStringLiteral("--create-demo"), QStringLiteral("--user"), QStringLiteral("supervisor"),
             QStringLiteral("--measure"), QStringLiteral("3")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QByteArray saida = p.readAllStandardOutput();
    const QByteArray erros = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << erros.constData();
    EXPECT_TRUE(saida.contains("module load (dlopen + start-up):")) << saida.constData();
    EXPECT_TRUE(saida.contains("DBSync")) << saida.constData();
    EXPECT_FALSE(saida.contains("outra-senha") || erros.contains("outra-senha"))
        << "passwords are never printed";
}

} // namespace
} // namespace erp::test
