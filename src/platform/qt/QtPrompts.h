#pragma once

#include "MainWindowUser.h"
#include "model/Prompts.h"

class QWidget;

namespace korvane {

// Message boxes and file dialogs, each owned by the window the core names.
class QtPrompts : public Prompts, public MainWindowUser {
public:
    void plainMessage(const QString& text) override;
    void message(Window owner, const QString& text, Icon icon) override;
    Answer ask(Window owner, const QString& text, Icon icon, Buttons buttons) override;
    std::optional<FileChoice> chooseOpenFile(const QString& filter,
                                             const QString& defaultExt) override;
    std::optional<FileChoice> chooseSaveFile(const QString& filter,
                                             const QString& defaultExt) override;

private:
    QWidget* ownerWidget(Window owner) const;
};

} // namespace korvane
