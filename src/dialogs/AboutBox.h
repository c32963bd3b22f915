#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace korvane {

class Editor;

// The web addresses of the maker's site; values of the build.
QString homePageUrl();
QString licenceUrl();

// The about box: icon_, name and version, the maker's line, the dedication_ and the link to the
// licence agreement. Always on top; closed with its close box.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(Editor& state, QWidget* parent);

    // Shows the box modally, centred on the main window's frame as it is on screen now.
    void showModalCentred();

public slots:
    void openLicence();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void colourLicenceLink();
    void drawIcon();

    Editor& state_;
    QLabel* icon_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* makerLabel_ = nullptr;
    QPlainTextEdit* dedication_ = nullptr;
    QLabel* licenceLink_ = nullptr;
};

} // namespace korvane
