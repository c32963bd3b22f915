/*
 * Builds the about dialog TForm6 from fixed, hand-placed child widgets, and opens the licence page
 * through the editor's platform when its link label gets a mouse release. homePageUrl comes from
 * the KORVANE_HOME_URL build macro, which has a fallback when the build leaves it undefined.
 * licenceUrl appends the licence path to that address. The constructor also records the new dialog
 * in Form6.
 */
#include "About.h"

#include "app/Forms.h"
#include "session/Editor.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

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

TForm6::TForm6(Editor& state, QWidget* parent) : QDialog(parent), state_(state) {
    Form6 = this;
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("О программе..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // The size is fixed because every child below is placed in absolute pixels within 275×147, and
    // nothing lays them out again.
    setFixedSize(275, 147);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 48, 48);
    Image1->setPixmap(QPixmap(QStringLiteral(":/korvane/korvane-48.png")));

    Label1 = new QLabel(QStringLiteral("Korvane 0.2 beta"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(72, 16, 195, 13);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    Label2 = new QLabel(QStringLiteral("© Pelmora, 2024–2026"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(72, 35, 195, 13);

    // The dedication: two lines, centred, borderless, read-only and disabled.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 72, 259, 45);
    Memo1->setPlainText(QStringLiteral("Посвящается Дарине Веломской.\n"
                                       "Спасибо за любовь и поддержку!"));
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    // Disabled as well as read-only, so it takes no focus or selection; the arrow cursor replaces
    // the text cursor its viewport would show.
    Memo1->setEnabled(false);
    Memo1->viewport()->setCursor(Qt::ArrowCursor);
    // Both the editor and its viewport take the button colour as their background, in place of the
    // base colour an edit field uses.
    Memo1->setBackgroundRole(QPalette::Button);
    Memo1->viewport()->setBackgroundRole(QPalette::Button);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption centred(Qt::AlignHCenter);
    Memo1->document()->setDefaultTextOption(centred);

    Label3 = new QLabel(QStringLiteral("Лицензионное соглашение"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(8, 126, 259, 13);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    // The whole label is the link, pointer and click alike; a QLabel link would answer over
    // its text only.
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->installEventFilter(this);
}

void TForm6::showModalCentred() {
    // Without an owner the dialog keeps the place the window system gives it. With one, the
    // dialog's own rect, which excludes its frame, is centred on the owner's frame rectangle.
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        move(frame.center() - rect().center());
    }
    exec();
}

void TForm6::Label3Click() {
    state_.platform.openUrl(licenceUrl());
}

bool TForm6::eventFilter(QObject* watched, QEvent* event) {
    // The release is consumed after opening the link, so the label does nothing further with it.
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
        Label3Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace korvane
