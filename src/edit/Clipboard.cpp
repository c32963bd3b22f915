/*
 * Turns one element into clipboard text and reads it back for paste, and carries out cut, copy and
 * delete. On paste the text is split into items at blank and control characters, with doubled
 * quotes as escapes. Each item is checked against the element's kind before the document is
 * written. Delete records the element with its wires before unlinking. Paste fills a free slot
 * under a unique name and a fresh id, then records an add.
 */
#include "Clipboard.h"

#include "Connections.h"
#include "model/Kinds.h"
#include "model/TextValues.h"
#include "session/Editor.h"

namespace korvane {

namespace {
const QChar kQuote = QLatin1Char('"');
constexpr int kMaxInputCount = 20;

// Codes 1..32 are the control characters and the space; NUL is excluded because the text is cut at
// the first NUL.
bool isSeparator(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// An empty name must be quoted, otherwise it would give no item and shift each later item back by
// one.
bool needsQuotes(const QString& name) {
    if (name.isEmpty())
        return true;
    for (const QChar c : name)
        if (isSeparator(c) || c == kQuote)
            return true;
    return false;
}

// Doubles each quote inside: a"b becomes "a""b".
QString quoted(const QString& text) {
    QString out = kQuote;
    for (const QChar c : text) {
        if (c == kQuote)
            out += kQuote;
        out += c;
    }
    return out + kQuote;
}

} // namespace

QString composeClipboardText(const elProp& e) {
    const QChar lf = QLatin1Char('\n');
    return kClipboardMarker + lf + (needsQuotes(e.name) ? quoted(e.name) : e.name) + lf + e.type +
           lf + QString::number(e.inputCount) + lf + flag(e.hasOutput) + flag(e.active) +
           flag(e.inverted) + flag(e.value);
}

QStringList splitClipboardItems(QStringView text) {
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text = text.left(nul);
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isSeparator(text.at(i)))
        ++i;
    while (i < n) {
        QString item;
        // For example, the text "a ""b""" x gives the items a "b" and x; a quote that is never
        // closed runs the item to the end of the text.
        if (text.at(i) == kQuote) {
            ++i;
            while (i < n) {
                if (text.at(i) == kQuote) {
                    if (i + 1 < n && text.at(i + 1) == kQuote) {
                        item += kQuote;
                        i += 2;
                        continue;
                    }
                    ++i; // the closing quote
                    break;
                }
                item += text.at(i++);
            }
        } else {
            while (i < n && !isSeparator(text.at(i)))
                item += text.at(i++);
        }
        items << item;
        while (i < n && isSeparator(text.at(i)))
            ++i;
    }
    return items;
}

std::optional<PastedElement> parsePastedElement(const QStringList& items) {
    if (items.size() < 5)
        return std::nullopt;
    if (items.at(0) != kClipboardMarker || !isKnownKind(items.at(2)))
        return std::nullopt;
    const KindInfo& k = kindInfo(items.at(2));
    PastedElement p;
    p.name = items.at(1);
    p.type = items.at(2);
    const std::optional<int> count = parseDecimal(items.at(3));
    // Only an input point goes without inputs; no element has a negative number of them.
    const int least = k.reads == InputsRead::None ? 0 : 1;
    if (!count || *count > kMaxInputCount || *count < least)
        return std::nullopt;
    p.inputCount = *count;
    const QString& flags = items.at(4);
    // The flags form one item of four characters, each 0 or 1, in the order hasOutput, active,
    // inverted, value.
    if (flags.size() != 4)
        return std::nullopt;
    for (const QChar c : flags)
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return std::nullopt;
    const auto on = [&flags](int i) { return flags.at(i) == QLatin1Char('1'); };
    // Flags that the kind forbids are cleared rather than refused; only value is taken as given.
    p.hasOutput = on(0) && k.hasOutput;
    p.active = on(1) && k.port == Port::In;
    p.inverted = on(2) && k.takesNegation;
    p.value = on(3);
    return p;
}

void CopyRemoveElement(Editor& s, int slot, bool copy, bool remove) {
    if (slot < 0 || slot >= kMaxElements || !s.elements[slot].used)
        return;
    const elProp& e = s.elements[slot];
    if (copy)
        s.platform.setClipboardText(composeClipboardText(e));
    if (!remove)
        return;
    // Selection commands are turned off first when the removed element is the selected one.
    if (s.session.selectedIndex == slot)
        s.EnableSelectionCommands(false);
    // The record copies the element before unlink, so its own wire lists are kept; unlink clears
    // only the partners' entries.
    DeleteRecord record{slot, e};
    s.document.unlink(slot);
    // The slot goes with the record so that undo puts the element back where it was.
    s.history.push(std::move(record));
    // The slot is freed last, through edit, which moves the generation.
    s.document.edit(slot).used = false;
    s.RefreshConnections();
}

void pasteElement(Editor& s) {
    const std::optional<PastedElement> p =
        parsePastedElement(splitClipboardItems(s.platform.clipboardText()));
    if (!p)
        return;
    const QString name = s.document.uniqueName(p->name);
    const int slot = s.document.findFreeSlot();
    if (slot < 0) {
        s.prompts.message(Window::Main, QStringLiteral("Ошибка. Нет больше места."), Icon::Warning);
        return;
    }
    const QString id = s.document.makeElementId();
    elProp& e = s.document.edit(slot);
    e.name = name;
    e.id = id;
    e.type = p->type;
    e.inputCount = p->inputCount;
    e.hasOutput = p->hasOutput;
    e.active = p->active;
    e.inverted = p->inverted;
    e.value = p->value;
    s.sizeAndPlaceAtPointer(e);
    // used is set only after all fields and the position have been written. The add record carries
    // no set-aside element.
    e.used = true;
    s.history.push(AddRecord{slot, {}});
}

} // namespace korvane
