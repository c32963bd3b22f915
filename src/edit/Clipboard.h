#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace korvane {

class Editor;
struct elProp;

// Marker on the first line of an element's clipboard text.
inline const QString kClipboardMarker = QStringLiteral("KORVANEELEMENT");

// Cut (copy + remove), copy and delete of one element; nothing for a free or negative slot.
// Removing records a delete record (with the element's slot, where undo puts it back) and
// refreshes the connections editor.
void CopyRemoveElement(Editor& s, int slot, bool copy, bool remove);
// "Вставить": adds the element described by the clipboard text, if it is valid.
void pasteElement(Editor& s);

// The five lines of the clipboard text, joined by LF: marker, name, kind, input count and the
// flags hasOutput, active, inverted, value. A name that would not come back as one item (a
// blank or control character, a double quote, or no text at all) is written quoted.
QString composeClipboardText(const elProp& e);

// Items of clipboard text: characters 1 to 32 separate them (a run counts once); an item that
// starts with a double quote runs to the next single double quote, a doubled one inside
// standing for one. The text ends at a NUL character.
QStringList splitClipboardItems(QStringView text);

// The element a list of items describes, checked as paste checks it; nullopt when any check
// fails. The name is item 1 as it stands (paste makes it unique). The flags are already
// forced to what the kind allows.
struct PastedElement {
    QString name;
    QString type;
    int inputCount = 0;
    bool hasOutput = false;
    bool active = false;
    bool inverted = false;
    bool value = false;
};
std::optional<PastedElement> parsePastedElement(const QStringList& items);

} // namespace korvane
