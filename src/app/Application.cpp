#include "Application.h"

#include "Forms.h"
#include "MainWindow.h"
#include "StartArguments.h"
#include "dialogs/About.h"
#include "dialogs/ConnectionsForm.h"
#include "dialogs/PropForm.h"
#include "dialogs/RenameForm.h"
#include "dialogs/WizardForm.h"
#include "files/DocumentCommands.h"
#include "platform/qt/QtPlatformServices.h"
#include "platform/qt/QtPrompts.h"
#include "platform/qt/QtViewHooks.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <iostream>

// The editor's resources live in a static library; make sure they are registered.
static void initKorvaneResources() {
    Q_INIT_RESOURCE(korvane);
}

namespace korvane {

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;

Application::Application(const Seam& seam) : editor(*document_, session_, seam) {
    initKorvaneResources();
    Form1 = new TForm1(editor);
    Form2 = new TForm2(editor, Form1);
    Form3 = new TForm3(editor, Form1);
    Form4 = new TForm4(editor, Form1);
    Form5 = new TForm5(editor, Form1);
    Form6 = new TForm6(editor, Form1);
}

Application::~Application() {
    delete Form1; // owns the five dialogs
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
}

void installRussianTranslation() {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* name : {"qtbase_ru", "qt_ru"}) {
        auto* t = new QTranslator(qApp);
        if (t->load(QString::fromLatin1(name), dir)) {
            QCoreApplication::installTranslator(t);
            break;
        }
        delete t;
    }
}

int runKorvane(int argc, char** argv) {
    switch (helpOrVersionAsked(argc, argv)) { // answered without a display
    case StartArguments::Action::Help:
        std::cout << startHelpText().toStdString() << std::flush;
        return 0;
    case StartArguments::Action::Version:
        std::cout << startVersionText().toStdString() << std::flush;
        return 0;
    default:
        break;
    }
    QApplication app(argc, argv); // takes Qt's own options out of the arguments
    const StartArguments start = parseStartArguments(app.arguments(), QDir::currentPath());
    if (start.action == StartArguments::Action::Error) {
        std::cerr << "korvane: " << start.error.toStdString() << "\nTry 'korvane --help'.\n";
        return 2;
    }
    QApplication::setOrganizationName(QStringLiteral("Pelmora"));
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    // No display name of its own: on X11 Qt would append it to every caption (the zoom
    // caption must read "1.2", not "1.2 — Korvane"); it defaults to the application name.
    initKorvaneResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/korvane/korvane-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    QLocale::setDefault(QLocale::system());
    installRussianTranslation();

    QtPrompts prompts;
    QtPlatformServices platform;
    QtViewHooks views;
    Application korvane(Seam{prompts, platform, views});
    Form1->show();
    if (!start.file.isEmpty()) {
        // Opened once the window is up, so that its questions and messages appear over it.
        QTimer::singleShot(
            0, Form1, [&korvane, file = start.file] { openDocumentFile(korvane.editor, file); });
    }
    return app.exec();
}

} // namespace korvane
