#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace erp::net {

// A multipart/form-data body: text fields in the order added, then the file part "file".
class MultipartForm {
public:
    MultipartForm();

    void addField(const QString& name, const QString& value);
    // The file is read when the body is built; a file that cannot be read is left out without a word.
    void setFile(const QString& path);

    QByteArray boundary() const { return m_boundary; }
    QByteArray contentType() const;
    QByteArray body() const;

private:
    QByteArray m_boundary;
    QList<QPair<QString, QString>> m_fields;
    QString m_filePath;
};

} // namespace erp::net
