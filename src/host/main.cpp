// torqa-host: the demo stand-in for the ERP's main program.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "host/DemoSetup.h"
#include "host/HostWindow.h"
#include "host/ModuleLoader.h"
#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/erpdb/ErpDatabase.h"
#include "platform/serial/LeitorSimulado.h"
#include "platform/ui/InterfaceLanguage.h"

namespace {

using namespace erp::host;

// The command line's values, with the defaults for options not given. An empty database selects
// the default path, and measureRuns 0 means a normal run with windows.
struct Options {
    QString database;
    bool createDemo = false;
    QString user = QStringLiteral("COMPRADOR");
    int language = 1;
    QString screen; // "", "orders" or "parameters"
    bool modal = false;
    int measureRuns = 0;
};

void print(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Without an application object the parser cannot name the program: its usage line is ours.
QString helpText(const QCommandLineParser& p) {
    const QString text = p.helpText();
    // Keeps everything from the first line break on, so only the parser's first line is replaced.
    return QStringLiteral("Usage: torqa-host [options]") + text.mid(text.indexOf(QLatin1Char('\n')));
}

// Parsed before the QApplication exists, so that --help and the display check need no display.
bool parseOptions(const QStringList& arguments, Options& o, int& exitCode) {
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Demo host of the cattle purchasing module."));
    // Not addHelpOption(): its --help-all would list Qt's options, which need an application object.
    p.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays these options.")});
    p.addOption(
        {QStringLiteral("db"),
         QStringLiteral("ERP database file, or a PostgreSQL base as postgresql://... (default: the demo "
                        "database, created when missing)."),
         QStringLiteral("path")});
    p.addOption({QStringLiteral("create-demo"),
                 QStringLiteral("Create the --db file with demo data when it does not exist.")});
    p.addOption({QStringLiteral("user"),
                 QStringLiteral("Demo user to log in: COMPRADOR (default), SUPERVISOR or FINANCEIRO."),
                 QStringLiteral("name")});
    p.addOption({QStringLiteral("screen"), QStringLiteral("Open a screen at once: orders or parameters."),
                 QStringLiteral("name")});
    p.addOption({QStringLiteral("modal"),
                 QStringLiteral("Open screens modally; with --screen, quit when it closes.")});
    p.addOption({QStringLiteral("language"), QStringLiteral("1 Portuguese (default), 2 Spanish, 3 English."),
                 QStringLiteral("n")});
    p.addOption({QStringLiteral("measure"),
                 QStringLiteral("Load the module, run DBSync and unload it n times; print the medians."),
                 QStringLiteral("n")});
    // Prints the reason and the help to stderr, sets exit code 1 and returns false, so that a
    // check can end parsing with a single return.
    auto fail = [&](const QString& why) {
        print(why + QStringLiteral("\n") + helpText(p));
        exitCode = 1;
        return false;
    };
    // parse() only reports errors, whereas process() would end the program by itself and so bypass
    // exitCode.
    if (!p.parse(arguments)) return fail(p.errorText());
    if (p.isSet(QStringLiteral("help"))) {
        // Help that was asked for is a normal result: it goes to stdout with code 0, while the
        // same text after an error goes to stderr with code 1.
        std::fputs(helpText(p).toLocal8Bit().constData(), stdout);
        exitCode = 0;
        return false;
    }
    o.database = p.value(QStringLiteral("db"));
    o.createDemo = p.isSet(QStringLiteral("create-demo"));
    // Upper-cased to match the form of the demo names, so "supervisor" works as well as
    // "SUPERVISOR".
    if (p.isSet(QStringLiteral("user"))) o.user = p.value(QStringLiteral("user")).toUpper();
    o.screen = p.value(QStringLiteral("screen"));
    if (!o.screen.isEmpty() && o.screen != QLatin1String("orders") && o.screen != QLatin1String("parameters"))
        return fail(QStringLiteral("--screen takes orders or parameters"));
    o.modal = p.isSet(QStringLiteral("modal"));
    // Starts true so that an absent option passes the checks below. toInt sets it to false for
    // text that is no number: "--language x" fails through ok, "--language 4" through the range.
    bool ok = true;
    if (p.isSet(QStringLiteral("language"))) o.language = p.value(QStringLiteral("language")).toInt(&ok);
    if (!ok || o.language < 1 || o.language > 3) return fail(QStringLiteral("--language takes 1, 2 or 3"));
    if (p.isSet(QStringLiteral("measure"))) o.measureRuns = p.value(QStringLiteral("measure")).toInt(&ok);
    // 0 is accepted and measures nothing, since main only measures for values above 0.
    if (!ok || o.measureRuns < 0) return fail(QStringLiteral("--measure takes a number of runs"));
    return true;
}

// A platform such as offscreen needs no display server and passes at once. With xcb, wayland or no
// platform named, DISPLAY or WAYLAND_DISPLAY must be set. This is asked before the QApplication is
// made, because Qt aborts the process when it cannot start a platform plugin.
bool hasDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// Takes a copy, so sorting leaves the caller's run order alone. The vector must not be empty, as
// the even branch would then index before its start. {3, 1, 2} gives v[1] = 2 after sorting; {4,
// 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Times loading and DBSync separately, with a fresh loader and a full unload in each round, so
// that every load starts from an unmapped library.
int measure(erp::db::Session& session, const Options& o, const QString& password) {
    const QString path = ModuleLoader::locate();
    std::vector<double> loads, syncs;
    for (int i = 0; i < o.measureRuns; ++i) {
        // Written before the timer starts, so its cost is in neither figure.
        writeHandOver(session, o.language, password);
        ModuleLoader module;
        QElapsedTimer t;
        t.start();
        module.load(path);
        // Nanoseconds to milliseconds: 2500000 ns is stored as 2.5.
        loads.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        module.DBSync(session.handle());
        syncs.push_back(double(t.nsecsElapsed()) / 1e6);
        module.unload();
        // A library still mapped would make the next dlopen a mere reopening and falsify the
        // median. The loop stops here, but the rounds already timed, this one included, are still
        // printed.
        if (ModuleLoader::isResident(path)) {
            print(QStringLiteral(
                "the module stayed in the process after dlclose: later loads would not run its start-up"));
            break;
        }
    }
    // median and the dereferenced min_element and max_element below need at least one sample.
    if (loads.empty()) return 0;
    auto line = [](const char* what, const std::vector<double>& v) {
        std::printf("%-36s median %8.3f ms  (min %.3f, max %.3f, %zu runs)\n", what, median(v),
                    *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()), v.size());
    };
    line("module load (dlopen + start-up):", loads);
    line("DBSync (hand-over, attach):", syncs);
    return 0;
}

} // namespace

