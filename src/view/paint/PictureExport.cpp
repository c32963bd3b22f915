/*
 * Saves the schematic as a BMP, PNG or SVG file. savePicture asks for a file, takes the format
 * from the chosen filter, refuses pictures too large before anything is painted, hides the
 * selection and the connections editor, runs one simulation tick, writes with a progress display,
 * and then restores what it hid. writePicture repeats the refusal check and writes through a
 * QSaveFile, so a file exists only once it is complete. Raster formats go through
 * writePictureBands with a BMP or PNG encoder, and SVG goes through QSvgGenerator. renderPicture
 * paints a whole picture in memory.
 */
#include "PictureExport.h"

#include "BmpEncoder.h"
#include "PngEncoder.h"
#include "SchemePainter.h"
#include "files/FileNames.h"
#include "session/Editor.h"
#include "view/Tick.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace korvane {

namespace {
// savePicture relies on this order: filter 3 gives PNG, 4 SVG, and 1 and 2 BMP.
const QString kPictureFilter =
    QStringLiteral("Bitmap File|*.bmp|All files|*.*|PNG File|*.png|SVG File|*.svg");
const QString kNoElements =
    QStringLiteral("Нет элементов.\nПрежде чем сохранять схему, вы должны добавить элемент.");

QString cannotSave(const QString& path, const QString& reason) {
    return QStringLiteral("Не удается сохранить файл \"%1\".\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// The SVG: the same painting as the picture's, as shapes and text, at 96 dots per inch so
// that texts are as large as in the bitmap.
bool writeSvg(const Editor& s, const PictureLayout& layout, QIODevice& device) {
    // Reached only after pictureRefusal returned empty, which requires toRect to have a value.
    const QRect crop = *layout.crop.toRect();
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(crop.size());
    // Size and view box are the same, so one SVG unit is one picture pixel.
    svg.setViewBox(QRect(QPoint(0, 0), crop.size()));
    svg.setResolution(96);
    svg.setTitle(s.session.programName);
    QPainter p;
    if (!p.begin(&svg))
        return false;
    // White first, since the crop may reach beyond the surface, as in the bitmap.
    p.fillRect(QRect(QPoint(0, 0), crop.size()), Qt::white);
    p.save();
    p.translate(-crop.topLeft());
    const QRect painted = crop.intersected(QRect(QPoint(0, 0), s.views.windowLayout().imageSize()));
    if (!painted.isEmpty())
        paintSchemeVectors(s, p, painted);
    p.restore();
    const QRect name(crop.width() - layout.nameWidth - 5, crop.height() - layout.nameHeight - 10,
                     layout.nameWidth, layout.nameHeight);
    // In place of the opaque background used for the bitmap, the name's box is filled white before
    // the text.
    p.fillRect(name, Qt::white);
    p.setFont(layout.nameFont);
    p.setPen(Qt::black);
    p.drawText(name, Qt::AlignLeft | Qt::AlignTop, s.session.programName);
    // A false result is reported by the caller with the file's error string.
    return p.end();
}
} // namespace

std::optional<PictureFormat> pictureFormatOfName(const QString& path) {
    // suffix() is what follows the last dot, so "a.tar.PNG" gives Png.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    return std::nullopt;
}

QImage renderPicture(const Editor& s) {
    const PictureLayout layout = pictureLayout(s);
    const auto crop = layout.crop.toRect();
    // A crop whose sides do not fit an int yields a null image.
    if (!crop)
        return QImage();
    return renderPictureBand(s, layout, QRect(QPoint(0, 0), crop->size()));
}

QString pictureRefusal(const Editor& s, PictureFormat format, const QString& path) {
    const CropBox crop = pictureLayout(s).crop;
    const bool raster = format != PictureFormat::Svg;
    // Accepted when the crop fits an int and, for BMP and PNG alike, the BMP size is not negative;
    // SVG needs only the crop.
    if (crop.toRect() && !(raster && BmpEncoder::fileSize(crop.width(), crop.height()) < 0))
        return QString();
    return QStringLiteral("Картинка слишком велика: %1 x %2 точек.\n"
                          "Файл \"%3\" не записан: файл BMP такой картинки был бы больше 4 ГБ.")
        .arg(crop.width())
        .arg(crop.height())
        .arg(QDir::toNativeSeparators(path));
}

PictureWrite writePicture(const Editor& s, const QString& path, PictureFormat format,
                          QString* error, const PictureProgress& progress) {
    // Checked again here so that callers other than savePicture are refused as well.
    const QString refusal = pictureRefusal(s, format, path);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return PictureWrite::Failed;
    }
    const PictureLayout layout = pictureLayout(s);
    // QSaveFile writes aside and replaces `path` only on commit(); cancelWriting() leaves no file.
    QSaveFile file(path);
    auto fail = [&](const QString& reason) {
        if (error)
            *error = cannotSave(path, reason);
        // Every failure discards the partial file as well as setting the message.
        file.cancelWriting();
        return PictureWrite::Failed;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());

    PictureWrite result = PictureWrite::Written;
    if (format == PictureFormat::Svg) {
        if (!writeSvg(s, layout, file))
            return fail(file.errorString());
    } else {
        // Both encoders wrap the same file, but only the one chosen below is ever called.
        BmpEncoder bmp(file);
        PngEncoder png(file);
        PictureEncoder& encoder = format == PictureFormat::Png ? static_cast<PictureEncoder&>(png)
                                                               : static_cast<PictureEncoder&>(bmp);
        result = writePictureBands(s, layout, encoder, progress);
        if (result == PictureWrite::Failed)
            return fail(encoder.error());
    }
    // A cancel discards the file without any message.
    if (result == PictureWrite::Cancelled) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return fail(file.errorString());
    return PictureWrite::Written;
}

void savePicture(Editor& s) {
    // With no elements the user is warned and no file dialog opens.
    if (s.document.usedCount() == 0) {
        s.prompts.message(Window::Main, kNoElements, Icon::Warning);
        return;
    }
    const auto choice = s.prompts.chooseSaveFile(kPictureFilter, QString());
    if (!choice)
        return;
    // A name typed without extension takes the chosen filter's (none for "All files"). The
    // first two filters write a BMP whatever the name, the others their own format.
    const QString path =
        withDefaultExtension(choice->path, filterExtension(kPictureFilter, choice->filterIndex));
    const PictureFormat format = choice->filterIndex == 3   ? PictureFormat::Png
                                 : choice->filterIndex == 4 ? PictureFormat::Svg
                                                            : PictureFormat::Bmp;

    const QString refusal = pictureRefusal(s, format, path);
    if (!refusal.isEmpty()) { // refused at once: nothing is painted or written
        s.prompts.message(Window::Main, refusal, Icon::Error);
        return;
    }

    // The selection is remembered and its commands disabled for the write, then both are restored
    // below.
    const int selected = s.session.selectedIndex;
    s.EnableSelectionCommands(false);
    const bool editorWasShowing = s.views.connectionsEditorShowing();
    if (editorWasShowing)
        s.views.hideConnectionsEditor();

    simulationTick(s); // levels evaluated once more; the picture has no highlight
    QString error;
    PictureWrite result;
    {
        // The progress display exists only for the write, so it is gone before any error message
        // appears.
        const auto progress = s.platform.startProgress(QStringLiteral("Сохранение картинки..."));
        const PictureProgress report = [&](qint64 done, qint64 total) {
            // With no progress display the write never cancels; otherwise the display's answer
            // decides.
            return !progress || progress->update(done, total);
        };
        result = writePicture(s, path, format, &error, report);
    }
    if (result == PictureWrite::Failed)
        s.prompts.message(Window::Main, error, Icon::Error);

    // The selection and the editor come back also when the file could not be written.
    if (selected != -1) {
        s.session.selectedIndex = selected;
        s.EnableSelectionCommands(true);
    }
    if (editorWasShowing)
        s.views.showConnectionsEditor();
}

} // namespace korvane
