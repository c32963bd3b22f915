#include "PictureCommand.h"

#include "CliUi.h"
#include "CommandLine.h"
#include "DocumentLoad.h"
#include "ErrorOutput.h"
#include "Settle.h"
#include "session/StandaloneEditor.h"
#include "view/paint/PictureExport.h"

namespace korvane::cli {

int runPictureExport(const QStringList& args, std::ostream& err) {
    QString error;
    const auto cmd = parseCommandLine(args, &error);
    if (!cmd)
        return usageError(err, error);
    const QString& target = cmd->files.at(1);
    const auto format = pictureFormatOfName(target);
    if (!format)
        return usageError(
            err, QStringLiteral("\"%1\": the picture's name must end in .bmp, .png or .svg")
                     .arg(target));

    CliUi ui(err, cmd->yes);
    StandaloneEditor s(ui); // the table starts empty, as after "Новый"
    if (!loadDocument(s, cmd->files.at(0)))
        return ExitFileError;
    if (s.document.usedCount() == 0) { // the menu command refuses an empty schematic
        s.prompts.message(Window::Main,
                          QStringLiteral("Нет элементов.\nПрежде чем сохранять схему, вы должны "
                                         "добавить элемент."),
                          Icon::Warning);
        return ExitFileError;
    }
    // The levels a user sees once the editor has run for a moment after opening the file.
    settle(s);
    if (writePicture(s, target, *format, &error) != PictureWrite::Written) {
        s.prompts.message(Window::Main, error, Icon::Error);
        return ExitFileError;
    }
    return ExitOk;
}

} // namespace korvane::cli
