/*
 * Turns a password into authenticated ciphertext for storage and back. Encrypt and Decrypt both
 * ask mailKey for the key: the environment setting wins, otherwise a key file is read, and made
 * first if it is absent. The key is not cached, so a changed setting or file counts from the next
 * call on and leaves earlier ciphertext undecryptable. Failures leave through fail as EMailError;
 * helpers return a bool where the caller words the message. Encrypt and Decrypt must agree on the
 * layout of nonce, body and tag and on the associated data.
 */
#include "platform/mail/PasswordCipher.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/mail/MailError.h"

namespace erp::mail {
namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
// Binds the ciphertext to its purpose: a value encrypted for anything else never decrypts here.
constexpr char kAad[] = "erp.mail.password.v1";

using Key = std::array<unsigned char, kKeySize>;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

[[noreturn]] void fail(const QString& message) {
    throw EMailError(message);
}

// Accepts exactly 64 hex digits, with blanks or a line end around them trimmed, and writes key
// only on success. The digits are checked one by one because fromHex skips characters it does not
// know instead of failing.
bool parseHexKey(QByteArray hex, Key& key) {
    hex = hex.trimmed();
    if (hex.size() != 2 * kKeySize) return false;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    const QByteArray raw = QByteArray::fromHex(hex);
    if (raw.size() != kKeySize) return false;
    std::memcpy(key.data(), raw.constData(), kKeySize);
    return true;
}

// write may take fewer bytes than asked, so the loop goes on from done until all are out; an
// interrupted call is repeated, any other error ends it.
bool writeAll(int fd, const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

Key readKeyFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW makes a symbolic link at this path fail to open, and the checks below use the
    // open descriptor, so they judge the same file that is read.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("Mail key file %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st {};
    QByteArray text;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A key others can read protects nothing: refuse it rather than use it.
    const bool privateFile = ok && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
    if (ok && privateFile) {
        char buffer[256];
        ssize_t n;
        // Ends with n 0 at end of file. At most 4096 bytes are kept: if more follow, the loop
        // stops with n above 0 and the file is reported as unreadable, as is a read error with n
        // -1.
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 4096)
            text.append(buffer, n);
        ok = n == 0;
    }
    ::close(fd);
    if (!ok) fail(QStringLiteral("Mail key file %1 cannot be read").arg(path));
    if (!privateFile)
        fail(QStringLiteral("Mail key file %1 must belong to this user with permissions 0600").arg(path));
    Key key{};
    if (!parseHexKey(text, key))
        fail(QStringLiteral("Mail key file %1 does not hold a 64-hex-digit key").arg(path));
    return key;
}

// Created complete under a temporary name and linked into place, so a second process either wins
// the race or reads the finished key, never half a file.
void createKeyFile(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) fail(QStringLiteral("Mail key folder %1 cannot be created").arg(folder));
    Key key{};
    if (RAND_bytes(key.data(), kKeySize) != 1) fail(QStringLiteral("No random source for the mail key"));
    const QByteArray hex = QByteArray(reinterpret_cast<const char*>(key.data()), kKeySize).toHex() + '\n';
    QByteArray temp = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data()); // mode 0600
    if (fd < 0)
        fail(QStringLiteral("Mail key file %1 cannot be created: %2")
                 .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, hex) && ::fsync(fd) == 0;
    ::close(fd);
    // link never replaces an existing file, unlike rename. EEXIST means another process put its
    // key there first, which counts as success because mailKey then reads that key, not the one
    // generated here.
    const bool linked =
        written && (::link(temp.constData(), QFile::encodeName(path).constData()) == 0 || errno == EEXIST);
    ::unlink(temp.constData());
    if (!linked) fail(QStringLiteral("Mail key file %1 cannot be created").arg(path));
}

Key mailKey() {
    const QByteArray setting = qgetenv("TORQA_MAIL_KEY");
    if (!setting.isEmpty()) {
        Key key{};
        if (!parseHexKey(setting, key))
            fail(QStringLiteral("TORQA_MAIL_KEY must hold 64 hexadecimal characters"));
        return key;
    }
    const QString path = mailKeyFilePath();
    // exists follows links, so a dangling link looks absent; the isSymLink test keeps a key from
    // being made there, and readKeyFile then reports the link.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) createKeyFile(path);
    return readKeyFile(path);
}

CipherCtx newContext() {
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) fail(QStringLiteral("Out of memory for the mail cipher"));
    return ctx;
}

} // namespace

QString mailKeyFilePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty()) fail(QStringLiteral("No configuration folder for the mail key"));
    return folder + QStringLiteral("/mail.key");
}

QString Encrypt(const QString& plain) {
    if (plain.isEmpty()) return QString();
    const Key key = mailKey();
    const QByteArray data = plain.toUtf8();
    // GCM output is as long as its input, so the size is known up front: 8 password bytes give 12
    // + 8 + 16 = 36 bytes, stored as 48 base64 characters.
    QByteArray out(kNonceSize + data.size() + kTagSize, Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    auto* body = nonce + kNonceSize;
    if (RAND_bytes(nonce, kNonceSize) != 1) fail(QStringLiteral("No random source for the mail cipher"));

    CipherCtx ctx = newContext();
    int len = 0;
    int total = 0;
    // The first update has no output buffer, which marks its input as associated data; it must
    // come before the password bytes. sizeof minus 1 leaves out the closing zero, and Decrypt must
    // feed the same bytes.
    bool ok =
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kAad),
                          int(sizeof kAad - 1)) == 1 &&
        EVP_EncryptUpdate(ctx.get(), body, &len, reinterpret_cast<const unsigned char*>(data.constData()),
                          int(data.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), body + total, &len) == 1;
    total += len;
    ok = ok && total == data.size() &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + total) == 1;
    if (!ok) fail(QStringLiteral("The mail password could not be encrypted"));
    return QString::fromLatin1(out.toBase64());
}

QString Decrypt(const QString& cipher) {
    const QString text = cipher.trimmed();
    // Returns before mailKey, so reading an empty password neither needs nor creates a key.
    if (text.isEmpty()) return QString();
    const QString notOurs = QStringLiteral("The stored mail password cannot be decrypted: it was altered or "
                                           "encrypted with another key");
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // 28 bytes is the shortest valid value, nonce and tag around an empty body; this also keeps
    // bodySize from going negative.
    if (!decoded || decoded.decoded.size() < kNonceSize + kTagSize) fail(notOurs);
    const QByteArray& raw = decoded.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(raw.constData());
    const auto* body = nonce + kNonceSize;
    const int bodySize = int(raw.size()) - kNonceSize - kTagSize;
    QByteArray tag = raw.right(kTagSize);

    const Key key = mailKey();
    CipherCtx ctx = newContext();
    QByteArray plain(bodySize, Qt::Uninitialized);
    int len = 0;
    int total = 0;
    bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(kAad),
                                int(sizeof kAad - 1)) == 1 &&
              EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, body,
                                bodySize) == 1;
    total = len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1;
    // The tag is checked here; nothing decrypted is handed out unless it matches.
    ok = ok &&
         EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + total, &len) == 1;
    if (!ok) {
        // The update has already written unverified plaintext here; it is overwritten before the
        // exception leaves.
        plain.fill('\0');
        fail(notOurs);
    }
    return QString::fromUtf8(plain);
}

} // namespace erp::mail
