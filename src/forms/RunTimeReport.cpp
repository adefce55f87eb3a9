/*
 * Turns grid columns into a printed list and shows the pages in a window. printedColumns() reads a
 * grid in its visual order, with widths in pixels; AddColumn() converts such a column to
 * millimetres and hands it to m_list, which reads through m_pipeline. AddHorizontalLine() records
 * its boxes in m_lines, and generate() stretches them to the final page width before m_list builds
 * the document. ShowPreview() does not generate: it displays the pages it is given and returns
 * when its window closes.
 */
#include "forms/RunTimeReport.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "frame/U_Funcoes.h"
#include "platform/db/Field.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

namespace erp::forms {

using report::ReportViewer;

// m_list keeps to the order of declaration: m_pipeline comes before it in the class, so it exists
// when its address is passed and is destroyed after m_list.
RunTimeReport::RunTimeReport() : m_list(&m_pipeline) {}

RunTimeReport::~RunTimeReport() = default;

std::vector<PrintedColumn> printedColumns(const ui::DbGrid& grid) {
    std::vector<PrintedColumn> columns;
    const ui::DataSetModel* model = grid.dataModel();
    const QHeaderView* header = grid.horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
        // `v` is the position on the screen and `c` the model's column; they differ once the user
        // has moved a column. The model and the grid's width and visibility calls all take `c`.
        const int c = header->logicalIndex(v);
        if (c < 0 || c >= model->columnCount()) continue;
        const ui::GridColumn& gc = model->column(c);
        const db::Field* field = model->fieldAt(c);
        PrintedColumn pc;
        pc.caption = model->headerData(c, Qt::Horizontal).toString();
        pc.field = gc.fieldName;
        pc.visible = !grid.isColumnHidden(c);
        // Qt reports a width of 0 for a hidden column, hence the configured width, or the header's
        // default when none is set.
        pc.width = pc.visible ? grid.columnWidth(c) : gc.width > 0 ? gc.width : header->defaultSectionSize();
        pc.type = field ? field->DataType() : db::FieldType::Unknown;
        const QVariant title = model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        // The mask drops the vertical part, which AddColumn() supplies itself for the title.
        pc.titleAlignment = (title.isValid() ? Qt::Alignment(title.toInt()) : header->defaultAlignment()) &
                            Qt::AlignHorizontal_Mask;
        // As the grid aligns its cells: the column's own, else the field's, else numbers right.
        Qt::Alignment a = gc.alignment & Qt::AlignHorizontal_Mask;
        if (!a) {
            // Without a field `fa` is 0 and the numeric test fails too, so the column ends up on
            // the left.
            const int fa = field ? field->Alignment : 0;
            a = fa == 1                                         ? Qt::AlignLeft
                : fa == 2                                       ? Qt::AlignRight
                : fa == 3                                       ? Qt::AlignHCenter
                : field && db::isNumericType(field->DataType()) ? Qt::AlignRight
                                                                : Qt::AlignLeft;
        }
        pc.alignment = a;
        columns.push_back(pc);
    }
    return columns;
}

