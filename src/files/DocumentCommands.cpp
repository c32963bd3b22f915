#include "DocumentCommands.h"

#include "FileNames.h"
#include "SchemeFile.h"
#include "platform/os/FileIdentity.h"
#include "session/Editor.h"

#include <QDir>
#include <QFileInfo>

namespace korvane {

namespace {

const QString kOpenFilter = QStringLiteral(
    "Korvane Files|*.kvb;*.kvs|Korvane Binary|*.kvb|Korvane Scheme|*.kvs|Все файлы|*.*");
const QString kOpenDefaultExt = QStringLiteral("*.kvb;*.kvs");
const QString kSaveFilter =
    QStringLiteral("Korvane Binary|*.kvb|Korvane Scheme|*.kvs|Все файлы|*.*");
const QString kSaveDefaultExt = QStringLiteral("*.kvb");
const QString kSaveQuestion = QStringLiteral("Хотите сначала сохранить этот проект?");
const QString kReplacedQuestion =
    QStringLiteral("Файл \"%1\" изменен или заменен другой программой после того, как Korvane "
                   "открыл или сохранил его.\nЗаписать схему поверх него?");
const QString kNothingToSave =
    QStringLiteral("Нет элементов.\nПрежде чем сохранять схему, вы должны добавить элемент.");

enum class Saved { Yes, No, Failed };

Saved saveAs(Editor& s) {
    if (s.document.usedCount() == 0) {
        s.prompts.message(Window::Main, kNothingToSave, Icon::Warning);
        return Saved::No;
    }
    const auto choice = s.prompts.chooseSaveFile(kSaveFilter, kSaveDefaultExt);
    if (!choice)
        return Saved::No;
    // The previous file stays current until the new one has been written, so that a failed
    // write leaves the document, its hold and its title as they were.
    const int previousFormat = s.session.file.format;
    // "Korvane Scheme" writes text; "Korvane Binary" and "Все файлы" write binary.
    s.session.file.format = choice->filterIndex == 2 ? 2 : 1;
    // The dialog has appended the chosen filter's extension already, so that its overwrite
    // question saw the real name; this covers a dialog that does not.
    const QString name =
        withDefaultExtension(choice->path, filterExtension(kSaveFilter, choice->filterIndex));
    if (!SaveScheme(s, name)) {
        s.session.file.format = previousFormat;
        return Saved::Failed;
    }
    return Saved::Yes;
}

// Whether the current file may be overwritten: it is the file opened or last saved here,
// unchanged, or the user agrees to write over what now stands in its place.
bool mayOverwriteCurrentFile(Editor& s) {
    const auto& held = s.session.file.identity;
    if (!held)
        return true;
    const auto now = fileIdentityAt(s.session.file.name);
    if (!now || *now == *held)
        return true; // a file that is gone loses nothing
    const QString path =
        QDir::toNativeSeparators(QFileInfo(s.session.file.name).absoluteFilePath());
    return s.prompts.ask(Window::Main, kReplacedQuestion.arg(path), Icon::Warning,
                         Buttons::YesNo) == Answer::Yes;
}

Saved save(Editor& s) {
    if (s.session.file.name.isEmpty())
        return saveAs(s);
    if (!mayOverwriteCurrentFile(s))
        return Saved::Failed; // nothing written, and the document is not thrown away
    return SaveScheme(s, s.session.file.name) ? Saved::Yes : Saved::Failed;
}

// The save question, when the table holds an element. False ends the command: the user
// cancelled, or the save failed and the unsaved document must not be thrown away.
bool mayDiscardDocument(Editor& s) {
    if (s.document.usedCount() == 0)
        return true;
    switch (s.prompts.ask(Window::Main, kSaveQuestion, Icon::Warning, Buttons::YesNoCancel)) {
    case Answer::Yes:
        return save(s) != Saved::Failed;
    case Answer::No:
        return true;
    default:
        return false;
    }
}

// Empties the table. The selection goes with it, so that the selection commands cannot act
// on a freed slot.
void clearTable(Editor& s) {
    s.document.freeAll();
    s.EnableSelectionCommands(false);
}

} // namespace

void holdDocumentFile(Editor& s) {
    OpenFile& file = s.session.file;
    file.hold.reset();
    file.identity.reset();
    if (file.name.isEmpty() || !QFileInfo::exists(file.name))
        return;
    QString error;
    file.hold = s.platform.holdFile(file.name, &error);
    if (!file.hold) {
        s.prompts.message(Window::Main, error, Icon::Error);
        return;
    }
    file.identity = file.hold->identity();
}

void SetDocumentFile(Editor& s, const QString& fileName) {
    s.session.file.hold.reset();
    s.session.file.name = fileName;
    if (fileName.isEmpty()) {
        s.session.file.identity.reset();
        s.session.file.format = 0;
        s.setCaption(s.session.programName);
        return;
    }
    holdDocumentFile(s);
    s.setCaption(s.session.programName + QStringLiteral(" [") +
                 QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()) +
                 QLatin1Char(']'));
}

void newDocument(Editor& s) {
    if (!mayDiscardDocument(s))
        return;
    clearTable(s);
    SetDocumentFile(s, QString());
    s.history.clear();
    s.RefreshConnections();
}

void openDocument(Editor& s) {
    if (!mayDiscardDocument(s))
        return;
    clearTable(s);
    SetDocumentFile(s, QString());
    s.RefreshConnections();
    const auto choice = s.prompts.chooseOpenFile(kOpenFilter, kOpenDefaultExt);
    if (!choice)
        return;
    openDocumentFile(s, choice->path);
}

void openDocumentFile(Editor& s, const QString& path) {
    const bool loaded = LoadScheme(s, path);
    s.RefreshConnections();
    if (loaded)
        SetDocumentFile(s, path);
}

void saveDocument(Editor& s) {
    save(s);
}

void saveDocumentAs(Editor& s) {
    saveAs(s);
}

bool mayCloseDocument(Editor& s) {
    const bool canClose = mayDiscardDocument(s);
    // The window and view settings are written here, on every close query, the cancelled
    // ones included.
    if (canClose)
        SetDocumentFile(s, QString());
    return canClose;
}

} // namespace korvane
