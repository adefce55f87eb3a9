/*
 * Shows one report modally in a viewer with a toolbar, a popup menu and a page-number field.
 * Generation hangs on focus: FormShow clears Executed, and the next focus-in of NumEdit1 either
 * hands the viewer the pages stored by Execute or has it generate the report. Buttons, menu and
 * keys drive the viewer, whose signals bring page number and status text back to the form. The
 * functions at the end decide which form instance is used and who deletes it, and a static object
 * registers them as the platform's screen presenter when the module loads.
 */
#include "forms/U_Preview.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/FormParts.h"
#include "forms/NumEdit.h"
#include "forms/RunTimeReport.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Handlers.h"

using erp::report::ReportViewer;
using erp::ui::connectHandler;

namespace {

// The zoom list, in its order: the two fitting modes, the paper's real size, then percentages.
const int kZoomPercents[] = {0, 0, 100, 10, 25, 50, 75, 100, 150};
// Page Up and Page Down scroll by this many vertical increments: with an increment of 20 a press
// moves the page by 200.
constexpr int kPageScrollSteps = 10;

// The button refuses the focus on purpose. A click therefore leaves it in NumEdit1, and no
// focus-out sends the viewer to the typed page before the button's own action runs.
QToolButton* speedButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon,
                         const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(26, 24);
    return button;
}

} // namespace

// The page-number field's events. A filter object of its own: the form itself already filters the
// whole application's keys for its key preview.
class TF_Preview::NumEditEvents : public QObject {
public:
    explicit NumEditEvents(TF_Preview* form) : QObject(form), m_form(form) {}

protected:
    // Runs before the field handles the event. Returning true withholds the event from the field,
    // so that happens only when NumEdit1Event asks for it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == m_form->NumEdit1 && m_form->NumEdit1Event(event);
    }

private:
    TF_Preview* m_form;
};

