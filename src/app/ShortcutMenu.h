#pragma once

#include <QMenu>

namespace korvane {

// A shortcut as the menus show it: the modifiers in the order Shift, Ctrl, Alt, then the key
// ("Shift+Ctrl+I", "Ctrl+Del", "Alt+F4"); chords are separated by ", ".
QString shortcutText(const QKeySequence& sequence);

// A menu that shows its items' shortcuts as shortcutText writes them (Qt's own text would put
// Ctrl first). The shortcuts themselves are the actions' and work as usual.
class ShortcutMenu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;

    // The shortcut text the menu draws for `action`; empty when it draws none.
    QString shownShortcut(const QAction* action) const;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

} // namespace korvane
