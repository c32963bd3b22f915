/*
 * Russian message texts that the scheme readers show for newer versions, damaged files, a full
 * table and a missing version line.
 */
#pragma once

#include <QString>

namespace korvane {

// Texts the document readers and writers show.
inline const QString kNewerBinaryVersion =
    QStringLiteral("Версия файла выше, чем ожидалось.\nНевозможно открыть.");
inline const QString kDamagedFile = QStringLiteral("Ошибка! Поврежденный файл.");
// The text reader shows this when no free slot is left for the next element line.
inline const QString kNoMoreRoom = QStringLiteral("Ошибка. Нет больше места.");
inline const QString kNoVersionQuestion =
    QStringLiteral("Нет информации о версии файла.\nВозможно он поврежден или имеет неверный "
                   "формат.\nПопытаться открыть его?");
inline const QString kNewerTextVersion =
    QStringLiteral("Версия файла выше, чем ожидалось.\nОбновите программу.");

} // namespace korvane
