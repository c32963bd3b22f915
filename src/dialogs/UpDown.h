#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace korvane {

// Up-down buttons attached to an edit box: each step reads the number in the box (the last
// position when it holds none), moves it by one within [minimum, maximum] and writes it back.
// The Up and Down keys in the box step as well.
// Not a QSpinBox: that one swallows keystrokes that leave its range ("21"), puts its last value
// back over an empty or out-of-range text when the field loses the focus, and also steps on
// Page Up, Page Down and the wheel; the wizard must get the typed text as it is and refuse a bad
// count itself.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* associate, QWidget* parent);

    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    void setPosition(int position);

    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int delta);

    QLineEdit* associate_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

} // namespace korvane
