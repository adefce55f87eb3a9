/*
 * Exercises the demo database setup, the loadable module and the built host program, with the
 * databases in temporary directories. The Host fixture works in process: its constructor makes the
 * database and logs in, and a test then loads the module, with hand-over rows written before
 * DBSync where the module needs the session. What a load leaves behind is read from the platform's
 * SOAP registries, the interface language, the session table and the top-level windows, which
 * module and test share in one process. The Programa and Demo tests start child processes instead
 * and judge them by exit code, output and files.
 */
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "host/DemoSetup.h"
#include "host/HostWindow.h"
#include "host/ModuleLoader.h"
#include "platform/db/DbError.h"
#include "platform/soap/Registry.h"
#include "platform/ui/InterfaceLanguage.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

using host::ModuleLoader;

// confereTela compares this with the full list of dialog texts, so it has to match the message
// character for character.
const QString kTelaAusente = QStringLiteral("Tela ainda não disponível nesta versão.");
// isResident() is asked about this path while load() takes the one from ModuleLoader::locate();
// the checks after unloading mean something as long as both name the same file.
const QString kModulo = QStringLiteral(TORQA_MODULE_PATH);

// A fresh demo database, a logged-in buyer and the real module file.
class Host : public ::testing::Test {
protected:
    Host() {
        // The new temporary directory has no "dados" folder yet, so ensureDemoDatabase has to make
        // the folder as well as the file.
        caminho = pasta.filePath(QStringLiteral("dados/erp.db"));
        // Comes before login(), which needs the database to exist. The result is kept because a
        // second call on the same path no longer returns true.
        criado = host::ensureDemoDatabase(caminho, {QStringLiteral("dono"), QStringLiteral("senha-demo")});
        sessao = host::login(caminho, QStringLiteral("COMPRADOR"), QStringLiteral("senha-demo"));
    }
    ~Host() override {
        // The module goes first because DBSync may have given it this session's handle. This also
        // runs in tests that never loaded the module or have already unloaded it.
        modulo.unload();
        sessao.reset();
    }
    // Counts the hand-over rows still in the session table. In LIKE only the % is a wildcard here,
    // and the asterisks are matched literally. COUNT(*) returns one row even when nothing matches,
    // so front().front() is valid on an empty table.
    int linhasDeEntrega() {
        db::ResultSet rs;
        sessao->execute(QStringLiteral("SELECT COUNT(*) FROM torqa.torqa_session WHERE NAME LIKE '*BDE*%'"),
                        {}, &rs);
        return rs.rows.front().front().toInt();
    }

    // Declared first and therefore destroyed last, so the directory is removed after the module
    // and the session that use files in it.
    QTemporaryDir pasta;
    QString caminho;
    bool criado = false;
    std::unique_ptr<db::Session> sessao;
    ModuleLoader modulo;
};

