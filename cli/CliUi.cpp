/*
 * Turns every message and question of the command-line seam into one line on the error stream
 * given at construction, prefixed by the program's name and, for errors and warnings, their kind.
 * Questions are answered from the --yes setting without reading any input, and a file hold is an
 * object with nothing of its own.
 */
#include "CliUi.h"

namespace korvane::cli {

namespace {
class NoHold : public FileHold {};
} // namespace

void CliUi::print(const QString& text, Icon icon) {
    QString line = QStringLiteral("korvane-cli: ");
    if (icon == Icon::Error)
        line += QStringLiteral("error: ");
    else if (icon == Icon::Warning)
        line += QStringLiteral("warning: ");
    err_ << (line + text).toStdString() << '\n';
}

void CliUi::plainMessage(const QString& text) {
    print(text, Icon::None);
}

void CliUi::message(Window, const QString& text, Icon icon) {
    print(text, icon);
}

Answer CliUi::ask(Window, const QString& text, Icon, Buttons) {
    // The answer is fixed before printing, and the printed line says which one it was and how to
    // get the other.
    const Answer answer = answerYes_ ? Answer::Yes : Answer::No;
    print(text + (answerYes_ ? QStringLiteral("\n-> Yes (--yes)")
                             : QStringLiteral("\n-> No (--yes answers Yes)")),
          Icon::Question);
    return answer;
}

std::unique_ptr<FileHold> CliUi::holdFile(const QString&, QString*) {
    return std::make_unique<NoHold>();
}

} // namespace korvane::cli
