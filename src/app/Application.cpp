#include "Application.h"

#include "MainWindow.h"
#include "StartArguments.h"
#include "files/DocumentCommands.h"
#include "files/InterruptedSaves.h"
#include "platform/os/StandardStreams.h"
#include "platform/qt/ImageTransfer.h"
#include "platform/qt/MainWindowUser.h"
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

Application::Application(const EditorSeam& seam)
    : editor(*document_, session_, seam.seam), windowUsers_(seam.windowUsers) {
    initKorvaneResources();
    window_ = std::make_unique<MainWindow>(editor);
    attachWindowUsers(window_.get());
}

Application::~Application() {
    attachWindowUsers(nullptr); // the window goes first
    window_.reset();
}

void Application::start(const QString& file) {
    window_->show();
    // Once the window is up, so that the questions and messages appear over it.
    QTimer::singleShot(0, window_.get(), [this, file] {
        offerInterruptedSaves(editor, file.isEmpty());
        if (!file.isEmpty())
            openDocumentFile(editor, file);
    });
}

void Application::attachWindowUsers(MainWindow* window) {
    for (MainWindowUser* user : windowUsers_)
        user->attach(window);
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
    useByteExactStandardStreams();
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
    const bool transferChosen = preferImageTransferOverConnection();
    QApplication app(argc, argv); // takes Qt's own options out of the arguments
    forgetImageTransferChoice(transferChosen);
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
    Application korvane({Seam{prompts, platform, views}, {&prompts, &platform, &views}});
    korvane.start(start.file);
    return app.exec();
}

} // namespace korvane
