#pragma once
// One-line edit for numbers with a fixed count of decimals: filters the keys typed, keeps the decimals
// within their count, toggles the sign with '-', shows thousands separators while unfocused and checks
// an optional range when the focus leaves.
#include <QLineEdit>
#include <functional>

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Qt::AlignLeft, Qt::AlignRight (the default) or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);

    int Decimals() const { return m_decimals; } // 0..255, 2 by default
    void SetDecimals(int decimals);

    bool ShowSeparator() const { return m_showSeparator; }
    void SetShowSeparator(bool show);

    // Reading parses the text (digits and the first decimal separator; a leading '-' negates); writing
    // puts the number in fixed notation with Decimals() decimals.
    double Value() const;
    void SetValue(double value);

    // Both 0 means no range.
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double value) { m_maxValue = value; }
    double MinValue() const { return m_minValue; }
    void SetMinValue(double value) { m_minValue = value; }

    // Called when the focus leaves with the value out of range; the focus stays. Without it, a beep.
    std::function<void(TNumEdit&)> OnOutOfRange;

    // What the control paints while it does not have the focus.
    QString DisplayedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    virtual void Beep();

private:
    QString FixedText(double value) const;
    bool InRange() const;

    Qt::Alignment m_alignment = Qt::AlignRight;
    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_maxValue = 0;
    double m_minValue = 0;
    bool m_selectAfterClick = false;  // the click that gave the focus selects all once it is handled
    bool m_windowDeactivated = false; // focus left with the window: coming back is no new entry
};
