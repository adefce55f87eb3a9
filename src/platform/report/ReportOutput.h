#pragma once

#include "platform/report/Document.h"
#include "platform/report/Report.h"

#include <QString>
#include <functional>

class QPrinter;

namespace erp::report {

enum class Device { Screen, Printer, PDFFile };

// Shows a generated report on screen. The default opens a modal window with a ReportViewer; the
// module installs its own preview form, tests install a recorder.
using ScreenPresenter = std::function<void(Report& report, const Document& document)>;
void setScreenPresenter(ScreenPresenter presenter);

// The name a PDF is written under: the name itself when it ends in ".pdf" (any case), else the
// name with ".pdf" appended ("rel" -> "rel.pdf", "rel.xlsx" -> "rel.xlsx.pdf").
QString pdfFileName(const QString& fileName);

// Generates `report` and sends it to `device`. PDFFile writes pdfFileName(fileName) without a
// dialog and returns that name; Printer prints on `printer`, or on the default printer when none
// is given. A report without pages prints nothing (no file, no window) and returns an empty name.
// Failures are ReportError.
QString print(Report& report, Device device, const QString& fileName = {}, QPrinter* printer = nullptr);

} // namespace erp::report
