#pragma once
// The start-up shared by the programs that save pictures of screens for people to look at (not tests):
// offscreen unless a display is there, the application object, the folder argument (created), the usage
// line and the closing word. `take` gets the arguments and the folder and answers 0 when all were saved.
//
//   int main(int argc, char** argv) {
//       return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& f)
//       {...});
//   }
#include <QApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <functional>

namespace erp::test {

inline int runPictureProgram(int argc, char** argv, const char* usage,
                             const std::function<int(const QStringList& args, const QString& folder)>& take) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
        return 2;
    }
    const QString folder = args.at(1);
    if (!QDir().mkpath(folder)) return 2;
    const int rc = take(args, folder);
    std::fprintf(stderr, rc == 0 ? "saved in %s\n" : "pictures not taken (%s)\n", qPrintable(folder));
    return rc;
}

} // namespace erp::test
