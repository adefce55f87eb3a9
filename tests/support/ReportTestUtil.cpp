/*
 * Lets report tests look into what was produced. PDFs go through external command-line tools whose
 * standard output is read back, documents in memory are asked for their texts, and zip members are
 * found through the central directory and inflated with zlib. Failures come back as values: -1 for
 * a page count, otherwise empty text or bytes.
 */
#include "support/ReportTestUtil.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <zlib.h>

namespace erp::report::test {

namespace {
// A program that cannot be started yields an empty string, which pdfPageCount turns into -1.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

int pdfPageCount(const QString& pdf) {
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfText(const QString& pdf, int page) {
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // Pages count from 1 here: page 3 becomes "-f 3 -l 3".
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    // The dash as output name sends the text to standard output, where run() reads it.
    args << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

// Unlike pdfText, the page index starts at 0.
QString pageTexts(const Document& doc, int page) {
    return doc.page(page).texts().join(QLatin1Char('|'));
}

QStringList allTexts(const Document& doc) {
    QStringList out;
    for (int i = 0; i < doc.pageCount(); ++i)
        out << doc.page(i).texts();
    return out;
}

QByteArray zipMember(const QString& archive, const QString& member) {
    QFile f(archive);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray zip = f.readAll();
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    // End of central directory: the last record with its signature.
    qsizetype eocd = zip.size() - 22;
    // The record takes 22 bytes plus an optional comment, so the search runs backwards from the
    // last place it fits. A file under 22 bytes starts below zero and gives an empty result.
    while (eocd >= 0 && u32(eocd) != 0x06054b50)
        --eocd;
    if (eocd < 0) return {};
    const int entries = u16(eocd + 10);
    qsizetype at = u32(eocd + 16);
    for (int i = 0; i < entries; ++i) {
        if (u32(at) != 0x02014b50) return {};
        const int method = u16(at + 10);
        const quint32 compressed = u32(at + 20);
        const quint32 size = u32(at + 24);
        const int nameLen = u16(at + 28), extraLen = u16(at + 30), commentLen = u16(at + 32);
        const quint32 local = u32(at + 42);
        const QString name = QString::fromUtf8(zip.constData() + at + 46, nameLen);
        // Moves on before the name is compared, so that `continue` lands on the next entry.
        at += 46 + nameLen + extraLen + commentLen;
        if (name != member) continue;
        // The local header has its own name and extra lengths, which may differ from the central
        // ones. With local 100, a name of 8 and no extra field, the data starts at 138.
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        const QByteArray raw = zip.mid(data, compressed);
        if (method == 0) return raw;
        if (method != 8) return {};
        QByteArray out(static_cast<qsizetype>(size), '\0');
        z_stream zs{};
        // Negative window bits select raw deflate, since zip members carry no zlib header.
        if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return {};
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
        zs.avail_in = static_cast<uInt>(raw.size());
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = static_cast<uInt>(out.size());
        // One call must finish the stream in a buffer of exactly the declared size; a longer or
        // broken stream misses Z_STREAM_END and gives an empty result.
        const int rc = inflate(&zs, Z_FINISH);
        inflateEnd(&zs);
        return rc == Z_STREAM_END ? out : QByteArray();
    }
    return {};
}

QByteArray pngBytes(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(30, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

} // namespace erp::report::test