// Builds the widgets, then the connections, then the event filter. No report is touched here:
// Execute supplies it later, and generation waits for the first focus-in after FormShow.
TF_Preview::TF_Preview(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_Preview"));
    SetCaption(QStringLiteral("Visualização"));
    // Qt::Window keeps the form a top-level window even when it is given a parent, as
    // ShowInOwnPreview does.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // Without a window manager to maximize it, the form still takes the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableSize());
    setWindowState(Qt::WindowMaximized);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(4);
    B_Sair = new QToolButton(ToolBar1);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setText(QStringLiteral("&Sair"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    B_Imprime = new QToolButton(ToolBar1);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setText(QStringLiteral("&Imprime"));
    B_Imprime->setToolTip(QStringLiteral("Imprimir o relatório"));
    // Like the navigation buttons, these two take no focus, so printing or closing by mouse does
    // not first trigger the page jump of NumEdit1Exit.
    for (QToolButton* b : {B_Sair, B_Imprime}) {
        b->setFixedSize(erp::forms::kBarButtonSize);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        erp::forms::setBoldNavy(b);
        bar->addWidget(b);
    }

    Panel_Paginacao = new QGroupBox(QStringLiteral("Paginação"), ToolBar1);
    Panel_Paginacao->setObjectName(QStringLiteral("Panel_Paginacao"));
    auto* pages = new QHBoxLayout(Panel_Paginacao);
    pages->setContentsMargins(4, 0, 4, 2);
    pages->setSpacing(2);
    SpeedButton3 = speedButton(Panel_Paginacao, QStringLiteral("SpeedButton3"), QStyle::SP_MediaSkipBackward,
                               QStringLiteral("Primeira página"));
    SpeedButton4 = speedButton(Panel_Paginacao, QStringLiteral("SpeedButton4"), QStyle::SP_MediaSeekBackward,
                               QStringLiteral("Página anterior"));
    NumEdit1 = new TNumEdit(Panel_Paginacao);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->SetDecimals(0);
    NumEdit1->SetAlignment(Qt::AlignHCenter);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetValue(1);
    NumEdit1->setFixedWidth(56);
    SpeedButton5 = speedButton(Panel_Paginacao, QStringLiteral("SpeedButton5"), QStyle::SP_MediaSeekForward,
                               QStringLiteral("Próxima página"));
    SpeedButton6 = speedButton(Panel_Paginacao, QStringLiteral("SpeedButton6"), QStyle::SP_MediaSkipForward,
                               QStringLiteral("Última página"));
    pages->addWidget(SpeedButton3);
    pages->addWidget(SpeedButton4);
    pages->addWidget(NumEdit1);
    pages->addWidget(SpeedButton5);
    pages->addWidget(SpeedButton6);
    bar->addWidget(Panel_Paginacao);

    Panel_Zoom = new QGroupBox(QStringLiteral("Zoom"), ToolBar1);
    Panel_Zoom->setObjectName(QStringLiteral("Panel_Zoom"));
    auto* zoom = new QHBoxLayout(Panel_Zoom);
    zoom->setContentsMargins(4, 0, 4, 2);
    AdrockComboBox1 = new QComboBox(Panel_Zoom);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    // The order is shared with kZoomPercents and with the index tests in AdrockComboBox1Change. A
    // new entry needs its percentage at the same index there; "10%" is item 3 and kZoomPercents[3]
    // is 10.
    AdrockComboBox1->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                               QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    zoom->addWidget(AdrockComboBox1);
    bar->addWidget(Panel_Zoom);
    bar->addStretch(1);
    root->addWidget(ToolBar1);

    ppViewer1 = new ReportViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // Matches item 0 of the zoom list, which FormShow selects without calling the viewer.
    ppViewer1->setZoomMode(ReportViewer::ZoomMode::PageWidth);
    root->addWidget(ppViewer1, 1);

    Panel_Status = new QFrame(this);
    Panel_Status->setObjectName(QStringLiteral("Panel_Status"));
    Panel_Status->setFrameShape(QFrame::StyledPanel);
    auto* status = new QHBoxLayout(Panel_Status);
    status->setContentsMargins(6, 2, 6, 2);
    L_Status = new QLabel(QStringLiteral("..."), Panel_Status);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    status->addWidget(L_Status);
    root->addWidget(Panel_Status);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = erp::forms::addMenuItem(PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("Imprime"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Irparapgina1 = erp::forms::addMenuItem(PopupMenu1, QStringLiteral("Irparapgina1"),
                                           QStringLiteral("Ir para página ..."));
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = erp::forms::addMenuItem(PopupMenu1, QStringLiteral("Zoom1"), QStringLiteral("Zoom"));
    // NumEdit1Event withholds this combination's ShortcutOverride from the page-number field,
    // which would otherwise claim it for its own undo while focused.
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    Sair1 = erp::forms::addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    erp::forms::attachPopup(this, this, PopupMenu1);

    connectHandler(SpeedButton3, &QToolButton::clicked, this, &TF_Preview::SpeedButton3Click);
    connectHandler(SpeedButton4, &QToolButton::clicked, this, &TF_Preview::SpeedButton4Click);
    connectHandler(SpeedButton5, &QToolButton::clicked, this, &TF_Preview::SpeedButton5Click);
    connectHandler(SpeedButton6, &QToolButton::clicked, this, &TF_Preview::SpeedButton6Click);
    connectHandler(B_Imprime, &QToolButton::clicked, this, &TF_Preview::B_ImprimeClick);
    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_Preview::B_SairClick);
    connectHandler(Imprime1, &QAction::triggered, this, &TF_Preview::Imprime1Click);
    connectHandler(Irparapgina1, &QAction::triggered, this, &TF_Preview::Irparapgina1Click);
    connectHandler(Zoom1, &QAction::triggered, this, &TF_Preview::Zoom1Click);
    connectHandler(Sair1, &QAction::triggered, this, &TF_Preview::Sair1Click);
    // QComboBox emits activated only for a choice made by the user, also when the same item is
    // picked again, so setting the index from code does not come back here.
    connectHandler(AdrockComboBox1, &QComboBox::activated, this, &TF_Preview::AdrockComboBox1Change);
    connectHandler(ppViewer1, &ReportViewer::pageChanged, this, &TF_Preview::ppViewer1PageChange);
    connectHandler(ppViewer1, &ReportViewer::statusChanged, this, &TF_Preview::ppViewer1StatusChange);
    m_numEditEvents = new NumEditEvents(this);
    // The filter has to be in place before the form is shown, because the first FocusIn it sees
    // starts the generation.
    NumEdit1->installEventFilter(m_numEditEvents);

    // The page-number field takes the focus when the form is shown; that generates the report.
    NumEdit1->setFocus();
}

// Qt takes a destroyed filter object off the widget it watches, so no removeEventFilter is needed.
// It must go here, before the base destructor runs: a late focus-out would call NumEdit1Exit on a
// form already partly destroyed.
TF_Preview::~TF_Preview() {
    delete m_numEditEvents;
}

// Drops pages left from an earlier showing that never reached its generation; otherwise
// NumEdit1Enter would show them in place of this report. The viewer receives the report's address,
// so the report must outlive the showing.
void TF_Preview::Execute(erp::report::Report& report) {
    m_pages.reset();
    ppViewer1->setReport(&report);
    ShowModal();
}

// Takes the pages by value and moves them into m_pages, where NumEdit1Enter collects them. Both
// the report and the pages are set before ShowModal, since the focus-in comes during that call.
void TF_Preview::Execute(erp::report::Report& report, erp::report::Document pages) {
    ppViewer1->setReport(&report);
    m_pages = std::move(pages);
    ShowModal();
}

// Executed is cleared before the focus is set, because the FocusIn that may follow calls
// NumEdit1Enter, which reads it. Without the reset a form shown a second time would generate
// nothing.
void TF_Preview::FormShow() {
    Executed = false;
    const QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
    NumEdit1->setFocus();
}

// Runs at every focus-in but does its work once per showing. The flag is set before the work
// starts, so a focus-in arriving meanwhile does not start a second run, and a failed run is not
// repeated until the next FormShow.
void TF_Preview::NumEdit1Enter() {
    if (Executed) return;
    Executed = true;
    if (m_pages) {
        ppViewer1->setDocument(std::move(*m_pages));
        // Moving out of the document leaves the optional engaged, so it is emptied explicitly and
        // the pages serve one showing only.
        m_pages.reset();
    } else {
        ppViewer1->generate();
    }
}

// Called for Enter and for a real loss of focus. The number goes to the viewer rounded but with no
// range check here.
void TF_Preview::NumEdit1Exit() {
    ppViewer1->gotoPage(qRound(NumEdit1->Value()));
}

// Turns the field's keys into viewer movements. Key is a reference so that a handler can set it to
// 0, which NumEdit1Event treats as consumed; the cases here leave it unchanged, so the field
// receives the key as well.
void TF_Preview::NumEdit1KeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    ReportViewer& v = *ppViewer1;
    // The scroll position at which the page's end is in view: a range of 1000 with 300 visible
    // gives 700. It holds for the page shown now and is out of date after a page change.
    const int bottom = v.verticalRange() - v.verticalVisible();
    // Drops the keypad flag, among others, so that Home and End on the numeric keypad still
    // compare equal to NoModifier.
    const Qt::KeyboardModifiers mods = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        // Within the page this scrolls up, for instance from 500 to 300 with an increment of 20.
        // At the top it goes to the previous page and continues from that page's end.
        if (v.verticalPosition() != 0) {
            v.setVerticalPosition(v.verticalPosition() - kPageScrollSteps * v.verticalIncrement());
        } else {
            v.priorPage();
            // Range and visible height are read again instead of using `bottom`, which was
            // computed before the page changed.
            v.setVerticalPosition(v.verticalRange() - v.verticalVisible());
        }
        break;
    case Qt::Key_PageDown:
        // The mirror of Page Up: with a bottom of 700, a press at 300 scrolls on, while a press at
        // 700 moves to the next page and starts at its top.
        if (v.verticalPosition() != bottom) {
            v.setVerticalPosition(v.verticalPosition() + kPageScrollSteps * v.verticalIncrement());
        } else {
            v.nextPage();
            v.setVerticalPosition(0);
        }
        break;
    case Qt::Key_Home:
        // Ctrl changes the page, the plain key scrolls within it. With Shift or Alt the viewer
        // stays put, so Shift+Home remains a text selection in the field.
        if (mods == Qt::ControlModifier)
            v.firstPage();
        else if (mods == Qt::NoModifier)
            v.setVerticalPosition(0);
        break;
    case Qt::Key_End:
        if (mods == Qt::ControlModifier)
            v.lastPage();
        else if (mods == Qt::NoModifier)
            v.setVerticalPosition(bottom);
        break;
    case Qt::Key_Up:
        v.setVerticalPosition(v.verticalPosition() - v.verticalIncrement());
        break;
    case Qt::Key_Down:
        v.setVerticalPosition(v.verticalPosition() + v.verticalIncrement());
        break;
    case Qt::Key_Left:
        v.setHorizontalPosition(v.horizontalPosition() - v.horizontalIncrement());
        break;
    case Qt::Key_Right:
        v.setHorizontalPosition(v.horizontalPosition() + v.horizontalIncrement());
        break;
    default:
        break;
    }
}

// Dispatches the field's events to the handlers. Focus events end in false, so the field still
// does its own focus processing after the handler.
bool TF_Preview::NumEdit1Event(QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        // Coming back from another window or a popup also arrives here; NumEdit1Enter then returns
        // at once because Executed is set.
        erp::ui::runHandler([this] { NumEdit1Enter(); });
        break;
    case QEvent::FocusOut:
        // Switching to another window or opening a popup is not leaving the field. Without this
        // test either would send the viewer to a half-typed page number.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            erp::ui::runHandler([this] { NumEdit1Exit(); });
        break;
    case QEvent::ShortcutOverride: {
        // The menu's Ctrl+Z is the zoom, not the edit's undo.
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+Z still reaches the field.
        if (key->key() == Qt::Key_Z && key->modifiers() == Qt::ControlModifier) return true;
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        int k = key->key();
        erp::ui::runHandler([&] { NumEdit1KeyDown(k, key->modifiers()); });
        if (k == 0) return true;
        break;
    }
    default:
        break;
    }
    return false;
}

