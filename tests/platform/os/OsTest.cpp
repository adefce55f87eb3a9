/*
 * Tests the operating system helpers: workstation name, temporary and working folders, private
 * files, the desktop opener and the clock. The folder tests share a fixture that points TMPDIR at
 * a directory of their own, so the working folder is created there and its permissions can be
 * checked without touching the real one. The opener and the clock are replaced through
 * process-wide hooks, which each test has to put back when done.
 */
#include "platform/os/Os.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "support/ScopedState.h"

using namespace erp::os;

TEST(WorkstationName, ClientNameIsUsedOnlyWhenUsable) {
    struct Case {
        QString clientName;
        QString expected;
    };
    const QString computer = "balanca-01";
    // A name is measured after trimming and needs four characters: "abc" falls back to the
    // computer name, "abcd" is used. A question mark or U+00FF anywhere rejects the whole name.
    // Whichever name wins is upper-cased, accented letters included.
    const Case cases[] = {
        {QString(), "BALANCA-01"}, // not in a terminal session
        {"", "BALANCA-01"},
        {"   ", "BALANCA-01"},
        {"Console", "BALANCA-01"},
        {" Console ", "BALANCA-01"},
        {"console", "CONSOLE"}, // the comparisons are exact
        {"MS Sans Serif", "BALANCA-01"},
        {"abc", "BALANCA-01"},
        {"  ab  ", "BALANCA-01"}, // short once trimmed
        {"abcd", "ABCD"},
        {"caixa", "CAIXA"},
        {" pc12 ", " PC12 "}, // a used name keeps its blanks
        {"pc?12", "BALANCA-01"},
        {QString("pc12") + QChar(0x00FF), "BALANCA-01"},
        {"estação", "ESTAÇÃO"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workstationName(c.clientName, computer), c.expected)
            << '"' << c.clientName.toStdString() << '"';
}

TEST(WorkstationName, ReadsTheEnvironmentAndTheComputerName) {
    const QString computer = computerName();
    EXPECT_FALSE(computer.isEmpty());
    EXPECT_LE(computer.size(), 15);
    EXPECT_FALSE(computer.contains('.'));

    // The variable has to be absent first, because a usable client name takes precedence over the
    // computer name.
    const erp::test::ScopedEnv noClient("ClientName", std::nullopt);
    EXPECT_EQ(workstationName(), computer.toUpper());
    qputenv("ClientName", "terminal7");
    EXPECT_EQ(workstationName(), "TERMINAL7");
}

namespace {
// Points the temp folder at a private directory for the test.
class Folders : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Read while the fixture is being constructed, which happens before SetUp overwrites the
    // variable.
    QByteArray savedTmpdir = qgetenv("TMPDIR");
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    }
    void TearDown() override {
        // qgetenv returns an empty array both for an unset and for an empty variable, so either
        // one ends up unset.
        if (savedTmpdir.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmpdir);
    }
    // The effective user ID in the name gives each user a separate folder under a shared temp
    // directory.
    QString expectedWorking() const { return tmp.path() + QStringLiteral("/compragado-%1").arg(::geteuid()); }
    static mode_t modeOf(const QString& path) {
        // lstat describes the entry itself rather than a link's target. Because the struct starts
        // zeroed, a failed call yields mode 0 and the comparison fails.
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 0777;
    }
};
} // namespace

TEST_F(Folders, TempAndProgramFoldersEndWithASeparator) {
    EXPECT_EQ(tempFolder(), tmp.path() + "/");
    EXPECT_EQ(hostProgramFolder(), QCoreApplication::applicationDirPath() + "/");
}

TEST_F(Folders, WorkingFolderIsCreatedPrivateAndTightenedWhenReused) {
    const QString folder = workingFolder();
    EXPECT_EQ(folder, expectedWorking() + "/");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(modeOf(expectedWorking()), 0700u);

    ::chmod(QFile::encodeName(expectedWorking()).constData(), 0755);
    // The folder now exists with mode 0755; calling again has to return the same path and close it
    // to others.
    EXPECT_EQ(workingFolder(), folder);
    EXPECT_EQ(modeOf(expectedWorking()), 0700u);
}

TEST_F(Folders, WorkingFolderRefusesALinkOrAFileInItsPlace) {
    QTemporaryDir elsewhere;
    ::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755);
    ASSERT_TRUE(QFile::link(elsewhere.path(), expectedWorking()));
    try {
        workingFolder();
        ADD_FAILURE() << "a link was followed";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("link"), std::string::npos) << e.what();
    }
    // The target was set to 0755 beforehand, so tightening permissions through the link would show
    // up as 0700.
    EXPECT_EQ(modeOf(elsewhere.path()), 0755u) << "the link's target is left alone";

    // Removes the link only, not the directory it points to, which frees the name for a plain
    // file.
    QFile::remove(expectedWorking());
    QFile file(expectedWorking());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_THROW(workingFolder(), std::runtime_error);
}

TEST_F(Folders, PrivateCopiesAreOwnerOnlyAndReplaceWhateverHeldTheirName) {
    const QString pasta = privateFolder(QStringLiteral("VALTORIN"));
    EXPECT_EQ(pasta, expectedWorking() + "/VALTORIN/");
    EXPECT_EQ(modeOf(expectedWorking() + "/VALTORIN"), 0700u);
    // The argument must be a single folder name: ".." would climb out of the working folder, and a
    // slash would reach into another level.
    EXPECT_THROW(privateFolder(QStringLiteral("..")), std::runtime_error);
    EXPECT_THROW(privateFolder(QStringLiteral("a/b")), std::runtime_error);

    const QString copia = pasta + "nota.pdf";
    writePrivateFile(copia, "primeira");
    EXPECT_EQ(modeOf(copia), 0600u);
    // An older copy made executable, and a link planted under the name: both replaced, the target untouched.
    ::chmod(QFile::encodeName(copia).constData(), 0755);
    writePrivateFile(copia, "segunda");
    EXPECT_EQ(modeOf(copia), 0600u);
    QTemporaryDir fora;
    const QString alvo = fora.filePath("alvo");
    {
        // The inner block closes the file, so its content is on disk before the link to it is
        // used.
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intocado");
    }
    QFile::remove(copia);
    ASSERT_TRUE(QFile::link(alvo, copia));
    writePrivateFile(copia, "terceira");
    EXPECT_FALSE(QFileInfo(copia).isSymLink());
    // Reading both files tells replacement from writing through: the copy has the new text while
    // the link's old target keeps its own.
    QFile f(copia), a(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("terceira"));
    EXPECT_EQ(a.readAll(), QByteArray("intocado"));
}

TEST(DesktopOpener, TestsPutTheirOwnOpenerInPlace) {
    QStringList abertos;
    setDesktopOpener([&](const QString& caminho) {
        abertos << caminho;
        return true;
    });
    EXPECT_TRUE(openWithDesktop(QStringLiteral("/tmp/x.pdf")));
    // The opener captures a local list by reference, so it must be removed before the test
    // returns.
    setDesktopOpener(nullptr);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("/tmp/x.pdf")});
}

TEST(Clock, TestsPinTheWorkstationClock) {
    const QDateTime moment(QDate(2024, 3, 1), QTime(10, 30));
    Clock::setFixed(moment);
    EXPECT_EQ(Clock::now(), moment);
    // A clock left fixed would give later tests in the same process a frozen time.
    Clock::clearFixed();
    // The five seconds allow for the delay between the two readings, while a clock still pinned to
    // 2024 would miss by far more.
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}