// Qt reports the owner's rights twice on Unix, as Owner flags and as User flags. Masking out the
// Owner flags lets a result be compared with User, Group and Other flags alone: a file with mode
// 0600 comes out as ReadUser | WriteUser. A missing file gives no flags.
QFileDevice::Permissions direitos(const QString& caminho) {
    return QFileInfo(caminho).permissions() &
           (QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup |
            QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
            QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// A file that cannot be opened reads as empty, so a "-wal" file that is not there counts as
// holding no text.
QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(Host, TheDemoDatabaseIsMadeOnceAndItsUsersLogIn) {
    EXPECT_TRUE(criado);
    // Owner-only, in an owner-only folder.
    EXPECT_EQ(direitos(QFileInfo(caminho).absolutePath()),
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    // The fixture's session is still open at this point, and all four files have to exist: a
    // missing one has no permission flags and would not equal read plus write.
    for (const QString& arquivo : {caminho, caminho + ".seq", caminho + ".log", caminho + "-wal"})
        EXPECT_EQ(direitos(arquivo), QFileDevice::ReadUser | QFileDevice::WriteUser) << arquivo.toStdString();
    EXPECT_FALSE(host::ensureDemoDatabase(caminho, {QStringLiteral("dono"), QStringLiteral("senha-demo")}));
    // login() also makes the session it returns the default one of the process.
    EXPECT_EQ(db::Session::defaultSession(), sessao.get());
    EXPECT_EQ(sessao->user(), QStringLiteral("COMPRADOR"));
    db::ResultSet rs;
    sessao->execute(
        QStringLiteral("SELECT TORQA.PKG_TORQA.Get_Empresa, TORQA_VEN.SQ_ENTIDADE.NEXTVAL FROM DUAL"), {},
        &rs);
    EXPECT_EQ(rs.rows.front()[0].toInt(), 1);
    // A lower bound and not an exact number, because reading NEXTVAL itself advances the sequence.
    EXPECT_GT(rs.rows.front()[1].toInt(), 1000) << "the sequences came along with the database";
    EXPECT_THROW(host::login(caminho, QStringLiteral("SUPERVISOR"), QStringLiteral("errada")),
                 db::EDatabaseError);
}

// Opens a screen modelessly: one that exists shows up with its caption and nothing else to say; one
// that does not yet, says so.
void confereTela(const std::function<void()>& abre, const QString& legenda) {
    // Set up before abre() runs, so that texts() holds the dialogs raised by the opening. abre()
    // has to return while its screen is still showing, which is why callers open screens with
    // false.
    ScopedDialogs dialogos;
    // Windows are told apart by pointer, so one left over from an earlier call is not counted
    // again. When the parameter screen is opened after the order screen, the order window is
    // already in this list and novas holds just the new caption.
    const QWidgetList antes = QApplication::topLevelWidgets();
    abre();
    QStringList novas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !antes.contains(w)) novas << w->windowTitle();
    // Whole lists are compared: a second message in the first case, or a second new window in the
    // other, fails the check.
    if (novas.isEmpty())
        EXPECT_EQ(dialogos->texts(), QStringList{kTelaAusente}) << legenda.toStdString();
    else
        EXPECT_EQ(novas, QStringList{legenda}) << dialogos->texts().join(QLatin1Char('|')).toStdString();
}

// This is the window's caption; the button that opens it in the main window has the shorter text
// "Ordens de Compra".
const QString kOrdens = QStringLiteral("Ordens de Compra de Matéria Prima");
const QString kParametros = QStringLiteral("Parâmetros para Ordem de Compra");

// Every instalment of the demo's open orders, and a new order's longest term, has its day's cash allowance:
// without it closing the order is refused.
TEST_F(Host, TheDemoCashAllowanceCoversTheInstalmentsOfItsOrders) {
    // Takes the first column of the first row, so it suits queries that return a row in any case,
    // such as COUNT(*).
    auto conta = [&](const QString& sql, const db::Binds& binds = {}) {
        db::ResultSet rs;
        sessao->execute(sql, binds, &rs);
        return rs.rows.front().front().toInt();
    };
    // Guards the next check: with no instalments of open orders at all, "none lacks an allowance"
    // would hold without anything having been compared.
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F,"
                                   " TORQA_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO ="
                                   " F.ID_ORDEM_COMPRA_GADO AND O.CODIGO_EMPRESA = 1 AND O.SITUACAO = 'PE'")),
              0);
    // Counts the instalments that have no allowance row for their day. TRUNC drops the time, so an
    // instalment dated 14:30 still finds an allowance stored at midnight of that day.
    EXPECT_EQ(
        conta(QStringLiteral(
            "SELECT COUNT(*) FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F, TORQA_PEC.ORDEM_COMPRA_GADO O"
            " WHERE O.ID_ORDEM_COMPRA_GADO = F.ID_ORDEM_COMPRA_GADO AND O.CODIGO_EMPRESA = 1"
            " AND O.SITUACAO = 'PE' AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.ALCADA_COMPRA_DIARIA A"
            " WHERE A.CODIGO_EMPRESA = 1 AND A.DATA = TRUNC(F.DATA))")),
        0);
    // The longest term is counted from today, so the date is computed and bound at midnight. The
    // query puts it through DIA_UTIL first, so the allowance is looked up on the day that function
    // returns, which need not be day 60 itself.
    db::Binds dia;
    dia.set(QStringLiteral("DIA"), QDate::currentDate().addDays(60).startOfDay());
    EXPECT_EQ(
        conta(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ALCADA_COMPRA_DIARIA WHERE CODIGO_EMPRESA = 1"
                             " AND DATA = TORQA_FIN.PKG_FINANCEIRO.DIA_UTIL(1, :DIA)"),
              dia),
        1);
}

