/*
 * Keeps combo boxes and list widgets in sortsBefore order by binary-search insertion, which
 * assumes the rows are already in that order, and finds or removes list rows by text.
 */
#include "SortedItems.h"

#include <QComboBox>
#include <QListWidget>

namespace korvane {

bool sortsBefore(const QString& a, const QString& b) {
    // Case only decides between strings that are equal ignoring case, with upper case first:
    // "Beta" comes before "beta".
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

namespace {
// First row whose text sorts after `text` (binary search over rows 0..count-1).
template <typename TextAt> int upperRow(int count, const QString& text, TextAt textAt) {
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        // Equal texts move lo past them: inserting "Beta" into Alpha, Beta gives row 2.
        if (sortsBefore(text, textAt(mid)))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}
} // namespace

void addSorted(QComboBox* box, const QString& text) {
    box->insertItem(upperRow(box->count(), text, [box](int row) { return box->itemText(row); }),
                    text);
}

void addSorted(QListWidget* list, const QString& text) {
    list->insertItem(
        upperRow(list->count(), text, [list](int row) { return list->item(row)->text(); }), text);
}

bool removeExact(QListWidget* list, const QString& text) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == text) {
            // takeItem releases the item without deleting it.
            delete list->takeItem(row);
            return true;
        }
    }
    return false;
}

int chosenRow(const QListWidget* list) {
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    // Only the first selected item counts.
    return chosen.isEmpty() ? -1 : list->row(chosen.constFirst());
}

} // namespace korvane