// The four navigation handlers move the viewer and leave NumEdit1 alone; the new number arrives
// through ppViewer1PageChange.
void TF_Preview::SpeedButton3Click() {
    ppViewer1->firstPage();
}
void TF_Preview::SpeedButton4Click() {
    ppViewer1->priorPage();
}
void TF_Preview::SpeedButton5Click() {
    ppViewer1->nextPage();
}
void TF_Preview::SpeedButton6Click() {
    ppViewer1->lastPage();
}

void TF_Preview::B_ImprimeClick() {
    ppViewer1->print();
}

void TF_Preview::B_SairClick() {
    Close();
}

void TF_Preview::Imprime1Click() {
    ppViewer1->print();
}

// Only moves the focus. The jump follows when the user presses Enter or leaves the field.
void TF_Preview::Irparapgina1Click() {
    NumEdit1->setFocus();
}

// Taking the focus from the page-number field runs NumEdit1Exit first, so a number typed there is
// applied before the zoom list becomes active.
void TF_Preview::Zoom1Click() {
    AdrockComboBox1->setFocus();
}

void TF_Preview::Sair1Click() {
    Close();
}

// Items 0 and 1 are fitting modes, so their zeros in kZoomPercents are never read. Other items
// look up their percentage: item 5, "50%", gives 50. An index of -1 matches no branch and leaves
// the zoom as it is.
void TF_Preview::AdrockComboBox1Change() {
    const int item = AdrockComboBox1->currentIndex();
    if (item == 0)
        ppViewer1->setZoomMode(ReportViewer::ZoomMode::PageWidth);
    else if (item == 1)
        ppViewer1->setZoomMode(ReportViewer::ZoomMode::WholePage);
    else if (item > 1 && item < int(std::size(kZoomPercents)))
        ppViewer1->setZoomPercent(kZoomPercents[item]);
    // Gives the focus back so that the scrolling keys, handled only in the page-number field, work
    // again after a choice.
    NumEdit1->setFocus();
}

