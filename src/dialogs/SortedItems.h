#pragma once

#include <QString>

class QComboBox;
class QListWidget;

namespace korvane {

// Alphabetical order of the sorted lists: case-insensitive first, then case-sensitive so that
// the order never depends on insertion.
bool sortsBefore(const QString& a, const QString& b);

// Inserts `text` at its sorted place, after equal entries.
void addSorted(QComboBox* box, const QString& text);
void addSorted(QListWidget* list, const QString& text);

// Removes the first entry whose text equals `text` exactly; false when there is none.
bool removeExact(QListWidget* list, const QString& text);

// Row of the entry the user has chosen, -1 when none is chosen.
int chosenRow(const QListWidget* list);

} // namespace korvane