// The buyer of an order is checked as an active entity: every demo employee is one.
TEST_F(Host, TheDemoEmployeesAreActiveEntities) {
    db::ResultSet rs;
    // The (+) makes this an outer join: an employee without an entity stays in the result with a
    // null ATIVA, which toInt() turns into 0, so the loop below fails and names the user. A plain
    // join would drop that employee silently.
    sessao->execute(
        QStringLiteral("SELECT F.USERNAME, E.ATIVA FROM TORQA_RH.FUNCIONARIO F, TORQA_VEN.ENTIDADE E"
                       " WHERE E.ID_ENTIDADE(+) = F.ID_ENTIDADE ORDER BY F.CODIGO_FUNCIONARIO"),
        {}, &rs);
    ASSERT_EQ(rs.rows.size(), 3u);
    for (const auto& linha : rs.rows)
        EXPECT_EQ(linha.at(1).toInt(), 1) << linha.at(0).toString().toStdString();
}

TEST_F(Host, TheLoadedModuleTakesTheSessionAndOpensItsScreens) {
    // The rows have to be there before DBSync, which consumes them: the count goes from 5 to 0.
    // The 3 is the language that Active() reports afterwards.
    host::writeHandOver(*sessao, 3, QStringLiteral("senha-demo"));
    EXPECT_EQ(linhasDeEntrega(), 5);
    modulo.load(ModuleLoader::locate());
    // The module gets the session's handle, while sessao keeps ownership. The session therefore
    // has to outlive the module's use of it.
    modulo.DBSync(sessao->handle());
    EXPECT_EQ(linhasDeEntrega(), 0);
    // The hand-over's language reaches the platform's own texts and Qt's.
    EXPECT_EQ(ui::InterfaceLanguage::Active(), 3);
    EXPECT_TRUE(ui::InterfaceLanguage::InstalledQtCatalogue().endsWith("qtbase_en.qm"));
    // The hand-over rows carried the password: no trace of it stays readable in the files.
    for (const QString& arquivo : {caminho, caminho + "-wal"})
        EXPECT_FALSE(conteudo(arquivo).contains("senha-demo")) << arquivo.toStdString();

    // Nothing in this test closes what these two calls open, so the unload() after them also
    // covers a module whose screens are still up.
    confereTela([this] { modulo.Ex_F_OrdemCompra(false); }, kOrdens);
    confereTela([this] { modulo.Ex_F_Parametro(false); }, kParametros);

    modulo.unload();
    EXPECT_FALSE(ModuleLoader::isResident(kModulo)) << "unloading leaves nothing of the module behind";
    // Loaded again, it starts afresh.
    host::writeHandOver(*sessao, 1, QStringLiteral("senha-demo"));
    // The second hand-over carries language 1 where the first had 3, so a setting surviving from
    // the first load would show in the last check.
    modulo.load(ModuleLoader::locate());
    modulo.DBSync(sessao->handle());
    EXPECT_EQ(linhasDeEntrega(), 0);
    EXPECT_EQ(ui::InterfaceLanguage::Active(), 1);
}

