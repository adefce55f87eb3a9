#pragma once

#include <QByteArray>
#include <QFlags>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QImage;
class QPainter;
class QPrinter;
class QSizeF;

namespace erp::report {

// Fixed-pitch text pages for dot-matrix layouts: texts are written at (line, column), both
// 1-based, on pages of TamanhoQteLinhas lines of TamanhoQteColunas columns.
//
// Text file (gerarTXT, and raw output): Windows-1252 bytes (characters outside it become '?'),
// lines ending in "\r\n", each page's lines up to its last written line with trailing blanks
// dropped, pages separated by a form feed "\f" placed before each page after the first. A text
// running past the last column is cut there. Font sets change the look on paper only; in the text
// every character takes one column. Condensed text (comp17) may run past the last column as long
// as the paper shows it: it is kept whole up to the paper's edge, and where a later text on the same
// line starts inside such a text (beside it on paper), that column and every column right of it on
// the page move right in the file, one blank after the condensed text, so nothing is lost or mixed.
//
// Errors are thrown as ReportError with the user message ("Nome de Arquivo Inválido !",
// "Erro na Abertura do arquivo..."). Fechar may be called in any state, also after a failure.
class MatrixPrinter {
public:
    enum FontFlag { normal = 0x0, negrito = 0x1, expandido = 0x2, comp17 = 0x4 };
    Q_DECLARE_FLAGS(FontSet, FontFlag)
    enum class Lpp { Seis = 6, Oito = 8 };
    enum class Pitch { S10cpp = 10, S12cpp = 12 };

    MatrixPrinter();
    ~MatrixPrinter();

    // Page set-up; takes effect at Abrir.
    void setTamanhoQteLinhas(int lines) { m_lines = qMax(1, lines); }
    int tamanhoQteLinhas() const { return m_lines; }
    void setTamanhoQteColunas(int columns) { m_columns = qMax(1, columns); }
    int tamanhoQteColunas() const { return m_columns; }
    void setTamanhoQteLPP(Lpp lpp) { m_lpp = lpp; }
    Lpp tamanhoQteLPP() const { return m_lpp; }
    void setFonteTamanhoPadrao(Pitch pitch) { m_pitch = pitch; }
    Pitch fonteTamanhoPadrao() const { return m_pitch; }

    // Where Fechar sends the pages: a printer (drawn in a fixed-pitch font, shrunk to fit the
    // paper) or a file or device written with the text bytes (raw output). With neither, Fechar
    // sends nothing: gerarTXT alone writes the file.
    void setPrinter(QPrinter* printer) { m_printer = printer; }
    void setRawOutput(const QString& fileOrDevice) { m_rawOutput = fileOrDevice; }

    // Starts a new report on its first page; what was composed before is discarded.
    void Abrir();
    // Writes over what is there. Writing before Abrir opens the report. Lines past the page
    // length lengthen that page rather than being lost; positions before line or column 1 are
    // dropped.
    void Imp(int line, int column, const QString& text);
    void ImpF(int line, int column, const QString& text, FontSet fonts);
    void Novapagina();
    // Writes the pages as a text file (overwriting); an empty name writes "RDprint.TXT". A report
    // written to a file is not printed by Fechar.
    void gerarTXT(const QString& fileName);
    // The printer set-up dialog: the printer chosen is where Fechar sends this report's pages. A
    // cancelled dialog prints nothing; Fechar still closes the report. A report that never reached
    // Setup (a layout failed first) goes only to a printer set with setPrinter.
    void Setup();
    bool cancelado() const { return m_cancelled; }
    // Ends the report and sends the pages to the printer or raw output, if one is set; sends
    // nothing when not open, when nothing was written, after gerarTXT or a cancelled Setup.
    void Fechar();

    // What Setup shows: fills `printer` and answers false when the user cancels. The default is the
    // toolkit's print dialog; an empty function restores it (tests and hosts replace it).
    using SetupDialog = std::function<bool(QPrinter& printer)>;
    static void setSetupDialog(SetupDialog dialog);

    bool isOpen() const { return m_open; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // Page `page` (0-based) as the text file holds it, each line padded to at least
    // TamanhoQteColunas characters (longer where condensed text runs on).
    QStringList pageLines(int page) const;
    // Page `page` drawn as the printer gets it, on A4 paper at `dpi` dots per inch.
    QImage renderPage(int page, int dpi) const;
    // The text file's bytes, as described above.
    QByteArray textBytes() const;

    static QByteArray toWindows1252(const QString& text);

private:
    struct Run {
        int line;
        int column;
        QString text;
        FontSet fonts;
    };
    struct PageData {
        std::vector<Run> runs; // in writing order, for painting
        int lastLine = 0;
    };

    PageData& current();
    void paint(QPrinter& printer) const;
    void drawPage(QPainter& painter, size_t page, double k, const QSizeF& paperMm) const;
    // How many characters of a text written at `column` the paper shows.
    int paperLimit(int column, FontSet fonts) const;
    std::vector<QString> textLines(const PageData& page) const;

    int m_lines = 66;
    int m_columns = 90;
    Lpp m_lpp = Lpp::Seis;
    Pitch m_pitch = Pitch::S10cpp;
    QPrinter* m_printer = nullptr;
    QString m_rawOutput;
    std::unique_ptr<QPrinter> m_setupPrinter;
    QPrinter* m_chosen = nullptr; // chosen in Setup for the report now open
    bool m_open = false;
    bool m_cancelled = false;
    bool m_toFile = false;
    int m_pageLines = 66;
    int m_pageColumns = 90;
    std::vector<PageData> m_pages;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MatrixPrinter::FontSet)

} // namespace erp::report
