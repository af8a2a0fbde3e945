#pragma once

#include <QLineEdit>

namespace agregar {

// A single-line edit for a number with a fixed count of decimals. While focused it
// keeps the text numeric (filters keys, handles the minus sign and the decimal
// separator, limits the decimals); unfocused it paints the value formatted, with
// thousands separators when ShowSeparator is on; on leaving it checks the range
// [MinValue, MaxValue] (no range when both are 0). The separators are the library's
// (FormatSettings). The alignment is QLineEdit's, right by default.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
    Q_PROPERTY(double Value READ Value WRITE setValue)

public:
    explicit TNumEdit(QWidget *parent = nullptr);
    ~TNumEdit() override;

    int Decimals() const;
    void setDecimals(int decimals);
    double MaxValue() const;
    void setMaxValue(double value);
    double MinValue() const;
    void setMinValue(double value);
    bool ShowSeparator() const;
    void setShowSeparator(bool show);
    // Read from the text (digits and the first decimal separator; negative when the
    // text starts with "-"); written as fixed-point text with Decimals decimals.
    double Value() const;
    void setValue(double value);

    // What the control paints while it does not have the focus.
    QString formattedText() const;

Q_SIGNALS:
    // OnEnter: after the text became fixed-point, before it is selected.
    void entered();
    // OnExit: the value was in range when the focus left.
    void exited();
    // OnOutOfRange: the value was out of range when the focus left; the focus stays.
    // Without a receiver the control beeps instead.
    void outOfRange();
    // OnKeyDown: every key pressed in the control, before the control handles it.
    void keyDown(QKeyEvent *event);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool inRange() const;
    void showFixedText();
    void typeCharacter(QChar character);
    bool fits(const QString &inserted) const;

    int m_decimals = 2;
    double m_maxValue = 0;
    double m_minValue = 0;
    bool m_showSeparator = true;
    // Between entering the field and leaving it in range.
    bool m_entered = false;
    // The field was entered by a mouse press that has not arrived yet.
    bool m_clickEntered = false;
};

} // namespace agregar
