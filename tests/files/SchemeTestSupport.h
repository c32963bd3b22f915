#pragma once

#include "model/Kinds.h"
#include "session/Editor.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace korvane::test {

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QString testData(const char* name) {
    return QStringLiteral(KORVANE_TEST_DATA "/") + QString::fromUtf8(name);
}

// Places an element in `slot` with a fresh random id and returns the slot.
inline int place(Editor& s, int slot, const QString& type, const QString& name, int x, int y,
                 int inputCount) {
    elProp& e = s.document.edit(std::size_t(slot));
    e = elProp{};
    e.used = true;
    e.name = name;
    e.id = s.document.makeElementId();
    e.type = type;
    e.inputCount = inputCount;
    e.hasOutput = type != OutputType;
    e.x = x;
    e.y = y;
    e.width = s.session.elementSize(type, true);
    e.height = s.session.elementSize(type, false);
    return slot;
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
    const int a = place(s, 0, InputType, QStringLiteral("Вход А"), 10, 20, 0);
    const int b = place(s, 1, InputType, QStringLiteral("Вход: Б"), 10, 80, 0);
    const int g = place(s, 2, AndType, QStringLiteral("Ёлка-И"), 60, 40, 3);
    place(s, 3, NotType, QStringLiteral("Удалённый"), 1, 2, 1);
    s.document.edit(3).used = false;
    const int x = place(s, 4, XorType, QStringLiteral("Сумма №2"), -15, 300, 2);
    place(s, 5, OrType, QStringLiteral("Старый"), 7, 7, 2);
    s.document.edit(5).used = false;
    const int o = place(s, 6, OutputType, QStringLiteral("Выход"), 200, 40, 1);
    s.document.edit(std::size_t(a)).active = true;
    s.document.edit(std::size_t(g)).inverted = true;
    wire(s, a, g);
    wire(s, b, g);
    wire(s, a, x);
    wire(s, g, x);
    wire(s, x, o);
}

} // namespace korvane::test