bool RunTimeReport::AddColumn(const PrintedColumn& column, Qt::Alignment titleAlignment,
                              Qt::Alignment alignment) {
    // Grid widths are screen pixels of the report designer's 96 dpi.
    constexpr double kMmPerPixel = 25.4 / 96.0;
    // A column 120 pixels wide becomes 120 * 25.4 / 96 = 31.75 mm.
    report::ListColumn lc(column.caption, column.field, column.width * kMmPerPixel,
                          report::ListColumn::Unit::Millimetres, alignment);
    if (!m_list.addColumn(lc)) return false;
    // The title is looked up only after addColumn() has succeeded: the last element of the column
    // header is then the one just added. After a refusal, back() would be another column's title,
    // or the header could be empty.
    auto* title = dynamic_cast<report::Label*>(Bands().columnHeader().elements().back().get());
    if (title) title->setAlignment((titleAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    return true;
}

// The width of 1 is provisional; generate() replaces it and keeps only `y`. m_lines holds plain
// pointers, so the box must still exist at every later generate().
report::Box* RunTimeReport::AddHorizontalLine(report::Band& band, double y) {
    // A flat box rather than a line: its geometry can still change once the page turns.
    report::Box& line = band.addBox(QRectF(0, y, 1, 0));
    line.setPenWidth(0.3);
    m_lines.push_back(&line);
    return &line;
}

void RunTimeReport::LoadCompanyLogo(report::ImageBox& image, bool& loaded) {
    if (!image.isVisible() || loaded) return;
    // Set before the attempt, so a logo that fails to load is not fetched again on the next call.
    // A hidden image returns earlier and leaves the flag false, so the logo can still load once it
    // is shown.
    loaded = true;
    try {
        image.setImage(RetornaLogotipoEmpresa());
    } catch (...) {
        // The report prints without logo.
    }
}

report::Document RunTimeReport::generate() {
    // Read here rather than when the lines are added, because a column added later may turn the
    // page and change the width. The lines must have their size before m_list.generate() lays out
    // the bands.
    const double width = Bands().pageSetup().printableRect().width();
    for (report::Box* line : m_lines)
        line->setGeometry(QRectF(0, line->geometry().y(), width, 0));
    Bands().setDocumentTitle(m_list.title());
    report::Document pages = m_list.generate();
    pages.setTitle(m_list.title());
    return pages;
}

void RunTimeReport::Preview() {
    report::print(*this, report::Device::Screen);
}

namespace {

// Appends to the bar's layout, so the bar must already have one, and the order of the calls is the
// order of the buttons.
QToolButton* toolButton(QWidget* bar, const char* name, const QString& text, const QString& hint,
                        QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setIcon(bar->style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    bar->layout()->addWidget(b);
    return b;
}

} // namespace

void RunTimeReport::ShowPreview(const report::Document& pages) {
    // The window lives on the stack and owns the widgets created below, which are destroyed with
    // it when the function returns.
    QDialog window;
    window.setObjectName(QStringLiteral("ListPreview"));
    window.setWindowTitle(pages.title().isEmpty() ? QStringLiteral("Visualização") : pages.title());
    // The flags replace those of a plain dialog, to give the window its minimize and maximize
    // buttons.
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto* root = new QVBoxLayout(&window);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* bar = new QWidget(&window);
    // Set before the first toolButton() call, which uses bar->layout() without a check.
    bar->setLayout(new QHBoxLayout);
    bar->layout()->setContentsMargins(4, 2, 4, 2);
    root->addWidget(bar);
    auto* viewer = new ReportViewer(&window);
    viewer->setObjectName(QStringLiteral("Viewer"));
    viewer->setReport(this);
    viewer->setZoomMode(ReportViewer::ZoomMode::WholePage);
    // The stretch of 1 gives the viewer all the height the bar leaves.
    root->addWidget(viewer, 1);

    QToolButton* whole = toolButton(bar, "B_PaginaInteira", QStringLiteral("Página inteira"), {},
                                    QStyle::SP_TitleBarNormalButton);
    QToolButton* width =
        toolButton(bar, "B_Largura", QStringLiteral("Largura"), {}, QStyle::SP_TitleBarMaxButton);
    QToolButton* first =
        toolButton(bar, "B_Primeira", {}, QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
    QToolButton* prior =
        toolButton(bar, "B_Anterior", {}, QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
    auto* position = new QLabel(bar);
    bar->layout()->addWidget(position);
    QToolButton* next =
        toolButton(bar, "B_Proxima", {}, QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
    QToolButton* last =
        toolButton(bar, "B_Ultima", {}, QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);
    QToolButton* print =
        toolButton(bar, "B_Imprimir", QStringLiteral("Imprimir"), {}, QStyle::SP_FileDialogDetailedView);
    QToolButton* save =
        toolButton(bar, "B_Salvar", QStringLiteral("Salvar"), {}, QStyle::SP_DialogSaveButton);
    QToolButton* close =
        toolButton(bar, "B_Fechar", QStringLiteral("Fechar"), {}, QStyle::SP_DialogCloseButton);
    // QLayout itself has no addStretch(), hence the cast to the type created above. The stretch
    // keeps the buttons together on the left.
    static_cast<QHBoxLayout*>(bar->layout())->addStretch(1);

    using ui::connectHandler;
    connectHandler(whole, &QToolButton::clicked, viewer,
                   [viewer] { viewer->setZoomMode(ReportViewer::ZoomMode::WholePage); });
    connectHandler(width, &QToolButton::clicked, viewer,
                   [viewer] { viewer->setZoomMode(ReportViewer::ZoomMode::PageWidth); });
    connectHandler(first, &QToolButton::clicked, viewer, [viewer] { viewer->firstPage(); });
    connectHandler(prior, &QToolButton::clicked, viewer, [viewer] { viewer->priorPage(); });
    connectHandler(next, &QToolButton::clicked, viewer, [viewer] { viewer->nextPage(); });
    connectHandler(last, &QToolButton::clicked, viewer, [viewer] { viewer->lastPage(); });
    connectHandler(print, &QToolButton::clicked, viewer, [viewer] { viewer->print(); });
    connectHandler(save, &QToolButton::clicked, viewer, [viewer] {
        // PDF is the format this preview saves in.
        QString path = viewer->document().title();
        // `path` goes in holding the document's title as the suggestion and is read back as the
        // chosen file; when the dialog returns false nothing is written.
        if (!ui::dialogs().SaveFile(QStringLiteral("Salvar como"), QStringLiteral("Arquivo PDF (*.pdf)"),
                                    path))
            return;
        report::PageRenderer::toPdf(viewer->document(), report::pdfFileName(path));
    });
    QObject::connect(close, &QToolButton::clicked, &window, &QDialog::accept);
    QObject::connect(viewer, &ReportViewer::statusChanged, position, &QLabel::setText);

    // Without a window manager to maximize it, the window still takes the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) window.resize(screen->availableSize());
    window.setWindowState(Qt::WindowMaximized);
    // The pages go in once the window is up, so that the whole page is fitted to its final size.
    QMetaObject::invokeMethod(
        viewer, [viewer, &pages] { viewer->setDocument(pages); }, Qt::QueuedConnection);
    // Blocks until the window closes. Its event loop delivers the queued setDocument() call, which
    // holds `pages` by reference, so the caller's document must not go away while this runs.
    window.exec();
}

} // namespace erp::forms