// The module's SOAP contracts are in the platform's registries while it is loaded, and only then.
TEST_F(Host, LoadingRegistersThePostalCodeContractAndUnloadingDropsIt) {
    // The second round shows that unloading left the module able to load and register again from
    // the start.
    for (int vez = 0; vez < 2; ++vez) {
        // There is no hand-over and no DBSync in this test: load() alone has to put the contracts
        // in place.
        modulo.load(ModuleLoader::locate());
        ASSERT_TRUE(soap::registriesExist());
        // The postal-code unit comes first in the module's unit order.
        EXPECT_EQ(soap::InvRegistry().names().value(0), "IZQVCep");
        // The entry is read before unload(), after which the registries no longer exist. The
        // assertion below stops the test before a null pointer is dereferenced.
        const soap::InterfaceInfo* cep = soap::InvRegistry().find(QStringLiteral("IZQVCep"));
        ASSERT_NE(cep, nullptr);
        EXPECT_EQ(cep->ns, "urn:U_ZQV-IZQVCep");
        EXPECT_EQ(cep->encoding, "utf-8");
        EXPECT_FALSE(cep->document);
        // The action is the namespace, a "#" and the method name joined together.
        EXPECT_EQ(cep->soapAction(QStringLiteral("ConsultaCep")), "urn:U_ZQV-IZQVCep#ConsultaCep");
        QStringList tipos;
        for (const soap::TypeInfo* t : soap::RemTypeRegistry().userTypes())
            tipos << t->ns + QLatin1Char('#') + t->xmlName;
        // Just the first two types are compared, since units registered later add their own. If
        // there are fewer than two, mid() returns a shorter list and the comparison fails without
        // reading out of range.
        EXPECT_EQ(tipos.mid(0, 2),
                  (QStringList{"urn:ActionWebService#CepStruct", "urn:ActionWebService#CepStructArray"}));
        modulo.unload();
        EXPECT_FALSE(soap::registriesExist());
        EXPECT_FALSE(ModuleLoader::isResident(kModulo));
    }
}

// The fiscal contracts are registered by the module's start-up, in its unit order, and go with it.
TEST_F(Host, LoadingRegistersTheFiscalContractsInUnitOrderAndUnloadingDropsThem) {
    for (int vez = 0; vez < 2; ++vez) {
        modulo.load(ModuleLoader::locate());
        ASSERT_TRUE(soap::registriesExist());
        const QStringList nomes = soap::InvRegistry().names();
        const qsizetype nfe = nomes.indexOf(QStringLiteral("INFe"));
        // indexOf gives -1 for a missing name, and mid() and the sum below need a real position.
        ASSERT_GE(nfe, 0) << nomes.join(',').toStdString();
        EXPECT_EQ(nomes.mid(nfe, 3), (QStringList{"INFe", "ICTe", "IMDFe"}));
        // nfe + 2 is the place of IMDFe. With INFe at 1 the three contracts fill 1 to 3, so IZQV
        // has to be at 4 or later; if it is missing, its -1 fails here too.
        EXPECT_GT(nomes.indexOf(QStringLiteral("IZQV")), nfe + 2);
        EXPECT_GT(soap::RemTypeRegistry().userTypes().size(), 700u);
        modulo.unload();
        EXPECT_FALSE(soap::registriesExist());
        EXPECT_FALSE(ModuleLoader::isResident(kModulo));
    }
}

