#include "TextSchemeReader.h"

#include "SchemeMessages.h"
#include "TextLines.h"
#include "model/TextValues.h"
#include "session/Editor.h"

#include <QSet>
#include <limits>
#include <optional>

namespace korvane {

namespace {

constexpr int kTextVersion = 1;
const QLatin1String kTextFileMark("!<KVSF>");

// A whole value as a decimal 32-bit integer, or 0.
std::int32_t integerOrZero(QStringView value) {
    return parseDecimal(value).value_or(0);
}

// Pieces ended by "." fill the entries from 0 on, an empty piece leaving its entry empty;
// text after the last "." is ignored. nullopt when there are more pieces than entries.
std::optional<LinkList> linkList(QStringView value) {
    LinkList list;
    int entry = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) != QLatin1Char('.'))
            continue;
        if (entry == kMaxLinks)
            return std::nullopt;
        list[std::size_t(entry++)] = value.sliced(start, i - start).toString();
        start = i + 1;
    }
    return list;
}

// Stores one pair into the record; false when the value makes the file damaged.
bool storePair(elProp& e, QStringView key, QStringView value) {
    if (key == QLatin1String("0x1"))
        e.name = value.toString();
    else if (key == QLatin1String("0x2"))
        e.id = value.toString();
    else if (key == QLatin1String("0x3"))
        e.type = value.toString();
    else if (key == QLatin1String("0x4"))
        e.inputCount = integerOrZero(value);
    else if (key == QLatin1String("0x5"))
        e.x = integerOrZero(value);
    else if (key == QLatin1String("0x6"))
        e.y = integerOrZero(value);
    else if (key == QLatin1String("0x7"))
        e.width = integerOrZero(value);
    else if (key == QLatin1String("0x8"))
        e.height = integerOrZero(value);
    else if (key == QLatin1String("0x9"))
        e.active = value == QLatin1String("1");
    else if (key == QLatin1String("0x10"))
        e.inverted = value == QLatin1String("1");
    else if (key == QLatin1String("0x11"))
        e.hasOutput = value == QLatin1String("1");
    else if (key == QLatin1String("0x12") || key == QLatin1String("0x13")) {
        auto list = linkList(value);
        if (!list)
            return false;
        (key == QLatin1String("0x12") ? e.inputs : e.outputs) = std::move(*list);
    }
    return true; // an unknown key is ignored with its value
}

// Walks "key:value;" pairs: a key runs up to the next ":" (a ";" in it is part of it), its
// value up to the next ";" (a ":" in it is part of it); a value without its closing ";" is
// dropped. A line starts from an empty record, never from the data a reused slot still holds.
std::optional<elProp> parseElementLine(QStringView line) {
    elProp e;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'), pos);
        const qsizetype semicolon = colon < 0 ? -1 : line.indexOf(QLatin1Char(';'), colon + 1);
        if (semicolon < 0)
            return e;
        if (!storePair(e, line.sliced(pos, colon - pos),
                       line.sliced(colon + 1, semicolon - colon - 1)))
            return std::nullopt;
        pos = semicolon + 1;
    }
}

bool damaged(Editor& s) {
    s.prompts.message(Window::Main, kDamagedFile, Icon::Error);
    return false;
}

} // namespace

int textVersionNumber(QStringView line) {
    const qsizetype ver = line.indexOf(QLatin1String("Ver:"));
    const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
    if (ver < 0 || semicolon < ver + 4)
        return 0;
    const QStringView text = trimControls(line.sliced(ver + 4, semicolon - ver - 4));
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 v = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
         ++i) {
        // A number beyond the range counts as the largest one of its sign.
        v = std::min<qint64>(v * 10 + (text.at(i).unicode() - '0'),
                             qint64(std::numeric_limits<int>::max()) + 1);
    }
    if (negative)
        return static_cast<int>(std::max<qint64>(-v, std::numeric_limits<int>::min()));
    return static_cast<int>(std::min<qint64>(v, std::numeric_limits<int>::max()));
}

bool readTextScheme(Editor& s, const QByteArray& data) {
    bool versionAccepted = false;
    bool versionLineSeen = false;
    std::optional<bool> startsWithMark; // whether the first non-empty line is the file mark
    // Lines that place nothing leave the table as it is, so a file of millions of them costs
    // no scan of the table per line.
    bool tableMayHoldElements = true;
    int freeSlot = -2; // -2: not looked for since the table last changed
    // The ids placed since the table was emptied, which are all the table holds: asking the
    // document instead would index the whole table again after every placed line.
    QSet<QString> placedIds;
    const QString text = decodeTextFile(data);
    LineCursor lines(text);
    QStringView raw;
    while (lines.next(&raw)) {
        const QStringView line = trimControls(raw);
        if (line.isEmpty())
            continue;
        if (!startsWithMark)
            startsWithMark = line == kTextFileMark;
        if (line.startsWith(QLatin1Char('!')))
            continue;
        if (line.startsWith(QLatin1Char('@'))) {
            versionLineSeen = true;
            const int version = textVersionNumber(line);
            if (version == 0 && s.prompts.ask(Window::Main, kNoVersionQuestion, Icon::Question,
                                              Buttons::YesNo) != Answer::Yes)
                return false;
            if (version > kTextVersion) {
                s.prompts.message(Window::Main, kNewerTextVersion, Icon::Warning);
                return true;
            }
            if (tableMayHoldElements) {
                s.document.freeAll();
                placedIds.clear();
                tableMayHoldElements = false;
                freeSlot = -2;
            }
            versionAccepted = true;
            continue;
        }
        if (!versionAccepted)
            continue;
        if (freeSlot == -2)
            freeSlot = s.document.findFreeSlot();
        if (freeSlot < 0) {
            s.prompts.message(Window::Main, kNoMoreRoom, Icon::Warning);
            return false;
        }
        const auto element = parseElementLine(line);
        if (!element)
            return damaged(s);
        if (element->type.isEmpty())
            continue; // the slot stays free for the next line
        // Two lines with one "0x2" value would give two elements one id.
        if (placedIds.contains(element->id))
            return damaged(s);
        placedIds.insert(element->id);
        elProp& e = s.document.edit(freeSlot);
        e = *element;
        e.used = true;
        tableMayHoldElements = true;
        freeSlot = -2;
    }
    // A file without any version line loads as an empty document. One that does not even
    // begin with the mark is most likely no scheme at all (a file picked under "Все файлы"):
    // the user is asked first, since saving the empty document would destroy it. A file with
    // no text at all has nothing to lose.
    if (!versionLineSeen && startsWithMark == false &&
        s.prompts.ask(Window::Main, kNoVersionQuestion, Icon::Question, Buttons::YesNo) !=
            Answer::Yes)
        return false;
    return true;
}

} // namespace korvane