// Updating the field does not navigate, because the form calls gotoPage only on Enter or focus
// loss. The viewer's signal therefore causes no loop.
void TF_Preview::ppViewer1PageChange() {
    NumEdit1->SetValue(ppViewer1->currentPage());
}

void TF_Preview::ppViewer1StatusChange() {
    L_Status->setText(ppViewer1->statusText());
}

namespace erp::forms {

// `created` stays null when F_Preview already exists, so a form supplied by someone else is used
// but not deleted.
void ShowInPreview(report::Report& report, const report::Document* pages) {
    QPointer<TF_Preview> created;
    if (!F_Preview) {
        if (auto* app = ui::TApplication::instance())
            created = app->CreateForm<TF_Preview>(F_Preview);
        else
            F_Preview = created = new TF_Preview;
        created->AfterConstruction();
    }
    // Runs on return and on an exception alike. Deleting through the QPointer does nothing if no
    // form was made here or if it is already gone, and F_Preview, also a QPointer, becomes null
    // with the form, so the next call creates a new one.
    struct Release {
        QPointer<TF_Preview>& form;
        ~Release() { delete form.data(); }
    } release{created};
    // Execute takes its document by value, so the caller's pages are copied and stay intact.
    if (pages)
        F_Preview->Execute(report, *pages);
    else
        F_Preview->Execute(report);
}

void ShowInOwnPreview(QWidget* owner, report::Report& report) {
    QPointer<TF_Preview> preview = new TF_Preview(owner);
    struct Release {
        QPointer<TF_Preview>& form;
        ~Release() { delete form.data(); }
    } release{preview};
    preview->AfterConstruction();
    // Has to come before the print call: the screen presenter ends in ShowInPreview, which finds
    // this form in F_Preview and uses it instead of creating another.
    F_Preview = preview;
    report::print(report, report::Device::Screen);
}

void InstallPreviewPresenter() {
    report::setScreenPresenter([](report::Report& report, const report::Document& pages) {
        // List printouts are recognised by their runtime type and open their own preview; other
        // reports go to F_Preview with the pages already generated.
        if (auto* listing = dynamic_cast<RunTimeReport*>(&report))
            listing->ShowPreview(pages);
        else
            ShowInPreview(report, &pages);
    });
}

} // namespace erp::forms

namespace {

// Removed again when the module unloads, so that the platform never calls into unloaded code.
struct PreviewPresenter {
    // Runs during static initialization. That is early enough because the presenter captures
    // nothing and looks at F_Preview only when a report is shown.
    PreviewPresenter() { erp::forms::InstallPreviewPresenter(); }
    ~PreviewPresenter() { erp::report::setScreenPresenter(nullptr); }
} const presenter;

} // namespace
