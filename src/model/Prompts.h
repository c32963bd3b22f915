#pragma once

#include <QString>
#include <optional>

namespace korvane {

// The windows that can own a message box.
enum class Window { Main, Rename, Properties, Wizard, Connections, About };

enum class Icon { None, Information, Warning, Error, Question };

enum class Buttons { Ok, YesNo, YesNoCancel };

enum class Answer { Ok, Yes, No, Cancel };

// A file picked in a file dialog; filterIndex counts the filter's entries from 1.
struct FileChoice {
    QString path;
    int filterIndex = 1;
};

// What the core tells or asks the user in a box of its own: messages, questions and the
// file dialogs. Each call blocks until the user has answered.
class Prompts {
public:
    virtual ~Prompts() = default;

    // Plain message box: the application's title as caption, OK only.
    virtual void plainMessage(const QString& text) = 0;
    // Message box with the caption "Korvane" (programName), an icon and OK, owned by `owner`.
    virtual void message(Window owner, const QString& text, Icon icon) = 0;
    // Question box with the caption "Korvane"; answers Yes, No or Cancel.
    virtual Answer ask(Window owner, const QString& text, Icon icon, Buttons buttons) = 0;

    // Filters are written "Title|pattern|Title|pattern..."; nullopt when cancelled.
    virtual std::optional<FileChoice> chooseOpenFile(const QString& filter,
                                                     const QString& defaultExt) = 0;
    virtual std::optional<FileChoice> chooseSaveFile(const QString& filter,
                                                     const QString& defaultExt) = 0;
};

} // namespace korvane
