/*
 * Checks that a stored mail password decrypts only when its text is unaltered and the key is the
 * same, and that the key file is created and guarded. The fixture points the config folder at an
 * empty temporary one and removes the key variable, so a key file is made on demand; some tests
 * then set TORQA_MAIL_KEY to change the key between calls. The environment belongs to the whole
 * process, so these tests must not run in parallel threads.
 */
#include "platform/mail/PasswordCipher.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/mail/MailError.h"

using namespace erp::mail;

namespace {

// A key is 32 bytes written as 64 hex digits. The two differ in every byte.
const QByteArray kKeyA = QByteArray(32, '\x11').toHex();
const QByteArray kKeyB = QByteArray(32, '\x22').toHex();

// Each test gets its own config folder and no key setting, so the key file is created afresh.
class PasswordCipher : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_config.isValid());
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        m_oldKey = qgetenv("TORQA_MAIL_KEY");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        qunsetenv("TORQA_MAIL_KEY");
    }
    void TearDown() override {
        restore("XDG_CONFIG_HOME", m_oldConfig);
        restore("TORQA_MAIL_KEY", m_oldKey);
    }
    // qgetenv() gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so null means unset again.
    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir m_config;
    QByteArray m_oldConfig, m_oldKey;
};

// The message is checked as well as the exception type, so that another failure, such as one about
// the key file, does not pass for a refused text.
void expectRefused(const QString& cipher) {
    try {
        const QString plain = Decrypt(cipher);
        ADD_FAILURE() << "decrypted to '" << plain.toStdString() << "' from " << cipher.toStdString();
    } catch (const EMailError& e) {
        EXPECT_TRUE(e.Message().contains("cannot be decrypted")) << e.what();
    }
}

} // namespace

TEST_F(PasswordCipher, RoundTripsAnyPassword) {
    // One character, plain ASCII, letters of several UTF-8 bytes, outer spaces that must not be
    // trimmed, and a long text of 255 characters.
    const QString passwords[] = {"a", "segredo123", "Sênha çom acentos € 😀", " spaces around ",
                                 QString(255, QLatin1Char('x'))};
    for (const QString& password : passwords) {
        const QString stored = Encrypt(password);
        EXPECT_NE(stored, password);
        EXPECT_EQ(Decrypt(stored), password);
    }
    // Nothing remembered is stored as nothing, and reads back as nothing.
    EXPECT_EQ(Encrypt(""), "");
    EXPECT_EQ(Decrypt(""), "");
}

TEST_F(PasswordCipher, EveryCallTakesAFreshNonce) {
    const QByteArray first = QByteArray::fromBase64(Encrypt("segredo").toLatin1());
    const QByteArray second = QByteArray::fromBase64(Encrypt("segredo").toLatin1());
    // 12 bytes of nonce, 7 of ciphertext for the 7 letters and 16 of tag make 35. The size is
    // asserted because the slices below rely on this layout.
    ASSERT_EQ(first.size(), 12 + 7 + 16);
    EXPECT_NE(first.left(12), second.left(12));
    EXPECT_NE(first.mid(12), second.mid(12));
}

TEST_F(PasswordCipher, AlteredOrForeignTextIsRefused) {
    const QByteArray raw = QByteArray::fromBase64(Encrypt("segredo").toLatin1());
    // One flipped bit in the nonce, the ciphertext and the tag.
    for (const int at : {0, 11, 12, 18, 19, int(raw.size()) - 1}) {
        QByteArray altered = raw;
        altered[at] = char(altered[at] ^ 0x01);
        expectRefused(QString::fromLatin1(altered.toBase64()));
    }
    expectRefused(QString::fromLatin1(raw.chopped(1).toBase64())); // tag cut short
    // Nonce and tag alone take 28 bytes, so 27 cannot hold both.
    expectRefused(QString::fromLatin1(raw.left(27).toBase64()));   // shorter than nonce and tag
    expectRefused(QString::fromLatin1((raw + 'x').toBase64()));    // extra byte
    expectRefused("segredo");                                      // a plain password stored by hand
    expectRefused("***not base64***");
    expectRefused(QString::fromLatin1(QByteArray(40, 'A').toBase64())); // well-formed but not ours
}

TEST_F(PasswordCipher, AnotherKeyIsRefused) {
    // The variable is read on each call and goes before the key file, so changing it here changes
    // the key at once.
    qputenv("TORQA_MAIL_KEY", kKeyA);
    const QString stored = Encrypt("segredo");
    EXPECT_EQ(Decrypt(stored), "segredo");

    qputenv("TORQA_MAIL_KEY", kKeyB);
    expectRefused(stored);
    qunsetenv("TORQA_MAIL_KEY"); // the key file's key is another one again
    expectRefused(stored);
}

TEST_F(PasswordCipher, MalformedKeySettingIsAnError) {
    // Too short, one digit short, one digit too many, and the right length with letters that are
    // not hex. Each must raise an error, not fall back to the key file.
    for (const QByteArray& bad : {QByteArray("abc"), kKeyA.left(63), kKeyA + "0", kKeyA.left(62) + "zz"}) {
        qputenv("TORQA_MAIL_KEY", bad);
        EXPECT_THROW(Encrypt("segredo"), EMailError) << bad.constData();
    }
}

TEST_F(PasswordCipher, KeyFileIsCreatedOwnerOnlyAndKept) {
    const QString path = mailKeyFilePath();
    // Guards the user's real key file: the mode is changed further down, so the path must lie in
    // the temporary folder. Asking for the path must not create the file either.
    ASSERT_TRUE(path.startsWith(m_config.path())) << path.toStdString();
    ASSERT_FALSE(QFileInfo::exists(path));

    const QString stored = Encrypt("segredo");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray key = file.readAll().trimmed();
    file.close();
    EXPECT_EQ(key.size(), 64);

    // Later calls use the same key, and do not rewrite it.
    EXPECT_EQ(Decrypt(stored), "segredo");
    EXPECT_EQ(Decrypt(Encrypt("outra")), "outra");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().trimmed(), key);
    file.close();

    // A key others can read is refused rather than trusted.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    // The same text decrypted a moment ago and only the mode has changed since, so the mode must
    // be the cause. The message has to name the mode that is required.
    try {
        Decrypt(stored);
        ADD_FAILURE() << "a world-readable key was used";
    } catch (const EMailError& e) {
        EXPECT_TRUE(e.Message().contains("0600")) << e.what();
    }
}
