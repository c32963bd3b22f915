/*
 * Builds the about dialog AboutBox from fixed, hand-placed children and keeps two of them in step
 * with the display. The icon is drawn at construction and again on every show, for the current
 * device pixel ratio. The licence link's colour is worked out again whenever the palette changes.
 * showModalCentred centres the box on its owner within the screen's usable area, then runs it
 * modally. A mouse release on the link label opens the licence address, built from the
 * KORVANE_HOME_URL build macro, through the editor's platform.
 */
#include "AboutBox.h"

#include "CentredPlace.h"
#include "ProgramIcon.h"
#include "session/Editor.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWindow>

#ifndef KORVANE_HOME_URL
// Used only when the build defines no home address of its own.
#define KORVANE_HOME_URL "https://pelmora.ru/"
#endif

namespace korvane {

QString homePageUrl() {
    return QStringLiteral(KORVANE_HOME_URL);
}

QString licenceUrl() {
    QString home = homePageUrl();
    // A trailing slash is dropped so the join never doubles it: the address with or without one
    // gives the same result.
    if (home.endsWith(QLatin1Char('/')))
        home.chop(1);
    return home + QStringLiteral("/licenzionnoe_soglashenie/");
}

AboutBox::AboutBox(Editor& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("О программе..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(275, 147);

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("Image1"));
    icon_->setGeometry(8, 8, 48, 48);
    // Drawn now with the pixel ratio at hand; showEvent draws it again for the screen the box
    // actually appears on.
    drawIcon();

    nameLabel_ = new QLabel(QStringLiteral("Korvane 0.2 beta"), this);
    nameLabel_->setObjectName(QStringLiteral("Label1"));
    nameLabel_->setGeometry(72, 16, 195, 13);
    QFont bold = nameLabel_->font();
    bold.setBold(true);
    nameLabel_->setFont(bold);

    makerLabel_ = new QLabel(QStringLiteral("© Pelmora, 2024–2026"), this);
    makerLabel_->setObjectName(QStringLiteral("Label2"));
    makerLabel_->setGeometry(72, 35, 195, 13);

    // The dedication: two lines, centred, borderless, read-only and disabled.
    dedication_ = new QPlainTextEdit(this);
    dedication_->setObjectName(QStringLiteral("Memo1"));
    dedication_->setGeometry(8, 72, 259, 45);
    dedication_->setPlainText(QStringLiteral("Посвящается Дарине Веломской.\n"
                                             "Спасибо за любовь и поддержку!"));
    dedication_->setFrameStyle(QFrame::NoFrame);
    dedication_->setReadOnly(true);
    dedication_->setEnabled(false);
    dedication_->viewport()->setCursor(Qt::ArrowCursor);
    dedication_->setBackgroundRole(QPalette::Button);
    dedication_->viewport()->setBackgroundRole(QPalette::Button);
    dedication_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dedication_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption centred(Qt::AlignHCenter);
    dedication_->document()->setDefaultTextOption(centred);

    licenceLink_ = new QLabel(QStringLiteral("Лицензионное соглашение"), this);
    licenceLink_->setObjectName(QStringLiteral("Label3"));
    licenceLink_->setGeometry(8, 126, 259, 13);
    licenceLink_->setAlignment(Qt::AlignCenter);
    // Underlined through the font rather than a style sheet, because a style-sheet colour would
    // override the palette colour that colourLicenceLink sets.
    QFont underlined = licenceLink_->font();
    underlined.setUnderline(true);
    licenceLink_->setFont(underlined);
    colourLicenceLink();
    // The whole label is the link, pointer and click alike; a QLabel link would answer over
    // its text only.
    licenceLink_->setCursor(Qt::PointingHandCursor);
    licenceLink_->installEventFilter(this);
}

void AboutBox::showModalCentred() {
    if (QWidget* owner = parentWidget()) {
        // The box's own frame is known once it has been on screen; until then it is taken to
        // be the owner's, drawn by the same window manager.
        const QWindow* own = windowHandle();
        // Empty margins when the owner has no native window yet.
        const QMargins ownerFrame =
            owner->windowHandle() ? owner->windowHandle()->frameMargins() : QMargins();
        // Null margins mean the box's frame is not known yet, so the owner's frame stands in for
        // it.
        const QMargins frame =
            own && !own->frameMargins().isNull() ? own->frameMargins() : ownerFrame;
        const QScreen* screen = owner->screen();
        // The outer size is the fixed size grown by the frame. For example, 275×147 with margins
        // of 1, 30, 1 and 1 becomes 277×178. That size goes to centredFramePlace with the owner's
        // frame rectangle and the screen's usable area, which is an empty rect when the owner has
        // no screen.
        move(centredFramePlace(size().grownBy(frame), owner->frameGeometry(),
                               screen ? screen->availableGeometry() : QRect()));
    }
    exec();
}

void AboutBox::drawIcon() {
    // Passes the label's logical width (48) and the current device pixel ratio to programIcon.
    icon_->setPixmap(programIcon(icon_->width(), devicePixelRatioF()));
}

void AboutBox::colourLicenceLink() {
    // The designed blue, unless the background is dark, where it can hardly be read: there
    // the palette's own link colour, chosen for that background.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    QPalette link = licenceLink_->palette();
    link.setColor(QPalette::WindowText, dark ? palette().color(QPalette::Link) : QColor(Qt::blue));
    licenceLink_->setPalette(link);
}

void AboutBox::changeEvent(QEvent* event) {
    // The check covers a palette change that arrives before the constructor has created the link
    // label.
    if (event->type() == QEvent::PaletteChange && licenceLink_)
        colourLicenceLink();
    QDialog::changeEvent(event);
}

void AboutBox::showEvent(QShowEvent* event) {
    drawIcon(); // for the screen it shows on
    QDialog::showEvent(event);
}

void AboutBox::openLicence() {
    state_.platform.openUrl(licenceUrl());
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // The release is consumed after opening the licence, so the label does nothing further with
    // it.
    if (watched == licenceLink_ && event->type() == QEvent::MouseButtonRelease) {
        openLicence();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace korvane
