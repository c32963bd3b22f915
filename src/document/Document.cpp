/*
 * Holds the element table and keeps its wiring and its caches consistent. Each write calls
 * changed(), which draws a generation unique in the process. The id index and the packed levels
 * are then rebuilt lazily on their next read. Wire lists are fixed arrays of kMaxLinks ids in
 * which an empty string marks a free entry. connect and disconnect write both sides, then pack
 * every list so that free entries sit at the back.
 */
#include "Document.h"

#include <atomic>
#include <chrono>
#include <limits>

namespace korvane {

namespace {
// "0" stands twice, so it is drawn twice as often as any other character.
const QString kIdAlphabet = QStringLiteral("01234567890qwertyuiopasdfghjklzxcvbnm");
constexpr int kIdLength = 20;
constexpr int kAsciiDigitsLimit = 9; // up to 9 digits always fit a 64-bit number

// The counter is shared by all documents, and the first increment gives 1, so a generation is
// never 0 and caches that start at 0 are invalid from the outset.
std::uint64_t nextGeneration() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

bool holds(const LinkList& list, const QString& id) {
    for (const QString& entry : list)
        if (entry == id)
            return true;
    return false;
}

// Writes id into the first empty entry unless it is already present; when there is no empty entry
// the list is left unchanged, so callers test canTake first.
void addOnce(LinkList& list, const QString& id) {
    if (holds(list, id))
        return;
    for (QString& entry : list) {
        if (entry.isEmpty()) {
            entry = id;
            return;
        }
    }
}

// Clears every matching entry in place, which leaves holes for pack to close.
void removeAll(LinkList& list, const QString& id) {
    for (QString& entry : list)
        if (entry == id)
            entry.clear();
}

// Stable compaction: for example a, empty, b becomes a, b, empty, with the ids kept in order.
void pack(LinkList& list) {
    int to = 0;
    for (int from = 0; from < kMaxLinks; ++from) {
        if (list[from].isEmpty())
            continue;
        if (from != to)
            list[to] = std::move(list[from]);
        ++to;
    }
    for (; to < kMaxLinks; ++to)
        list[to].clear();
}
} // namespace

// Either case lets addOnce succeed: a present id leaves the list unchanged, and an empty entry
// receives the id.
bool canTake(const LinkList& list, const QString& id) {
    for (const QString& entry : list)
        if (entry.isEmpty() || entry == id)
            return true;
    return false;
}

// Both generations start equal. The clock seed makes the drawn ids differ between runs.
Document::Document() : generation_(nextGeneration()), drawingGeneration_(generation_) {
    random_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void Document::changed() {
    generation_ = nextGeneration();
    drawingGeneration_ = generation_;
}

// Only generation moves, so caches keyed on it are rebuilt while the drawing generation stays.
void Document::setActive(int slot, bool on) {
    generation_ = nextGeneration();
    elements_[std::size_t(slot)].active = on;
}

// This method is const and fills mutable caches; levels() calls it only when levelsGeneration_
// lags behind generation_.
void Document::packLevels() const {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        levels_.value[i] = elements_[i].value ? 1 : 0;
        levels_.active[i] = elements_[i].active ? 1 : 0;
    }
    levelsGeneration_ = generation_;
}

int Document::usedCount() const {
    int n = 0;
    for (const elProp& e : elements_)
        n += e.used ? 1 : 0;
    return n;
}

int Document::findElementById(const QString& id) const {
    // The index is rebuilt whole at most once per generation; setLevel leaves the generation
    // alone, so evaluation ticks keep the index.
    if (indexedGeneration_ != generation_) {
        slotOfId_.clear();
        // Inserting from the top down leaves each id with its lowest used slot.
        for (int i = kMaxElements - 1; i >= 0; --i)
            if (elements_[std::size_t(i)].used)
                slotOfId_.insert(elements_[std::size_t(i)].id, i);
        indexedGeneration_ = generation_;
    }
    return slotOfId_.value(id, -1);
}

QString Document::makeElementId() {
    // The draw covers positions 1..size, shifted to 0-based indices, so each alphabet position is
    // equally likely.
    std::uniform_int_distribution<int> pick(1, static_cast<int>(kIdAlphabet.size()));
    for (;;) {
        QString candidate;
        candidate.reserve(kIdLength);
        for (int i = 0; i < kIdLength; ++i)
            candidate += kIdAlphabet.at(pick(random_) - 1);
        bool clash = false;
        for (const elProp& e : elements_) {
            // A candidate equal to the id of any free slot is discarded and drawn again.
            if (!e.used && e.id == candidate) {
                clash = true;
                break;
            }
        }
        if (!clash)
            return candidate;
    }
}

bool Document::nameInUse(const QString& name) const {
    for (const elProp& e : elements_)
        if (e.used && e.name == name)
            return true;
    return false;
}

QString Document::uniqueName(const QString& proposed) {
    if (proposed.isEmpty())
        return makeElementId();
    QString name = proposed;
    qsizetype d = 0;
    // d counts the trailing decimal digits: "AND12" gives d = 2, and "AND" has a 1 appended, so it
    // is tried as "AND1".
    while (d < name.size() && name.at(name.size() - 1 - d) >= QLatin1Char('0') &&
           name.at(name.size() - 1 - d) <= QLatin1Char('9'))
        ++d;
    if (d == 0) {
        name += QLatin1Char('1');
        d = 1;
    }
    if (!nameInUse(name))
        return name;
    // Numbering restarts from 1 on the head. For example, if "X007" is in use, head is "X" and
    // bound is 7 + 500 = 507, and the first free name among "X1", "X2", ... is returned, without
    // leading zeros.
    const QString head = name.left(name.size() - d);
    const QString digits = name.right(d);
    // With at most 500 elements in use one of the numbers 1..501 is always free, so a trailing
    // number of any length only bounds the search when it is small.
    qint64 bound = std::numeric_limits<qint64>::max();
    qsizetype firstNonZero = 0;
    while (firstNonZero < digits.size() && digits.at(firstNonZero) == QLatin1Char('0'))
        ++firstNonZero;
    // A trailing number with at most 9 significant digits is converted; a longer one leaves the
    // bound at the qint64 maximum.
    if (digits.size() - firstNonZero <= kAsciiDigitsLimit)
        bound = digits.toLongLong() + 500;
    for (qint64 k = 1; k <= bound; ++k) {
        const QString candidate = head + QString::number(k);
        if (!nameInUse(candidate))
            return candidate;
    }
    return head + QLatin1Char('1');
}

int Document::nextNameNumber(const QString& prefix) const {
    if (prefix.isEmpty())
        return 1;
    // Tries 501 candidates for 500 slots, so one is free whenever at most 500 names are in use,
    // and the final return is not reached.
    for (int k = 1; k <= kMaxElements + 1; ++k)
        if (!nameInUse(prefix + QString::number(k)))
            return k;
    return 1;
}

int Document::findFreeSlot() {
    for (int i = 0; i < kMaxElements; ++i) {
        elProp& e = elements_[std::size_t(i)];
        if (e.used)
            continue;
        // changed() runs before the record is touched. The other fields, name and id included,
        // keep what the previous occupant left.
        changed();
        e.value = false;
        for (QString& s : e.inputs)
            s.clear();
        for (QString& s : e.outputs)
            s.clear();
        return i;
    }
    return -1;
}

elProp& Document::edit(int slot) {
    // The generation moves before the caller writes, so the write must be finished before the next
    // id lookup or levels read rebuilds from the table.
    changed();
    return elements_[std::size_t(slot)];
}

void Document::freeAll() {
    changed();
    for (elProp& e : elements_)
        e.used = false;
}

void Document::connect(int driverSlot, int loadSlot) {
    changed();
    elProp& driver = elements_[std::size_t(driverSlot)];
    elProp& load = elements_[std::size_t(loadSlot)];
    // A wire is never recorded on one side only.
    if (canTake(driver.outputs, load.id) && canTake(load.inputs, driver.id)) {
        addOnce(driver.outputs, load.id);
        addOnce(load.inputs, driver.id);
    }
    // Packing runs even when nothing was added, and changed() has already run, so a refused
    // connect still moves the generation.
    packConnections();
}

void Document::disconnect(int driverSlot, int loadSlot) {
    changed();
    elProp& driver = elements_[std::size_t(driverSlot)];
    elProp& load = elements_[std::size_t(loadSlot)];
    // Clears every entry naming the partner on both sides, duplicates included.
    removeAll(load.inputs, driver.id);
    removeAll(driver.outputs, load.id);
    packConnections();
}

void Document::unlink(int slot) {
    const elProp& e = elements_[std::size_t(slot)];
    const QString id = e.id;
    for (const QString& driverId : e.inputs) {
        if (driverId.isEmpty())
            continue;
        // Lookups inside the loops reuse the index, because removeAll changes only list entries
        // and never ids or used flags; changed() comes after both loops.
        const int d = findElementById(driverId);
        if (d >= 0)
            removeAll(elements_[std::size_t(d)].outputs, id);
    }
    for (const QString& loadId : e.outputs) {
        if (loadId.isEmpty())
            continue;
        const int l = findElementById(loadId);
        if (l >= 0)
            removeAll(elements_[std::size_t(l)].inputs, id);
    }
    changed();
    packConnections();
}

void Document::packConnections() {
    // Calls changed() itself, so callers that have already done so move the generation twice.
    changed();
    for (elProp& e : elements_) {
        pack(e.outputs);
        pack(e.inputs);
    }
}

} // namespace korvane
