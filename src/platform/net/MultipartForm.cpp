/*
 * Assembles a multipart/form-data request body in memory. One random boundary is drawn when the
 * form is created; contentType() announces it and body() puts it around the parts, so both must
 * come from the same object. body() changes nothing and reads the file anew on each call.
 */
#include "platform/net/MultipartForm.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>

namespace erp::net {

namespace {
// Quotes and line breaks cannot appear inside a quoted parameter of the part header.
QByteArray quotedParam(const QString& text) {
    QByteArray bytes = text.toUtf8();
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}
} // namespace

MultipartForm::MultipartForm() {
    // Ten dashes and up to 16 hex digits. Nothing compares the boundary with the content, so
    // keeping them apart rests on the 64 random bits.
    m_boundary = "----------" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

void MultipartForm::addField(const QString& name, const QString& value) {
    m_fields.append({name, value});
}

void MultipartForm::setFile(const QString& path) {
    m_filePath = path;
}

QByteArray MultipartForm::contentType() const {
    return "multipart/form-data; boundary=" + m_boundary;
}

QByteArray MultipartForm::body() const {
    QByteArray out;
    for (const auto& [name, value] : m_fields) {
        out += "--" + m_boundary + "\r\n";
        out += "Content-Disposition: form-data; name=" + quotedParam(name) + "\r\n\r\n";
        out += value.toUtf8() + "\r\n";
    }
    if (!m_filePath.isEmpty()) {
        QFile file(m_filePath);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray content = file.readAll();
            // The type is chosen from the file name's extension alone, not from the content.
            const QString mime =
                QMimeDatabase().mimeTypeForFile(m_filePath, QMimeDatabase::MatchExtension).name();
            out += "--" + m_boundary + "\r\n";
            out += "Content-Disposition: form-data; name=\"file\"; filename=" +
                   quotedParam(QFileInfo(m_filePath).fileName()) + "\r\n";
            out += "Content-Type: " + mime.toLatin1() + "\r\n\r\n";
            out += content + "\r\n";
        }
    }
    // The trailing "--" marks the end of the form, and is written even when there are no parts.
    out += "--" + m_boundary + "--\r\n";
    return out;
}

} // namespace erp::net
