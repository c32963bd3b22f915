#pragma once

#include "model/Kinds.h"
#include "platform/os/FileLock.h"
#include "session/Editor.h"
#include "support/PlaceElement.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace korvane::test {

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The bytes of a file the editor may hold. On Windows its hold shares nothing with other
// handles, so the file it holds is read through the hold, as the editor itself can.
inline QByteArray readDocumentFile([[maybe_unused]] Editor& s, const QString& path) {
#ifdef _WIN32
    auto* held = dynamic_cast<LockedFile*>(s.session.file.hold.get());
    if (held && QFileInfo(s.session.file.name) == QFileInfo(path)) {
        QByteArray data;
        QString error;
        return held->readAll(&data, &error) ? data : QByteArray();
    }
#endif
    return readBytes(path);
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QString testData(const char* name) {
    return QStringLiteral(KORVANE_TEST_DATA "/") + QString::fromUtf8(name);
}

// Wires the output of `driver` to the next free input of `load`, on both sides.
inline void wire(Editor& s, int driver, int load) {
    elProp& d = s.document.edit(std::size_t(driver));
    elProp& l = s.document.edit(std::size_t(load));
    auto freeEntry = [](LinkList& list) -> QString& {
        for (QString& entry : list)
            if (entry.isEmpty())
                return entry;
        return list[kMaxLinks - 1];
    };
    freeEntry(d.outputs) = l.id;
    freeEntry(l.inputs) = d.id;
}

// A wired circuit with Cyrillic names in slots 0, 1, 2, 4 and 6; slots 3 and 5 are free but
// hold stale data of earlier elements, so the file indexes differ from the slots.
inline void buildWiredCircuit(Editor& s) {
    const int a = placeElement(s, 0, InputType, {.name = QStringLiteral("Вход А"), .at = {10, 20}});
    const int b =
        placeElement(s, 1, InputType, {.name = QStringLiteral("Вход: Б"), .at = {10, 80}});
    const int g = placeElement(s, 2, AndType,
                               {.name = QStringLiteral("Ёлка-И"), .at = {60, 40}, .inputCount = 3});
    placeElement(s, 3, NotType, {.name = QStringLiteral("Удалённый"), .at = {1, 2}});
    s.document.edit(3).used = false;
    const int x =
        placeElement(s, 4, XorType, {.name = QStringLiteral("Сумма №2"), .at = {-15, 300}});
    placeElement(s, 5, OrType, {.name = QStringLiteral("Старый"), .at = {7, 7}});
    s.document.edit(5).used = false;
    const int o =
        placeElement(s, 6, OutputType, {.name = QStringLiteral("Выход"), .at = {200, 40}});
    s.document.edit(std::size_t(a)).active = true;
    s.document.edit(std::size_t(g)).inverted = true;
    wire(s, a, g);
    wire(s, b, g);
    wire(s, a, x);
    wire(s, g, x);
    wire(s, x, o);
}

} // namespace korvane::test
