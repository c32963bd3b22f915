#include "ShortcutMenu.h"

#include <QStyleOptionMenuItem>

namespace korvane {

QString shortcutText(const QKeySequence& sequence) {
    QStringList chords;
    for (int i = 0; i < sequence.count(); ++i) {
        const QKeyCombination chord = sequence[i];
        const Qt::KeyboardModifiers mods = chord.keyboardModifiers();
        QString text;
        if (mods & Qt::ShiftModifier)
            text += QStringLiteral("Shift+");
        if (mods & Qt::ControlModifier)
            text += QStringLiteral("Ctrl+");
        if (mods & Qt::AltModifier)
            text += QStringLiteral("Alt+");
        if (mods & Qt::MetaModifier)
            text += QStringLiteral("Meta+");
        text += QKeySequence(chord.key()).toString(QKeySequence::NativeText);
        chords << text;
    }
    return chords.join(QStringLiteral(", "));
}

QString ShortcutMenu::shownShortcut(const QAction* action) const {
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    const qsizetype tab = option.text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : option.text.mid(tab + 1);
}

void ShortcutMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    // The menu appends "\t" and the shortcut to a caption that has no tab of its own. The
    // reordered text has the same characters, so the width the menu reserved still fits.
    if (!action || action->text().contains(QLatin1Char('\t')) || action->shortcut().isEmpty())
        return;
    const qsizetype tab = option->text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        option->text = option->text.left(tab + 1) + shortcutText(action->shortcut());
}

} // namespace korvane
