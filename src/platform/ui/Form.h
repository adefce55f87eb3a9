#pragma once
// Base of the module's screens: the create/show/close protocol and modal results of the
// original forms, over a QDialog. Global instances refer to forms through QPointer, which
// clears itself when the form is freed.
#include <QDialog>

namespace erp::ui {

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Modal results (the platform's numbers).
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // Runs FormCreate once, after the constructors have built the controls. CreateForm calls it;
    // Show and ShowModal make sure it has run.
    void AfterConstruction();

    // Modeless.
    void Show();
    // Runs until ModalResult becomes non-zero (and the close is allowed); returns it.
    // Closing the window gives mrCancel. A form closed with caFree is freed afterwards.
    int ShowModal();
    // Asks FormCloseQuery, then FormClose decides: hide (default), free, minimise or stay.
    void Close();

    int ModalResult() const { return m_modalResult; }
    // On a modal form a non-zero value closes it once the current handler has returned.
    void SetModalResult(int result);

    // With key preview the form's FormKeyDown sees the keys of its controls before they do;
    // without it, only keys sent to the form itself.
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on) { m_keyPreview = on; }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

protected:
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormClose(TCloseAction& /*action*/) {}
    virtual void FormCloseQuery(bool& /*canClose*/) {}
    // `key` is a Qt::Key; setting it to 0 consumes the key.
    virtual void FormKeyDown(int& /*key*/, Qt::KeyboardModifiers /*shift*/) {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape does not close a form; screens decide in FormKeyDown.
    void reject() override {}

private:
    void closeModal();

    int m_modalResult = mrNone;
    bool m_created = false;
    bool m_keyPreview = false;
    bool m_inModal = false;
    bool m_closeModalQueued = false;
    bool m_freeAfterModal = false;
    bool m_finishing = false;
};

} // namespace erp::ui
