#pragma once

#include "platform/report/Document.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace erp::report::test {

// Poppler's command-line tools on a written PDF.
int pdfPageCount(const QString& pdf);
QString pdfText(const QString& pdf, int page = 0); // 0 = every page

// Every text of a document, page by page, joined by "|" for compact assertions.
QString pageTexts(const Document& doc, int page);
QStringList allTexts(const Document& doc);

// Reads one member of a zip archive (stored or deflated); empty when missing.
QByteArray zipMember(const QString& archive, const QString& member);

// A small valid PNG of the given size.
QByteArray pngBytes(int width, int height);

} // namespace erp::report::test
