#pragma once

#include <QString>
#include <QStringList>

namespace korvane {

// A history record is an action word, "<", then fields each ended by ";" or ">". Inside a
// field the terminators and the escape character itself are preceded by "\", so a name holding
// ";" or ">" comes back whole; fields without those characters are written as they are.
inline constexpr int kMaxRecordFields = 20; // records of this program have at most 13

struct HistoryRecord {
    QString action;
    QStringList fields;
};

QString escapeRecordField(const QString& field);
// "action<f0;f1;...;fn>"; with no fields just "action<".
QString composeRecord(const QString& action, const QStringList& fields);
// Action: the text before the first "<" (the whole text when there is none). Fields: every
// piece ended by an unescaped ";" or ">", unescaped, at most kMaxRecordFields of them; text
// after the last terminator is ignored.
HistoryRecord parseRecord(const QString& text);

// Lists of ids inside a record: each id followed by "." (a "." or "\" inside an id is escaped
// with "\"). Reading ignores text after the last ".".
QString composeIdList(const QStringList& ids);
QStringList parseIdList(const QString& list);

} // namespace korvane
