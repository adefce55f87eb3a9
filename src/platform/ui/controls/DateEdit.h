#pragma once
// Date edit without a field, typed as the data-aware ones are: after the focus came in (by a click on any
// part of it or by the tab key), the first digit starts at the day, so that "ddmmyyyy" or "dd/mm/yyyy"
// typed at once replaces the whole date. A separator typed right after a filled part is taken as passed.
// A further click while it has the focus selects the part clicked, and digits typed replace that part.
#include <QDateEdit>

namespace erp::ui {

class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clicked();
    void released();

    bool m_fromTheDay = false;      // the next digit starts at the day
    bool m_focusByClick = false;    // the focus came with the click now being pressed
    bool m_partFilled = false;      // the last digit filled a part and moved on to the next
    bool m_selectOnRelease = false; // a click while focused: select the part under the cursor
};

} // namespace erp::ui