// Exit codes: 0 after a normal run or --help, 1 for bad options or an exception caught below, 2
// when there is no display.
int main(int argc, char** argv) {
    // Collected by hand because QCoreApplication::arguments() needs an application object, which
    // does not exist yet.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    Options o;
    int exitCode = 0;
    if (!parseOptions(arguments, o, exitCode)) return exitCode;
    if (!hasDisplay()) {
        print(QStringLiteral("torqa-host needs a display and none is set (DISPLAY, WAYLAND_DISPLAY).\n"
                             "Run it on a virtual one:   xvfb-run -a %1\n"
                             "or without windows:        QT_QPA_PLATFORM=offscreen %1 --measure 5")
                  .arg(arguments.first()));
        return 2;
    }

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("torqa"));
    QCoreApplication::setApplicationName(QStringLiteral("torqa-host"));
    // The module's screens are top-level windows, so closing one must not decide when the program
    // ends. HostWindow quits explicitly from its Sair button and its closeEvent.
    app.setQuitOnLastWindowClosed(false);
    // Qt's own dialogs and buttons speak the session's language from the start; the module keeps it.
    erp::ui::InterfaceLanguage::SetActive(o.language);

    try {
        const Settings settings = Settings::fromEnvironment();
        const QString database = o.database.isEmpty() ? defaultDatabasePath() : o.database;
        // A mistyped path must not become an empty database: only the default one is made unasked.
        const bool created = (o.database.isEmpty() || o.createDemo) && ensureDemoDatabase(database, settings);
        // For a --db path without --create-demo, ensureDemoDatabase is not even called. created is
        // then false, and the schema check below applies.
        if (created)
            print(QStringLiteral("Demo database created: ") +
                  erp::db::PostgresConnection::maskedServer(database));
        auto session = login(database, o.user, settings.demoPassword);
        // A database an earlier build made lacks what the screens read: said at once, not at the first query.
        if (!created)
            if (const QString missing = erp::erpdb::missingFromSchema(*session); !missing.isEmpty())
                throw std::runtime_error(
                    QStringLiteral("the database %1 was made by an earlier build and has no %2: %3")
                        .arg(erp::db::PostgresConnection::maskedServer(database), missing,
                             database.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
                                 ? QStringLiteral("drop the base, create it empty and run with --create-demo "
                                                  "to have it made again")
                                 : QStringLiteral(
                                       "remove it (with its .seq and .log files beside it) or name "
                                       "another with --db PATH --create-demo, and it is made again"))
                        .toStdString());
        // Measuring ends the run here, before the simulated reader is started or a window is made.
        if (o.measureRuns > 0) return measure(*session, o, settings.demoPassword);

        // Before the module opens its reader's port.
        const auto leitor = startSimulatedReader();
        // The same order as in measure: hand-over, load, DBSync, and only then a screen.
        writeHandOver(*session, o.language, settings.demoPassword);
        ModuleLoader module;
        module.load(ModuleLoader::locate());
        module.DBSync(session->handle());

        // Whatever is not "orders" opens the parameters. That holds because parseOptions rejects
        // other names and both callers check first that a screen was given.
        auto open = [&module, &o](bool modal) {
            if (o.screen == QLatin1String("orders"))
                module.Ex_F_OrdemCompra(modal);
            else
                module.Ex_F_Parametro(modal);
        };
        // This path makes no host window and never enters app.exec(): when the export returns,
        // control falls through to the unload and the program ends.
        if (!o.screen.isEmpty() && o.modal) {
            HostWindow::call([&] { open(true); }, nullptr);
        } else {
            // Local to this branch, so the window is destroyed before the module it refers to is
            // unloaded.
            HostWindow window(module, o.modal, session->user(), session->serverName(), leitor.get());
            window.show();
            // A zero timer fires only once app.exec() is running, so the host window is shown
            // before the screen opens. With the window as context, the timer is dropped if the
            // window is destroyed first.
            if (!o.screen.isEmpty())
                QTimer::singleShot(0, &window, [&] { HostWindow::call([&] { open(false); }, &window); });
            app.exec();
        }
        // Called here and not left to the destructor, which swallows exceptions, so an error from
        // LibExit reaches the catch below. If something above throws, the destructor unloads
        // instead; module is declared after session, so the session is still alive then too.
        module.unload();
        // session is destroyed at the end of this block, so the default must not go on pointing to
        // it.
        erp::db::Session::setDefaultSession(nullptr);
    } catch (const std::exception& e) {
        print(QStringLiteral("torqa-host: ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
