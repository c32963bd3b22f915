#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace korvane {

class Editor;

// The web addresses of the maker's site; values of the build.
QString homePageUrl();
QString licenceUrl();

// The about box: icon, name and version, the maker's line, the dedication and the link to the
// licence agreement. Always on top; closed with its close box.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    TForm6(Editor& state, QWidget* parent);

    // Shows the box modally, centred on the main window.
    void showModalCentred();

public slots:
    void Label3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Editor& state_;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label3 = nullptr;
};

} // namespace korvane
