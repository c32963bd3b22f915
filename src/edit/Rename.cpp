/*
 * Checks the rename dialog's text, then records the new name and applies it; also builds the kind
 * text for the properties dialog from the kind table.
 */
#include "Rename.h"

#include "model/Kinds.h"
#include "session/Editor.h"

namespace korvane {

namespace {
bool isBlankOrControl(QChar c) {
    // Code points up to 32 (space and the C0 controls) count as blank, so "  A\t" trims to "A".
    return c.unicode() <= 32;
}

QString trimmed(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && isBlankOrControl(text.at(from)))
        ++from;
    while (to > from && isBlankOrControl(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}
} // namespace

bool confirmRename(Editor& s, int slot, const QString& typed) {
    // A slot outside the table has nothing to rename, so the dialog simply closes.
    if (slot < 0 || slot >= kMaxElements)
        return true;
    const QString name = trimmed(typed);
    if (name.isEmpty()) {
        s.prompts.message(Window::Rename, QStringLiteral("Ошибка. Введите имя!"), Icon::Warning);
        return false;
    }
    // Names still held by free slots count as taken.
    for (int i = 0; i < kMaxElements; ++i) {
        if (i != slot && s.elements[i].name == name) {
            s.prompts.message(Window::Rename, QStringLiteral("Уже есть такое имя!"), Icon::Warning);
            return false;
        }
    }
    // The old name is read into the record before the edit overwrites it.
    s.history.push(RenameRecord{slot, s.elements[slot].name, name});
    s.document.edit(slot).name = name;
    return true;
}

QString propertiesKindText(const elProp& e) {
    const KindInfo& k = kindInfo(e.type);
    if (k.isPoint())
        return k.title;
    // Every gate shows its count here, whether or not it is chosen.
    QString text = e.inputCount > 0 ? QString::number(e.inputCount) + QLatin1Char('-') : QString();
    return text + k.title;
}

} // namespace korvane
