#include "PictureExport.h"

#include "SchemePainter.h"
#include "files/FileNames.h"
#include "model/State.h"
#include "view/ExportCrop.h"
#include "view/Tick.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>

namespace korvane {

namespace {
const QString kBmpFilter = QStringLiteral("Bitmap File|*.bmp|All files|*.*");
const QString kNoElements =
    QStringLiteral("Нет элементов.\nПрежде чем сохранять схему, вы должны добавить элемент.");
} // namespace

QImage renderPicture(const State& s) {
    const QFont nameFont = QGuiApplication::font(); // the platform's default font, not scaled
    const QFontMetrics metrics(nameFont);
    const int tw = metrics.horizontalAdvance(s.programName);
    const int th = metrics.height();
    const QRect crop = exportCrop(s, tw);

    QImage picture(crop.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.translate(-crop.topLeft());
        const QRect surface(0, 0, s.imageWidth, s.imageHeight);
        const QRect painted = crop.intersected(surface);
        if (!painted.isEmpty()) {
            p.setClipRect(painted);
            paintScheme(s, p, painted, false);
        }
    }
    QPainter p(&picture);
    p.setFont(nameFont);
    p.setPen(Qt::black);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(Qt::white);
    const int x = crop.width() - tw - 5;
    const int y = crop.height() - th - 10;
    p.drawText(QRect(x, y, tw, th), Qt::AlignLeft | Qt::AlignTop, s.programName);
    return picture;
}

bool writePicture(const State& s, const QString& path, QString* error) {
    const QImage picture = renderPicture(s).convertToFormat(QImage::Format_RGB888);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "BMP") || !file.commit()) {
        if (error)
            *error = QStringLiteral("Не удается сохранить файл \"%1\".\n%2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

void N42Click(State& s) {
    if (s.usedCount() == 0) {
        s.ui.message(Window::Main, kNoElements, Icon::Warning);
        return;
    }
    const auto choice = s.ui.chooseSaveFile(kBmpFilter, QString());
    if (!choice)
        return;
    // A name typed without extension takes the chosen filter's (none for "All files").
    const QString path =
        withDefaultExtension(choice->path, filterExtension(kBmpFilter, choice->filterIndex));

    const int selected = s.selectedIndex;
    s.EnableSelectionCommands(false);
    const bool editorWasShowing = s.ui.connectionsEditorShowing();
    if (editorWasShowing)
        s.ui.hideConnectionsEditor();

    DrawEngineTick(s); // levels evaluated once more; the picture has no highlight
    QString error;
    if (!writePicture(s, path, &error))
        s.ui.message(Window::Main, error, Icon::Error);

    // The selection and the editor come back also when the file could not be written.
    if (selected != -1) {
        s.selectedIndex = selected;
        s.EnableSelectionCommands(true);
    }
    if (editorWasShowing)
        s.ui.showConnectionsEditor();
}

} // namespace korvane
