#pragma once
// The module's report viewer: page navigation, a page-number field, zoom, print and close, mostly by
// keyboard. Screens create it on demand as F_Preview, call Execute and release it.
#include <QPointer>
#include <optional>

#include "platform/report/Document.h"
#include "platform/ui/Form.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QToolButton;
class TNumEdit;

namespace erp::report {
class Report;
class ReportViewer;
} // namespace erp::report

class TF_Preview : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    erp::report::ReportViewer* ppViewer1;
    QFrame* Panel_Status;
    QLabel* L_Status;
    QWidget* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QGroupBox* Panel_Paginacao;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    TNumEdit* NumEdit1;
    QGroupBox* Panel_Zoom;
    QComboBox* AdrockComboBox1;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;

    // Shows `report` modally; it is generated when the page-number field first takes the focus.
    void Execute(erp::report::Report& report);
    // The same with pages the caller has generated already: they are shown at the first generation
    // of this showing instead of running the report again.
    void Execute(erp::report::Report& report, erp::report::Document pages);

    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_ImprimeClick();
    void B_SairClick();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();
    void AdrockComboBox1Change();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();

    // Whether the report has been generated during this showing.
    bool IsExecuted() const { return Executed; }

protected:
    void FormShow() override;

private:
    class NumEditEvents;
    bool NumEdit1Event(QEvent* event);

    // Ends with this class's destructor: the page-number field still gets events (its focus going)
    // while the widget base deletes the children.
    NumEditEvents* m_numEditEvents = nullptr;
    bool Executed = false;
    std::optional<erp::report::Document> m_pages;
};

constinit inline QPointer<TF_Preview> F_Preview;

namespace erp::forms {

// Shows `report` in F_Preview; when there is none, one is created for the call and released
// afterwards, also on failure. `pages`, when given, are the report's pages already generated.
void ShowInPreview(report::Report& report, const report::Document* pages = nullptr);

// Shows `report` on the screen in a viewer of its own over `owner` (F_Preview while it shows), released
// afterwards, also on failure.
void ShowInOwnPreview(QWidget* owner, report::Report& report);

// Makes the platform's screen device show reports in F_Preview, and list printouts in their own
// preview. Done when the module loads; undone when it unloads.
void InstallPreviewPresenter();

} // namespace erp::forms
