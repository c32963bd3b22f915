#include "Kinds.h"
#include "State.h"

#include <limits>

namespace korvane {

namespace {
// "0" stands twice, so it is drawn twice as often as any other character.
const QString kIdAlphabet = QStringLiteral("01234567890qwertyuiopasdfghjklzxcvbnm");
constexpr int kIdLength = 20;
constexpr int kAsciiDigitsLimit = 9; // up to 9 digits always fit a 64-bit number
} // namespace

int State::findFreeSlot() {
    for (int i = 0; i < kMaxElements; ++i) {
        elProp& e = elements[i];
        if (e.used)
            continue;
        e.value = false;
        for (QString& s : e.inputs)
            s.clear();
        for (QString& s : e.outputs)
            s.clear();
        return i;
    }
    return -1;
}

QString State::makeElementId() {
    std::uniform_int_distribution<int> pick(1, static_cast<int>(kIdAlphabet.size()));
    for (;;) {
        QString candidate;
        candidate.reserve(kIdLength);
        for (int i = 0; i < kIdLength; ++i)
            candidate += kIdAlphabet.at(pick(random) - 1);
        bool clash = false;
        for (const elProp& e : elements) {
            if (!e.used && e.id == candidate) {
                clash = true;
                break;
            }
        }
        if (!clash)
            return candidate;
    }
}

bool State::nameInUse(const QString& name) const {
    for (const elProp& e : elements)
        if (e.used && e.name == name)
            return true;
    return false;
}

QString State::uniqueName(const QString& proposed) const {
    if (proposed.isEmpty())
        return const_cast<State*>(this)->makeElementId();
    QString name = proposed;
    qsizetype d = 0;
    while (d < name.size() && name.at(name.size() - 1 - d) >= QLatin1Char('0') &&
           name.at(name.size() - 1 - d) <= QLatin1Char('9'))
        ++d;
    if (d == 0) {
        name += QLatin1Char('1');
        d = 1;
    }
    if (!nameInUse(name))
        return name;
    const QString head = name.left(name.size() - d);
    const QString digits = name.right(d);
    // With at most 500 elements in use one of the numbers 1..501 is always free, so a trailing
    // number of any length only bounds the search when it is small.
    qint64 bound = std::numeric_limits<qint64>::max();
    qsizetype firstNonZero = 0;
    while (firstNonZero < digits.size() && digits.at(firstNonZero) == QLatin1Char('0'))
        ++firstNonZero;
    if (digits.size() - firstNonZero <= kAsciiDigitsLimit)
        bound = digits.toLongLong() + 500;
    for (qint64 k = 1; k <= bound; ++k) {
        const QString candidate = head + QString::number(k);
        if (!nameInUse(candidate))
            return candidate;
    }
    return head + QLatin1Char('1');
}

int State::nextNameNumber(const QString& prefix) const {
    if (prefix.isEmpty())
        return 1;
    for (int k = 1; k <= kMaxElements + 1; ++k)
        if (!nameInUse(prefix + QString::number(k)))
            return k;
    return 1;
}

int State::findElementById(const QString& id) const {
    for (int i = 0; i < kMaxElements; ++i)
        if (elements[i].used && elements[i].id == id)
            return i;
    return -1;
}

int State::elementSize(const QString& type, bool wantWidth) const {
    if (kindInfo(type).isPoint())
        return wantWidth ? pointWidth : pointHeight;
    return wantWidth ? gateWidth : gateHeight;
}

int State::placeAtPointer(int size, bool horizontal) {
    const QPoint p = ui.cursorPos();
    const QRect frame = ui.mainWindowFrame();
    // The element lands where the formula "pointer - window edge - offsets of the scroll box
    // and the image - 10 (or 50)" puts it on a standard Windows 10 frame: its left edge at
    // the pointer and its top edge 3 pixels below it. The pointer's place on the image comes
    // from the real window, whatever its frame, menu bar and scale; like the formula it
    // ignores the scroll position.
    constexpr QPoint kLandingOffset(0, 3);
    const QPoint onImage = ui.pointerOnImage() + kLandingOffset;
    // The scroll box sits at the client origin.
    if (horizontal) {
        const int left = frame.left() + imageLeft;
        if (left <= p.x() && p.x() <= frame.left() + frame.width())
            return onImage.x();
        return imageWidth / 2 - size;
    }
    const int top = frame.top() + imageTop;
    if (top <= p.y() && p.y() <= frame.top() + frame.height())
        return onImage.y();
    return imageHeight / 2 - size;
}

void State::sizeAndPlaceAtPointer(elProp& e) {
    e.width = elementSize(e.type, true);
    e.height = elementSize(e.type, false);
    e.x = placeAtPointer(e.width, true);
    e.y = placeAtPointer(e.height, false);
}

} // namespace korvane