// The transport contracts follow the fiscal ones; a reload starts from registries that hold nothing of the
// load before it.
TEST_F(Host, LoadingRegistersTheTransportContractsAfterTheFiscalOnesAndAReloadStartsAfresh) {
    for (int vez = 0; vez < 2; ++vez) {
        modulo.load(ModuleLoader::locate());
        ASSERT_TRUE(soap::registriesExist());
        const QStringList nomes = soap::InvRegistry().names();
        const qsizetype ravex = nomes.indexOf(QStringLiteral("SiviraFullWebServiceSoap"));
        // Fails as well when the transport contract is missing, because -1 is never greater than
        // another index, not even another -1.
        EXPECT_GT(ravex, nomes.indexOf(QStringLiteral("IZQV")));
        // Without a length, mid() runs to the end of the list, so these names also have to be the
        // last ones registered. A contract added after them has to be added here.
        EXPECT_EQ(nomes.mid(ravex),
                  (QStringList{"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet",
                               "SiviraFullWebServiceHttpPost", "LeitorCarnesWS", "InvoiceCareServicesSoap",
                               "ICargas", "VisiLog_Rotas_PRO_WSSoap", "ISMP", "WSTransacional",
                               "ATMWebSvrPortType", "ISMP"}));
        // Two contracts share this name, so a lookup by name has to be able to return both. In the
        // second round, entries left from the first would raise the count.
        EXPECT_EQ(soap::InvRegistry().findAll(QStringLiteral("ISMP")).size(), 2u);
        modulo.unload();
        EXPECT_FALSE(soap::registriesExist());
    }
}

TEST_F(Host, TheMainWindowOffersTheTwoScreens) {
    host::writeHandOver(*sessao, 1, QStringLiteral("senha-demo"));
    modulo.load(ModuleLoader::locate());
    modulo.DBSync(sessao->handle());
    // Local to the test body, so the window is gone before the fixture's destructor unloads the
    // module it was given.
    host::HostWindow janela(modulo, false, sessao->user(), caminho);
    QStringList legendas;
    for (auto* b : janela.findChildren<QPushButton*>())
        legendas << b->text();
    // The comparison fixes the order of the buttons as well as their texts, and the click below
    // relies on the first one being the order screen's.
    EXPECT_EQ(legendas, (QStringList{"Ordens de Compra", "Parâmetros", "Sair"}));
    confereTela([&janela] { janela.findChildren<QPushButton*>().front()->click(); }, kOrdens);
}

// Gives a child process an environment without an X11 or Wayland display and without a chosen Qt
// platform, which it would otherwise inherit from the test run. Tests that need a working GUI put
// "offscreen" back afterwards.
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
    // An exit code means something only after a normal exit. A QApplication that finds no platform
    // aborts the process, so this shows that the host dealt with the missing display itself.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("xvfb-run -a"));
}

TEST(Programa, HelpNamesTheProgramAndItsOptionsAndABadLanguageIsRefused) {
    QProcess ajuda;
    // Run without a display on purpose: the help has to be printed before a GUI is needed.
    ajuda.setProcessEnvironment(semTela());
    ajuda.start(QStringLiteral(TORQA_HOST_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(ajuda.waitForFinished(30000));
    EXPECT_EQ(ajuda.exitCode(), 0);
    const QString texto = QString::fromLocal8Bit(ajuda.readAllStandardOutput());
    EXPECT_TRUE(texto.startsWith("Usage: torqa-host [options]\n")) << texto.toStdString();
    for (const char* opcao : {"--db <path>", "--user <name>", "--screen <name>", "--modal", "--language <n>",
                              "--measure <n>", "-h, --help"})
        EXPECT_TRUE(texto.contains(QLatin1String(opcao))) << opcao;
    // Both are marks of the help that Qt's command line parser writes by itself: a placeholder
    // used when no application object exists, and its own extra option.
    EXPECT_FALSE(texto.contains("executable_name") || texto.contains("--help-all")) << texto.toStdString();

    QProcess idioma;
    idioma.setProcessEnvironment(semTela());
    // 4 is the first value past the accepted range. There is no display here either, yet the exit
    // code is 1 and not 2, so the arguments are checked first.
    idioma.start(QStringLiteral(TORQA_HOST_PATH), {QStringLiteral("--language"), QStringLiteral("4")});
    ASSERT_TRUE(idioma.waitForFinished(30000));
    EXPECT_EQ(idioma.exitCode(), 1);
    EXPECT_TRUE(idioma.readAllStandardError().startsWith("--language takes 1, 2 or 3\nUsage: torqa-host"));
}

// The demo script, with cmake and the package query stood in for: it builds only what the demo runs, then
// starts the host with the arguments given.
TEST(Demo, BuildsOnlyTheHostAndTheModuleThenStartsTheHost) {
    QTemporaryDir pasta;
    const QDir dir(pasta.path());
    ASSERT_TRUE(dir.mkpath("bin") && dir.mkpath("build/src/host"));
    const QString registro = dir.filePath("cmake.log");
    // Writes a small executable shell script into the private bin folder. The ASSERT_TRUE inside
    // returns from the lambda and not from the test, and for that the lambda has to return void.
    auto script = [&](const QString& nome, const QString& corpo) {
        QFile f(dir.filePath("bin/" + nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + corpo + "\n").toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    // "$*" puts all arguments of one call on one line and >> appends, so the log has one line per
    // cmake call, in order.
    script("cmake", "echo \"$*\" >> '" + registro + "'");
    // Gives the same answer for whatever package is asked about, so the result does not depend on
    // what is installed on the machine.
    script("dpkg-query", "echo 'install ok installed'");
    ASSERT_TRUE(QFile::link(QStringLiteral(TORQA_HOST_PATH), dir.filePath("build/src/host/torqa-host")));

    QProcess demo;
    QProcessEnvironment env = semTela();
    // The private folder comes first so that its scripts are found before the system's programs;
    // the rest of the path stays for bash and the ordinary tools.
    env.insert("PATH", dir.filePath("bin") + ":" + env.value("PATH"));
    env.insert("BUILD_DIR", dir.filePath("build"));
    demo.setProcessEnvironment(env);
    demo.start("bash", {QStringLiteral(TORQA_SCRIPTS_DIR "/demo.sh"), "--help"});
    ASSERT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().constData();
    EXPECT_TRUE(demo.readAllStandardOutput().startsWith("Usage: torqa-host"));

    QFile log(registro);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QStringList builds;
    // Lines other than builds are skipped. section() counts from 0, so 3 drops "--build" and the
    // two words after it and leaves "--target torqa-host compragado". A space in the build path
    // would shift that count.
    for (const QString& linha : QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts))
        if (linha.startsWith("--build")) builds << linha.section(' ', 3);
    EXPECT_EQ(builds, QStringList{"--target torqa-host compragado"});
}

TEST(Programa, AMistypedDatabasePathIsNamedAndNotCreated) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("demo-errado.db"));
    QProcess p;
    QProcessEnvironment env = semTela();
    // With a platform available, exit code 1 is about the database and cannot be the refusal for a
    // missing display, which is 2.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TORQA_HOST_PATH),
            {QStringLiteral("--db"), caminho, QStringLiteral("--measure"), QStringLiteral("1")});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError())
                    .contains(QStringLiteral("Banco de dados não encontrado: ") + caminho));
    // The refusal has to come before anything opens the path in a way that would create a file
    // there.
    EXPECT_FALSE(QFileInfo::exists(caminho));
}

TEST(Programa, MeasuresLoadingAndHandOverOnAFreshDatabase) {
    QTemporaryDir pasta;
    QProcess p;
    QProcessEnvironment env = semTela();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Differs from the password used elsewhere in these tests, so the search of the output below
    // looks for exactly the one this run was given.
    env.insert(QStringLiteral("TORQA_DEMO_PASSWORD"), QStringLiteral("outra-senha"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TORQA_HOST_PATH),
            {QStringLiteral("--db"), pasta.filePath(QStringLiteral("demo.db")),
             QStringLiteral("--create-demo"), QStringLiteral("--user"), QStringLiteral("supervisor"),
             QStringLiteral("--measure"), QStringLiteral("3")});
    ASSERT_TRUE(p.waitForFinished(120000));
    // Reading empties the process's buffers, so both outputs are kept for the several checks that
    // follow.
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
