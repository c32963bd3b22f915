#pragma once

#include "SchemeTestSupport.h"

namespace korvane::test {

// The circuit of tests/data/small.kvb and small.kvs: an active input point drives a NOT
// element that drives an output point. The elements sit in slots 0, 2 and 5, with free slots
// between them, so that only their order among the used elements reaches the file.
inline void buildSmallCircuit(Editor& s) {
    const int in = placeElement(s, 0, InputType, {.name = QStringLiteral("Вход"), .at = {10, 20}});
    placeElement(s, 1, AndType, {.name = QStringLiteral("Удалён")});
    s.document.edit(1).used = false;
    const int inv = placeElement(s, 2, NotType, {.name = QStringLiteral("НЕ"), .at = {60, 15}});
    const int out =
        placeElement(s, 5, OutputType, {.name = QStringLiteral("Выход"), .at = {120, 20}});
    s.document.edit(std::size_t(in)).active = true;
    wire(s, in, inv);
    wire(s, inv, out);
}

// The table after loading the small circuit: the elements in slots 0 to 2 with the ids
// "0" to "2".
inline void expectSmallCircuitLoaded(const Editor& s) {
    ASSERT_EQ(s.document.usedCount(), 3);
    const elProp& in = s.elements[0];
    EXPECT_EQ(in.name, "Вход");
    EXPECT_EQ(in.id, "0");
    EXPECT_EQ(in.type, InputType);
    EXPECT_EQ(in.inputCount, 0);
    EXPECT_EQ(in.x, 10);
    EXPECT_EQ(in.y, 20);
    EXPECT_EQ(in.width, 25);
    EXPECT_EQ(in.height, 25);
    EXPECT_TRUE(in.active);
    EXPECT_FALSE(in.inverted);
    EXPECT_TRUE(in.hasOutput);
    EXPECT_EQ(in.inputs, LinkList{});
    EXPECT_EQ(in.outputs, (LinkList{"1"}));

    const elProp& inv = s.elements[1];
    EXPECT_EQ(inv.name, "НЕ");
    EXPECT_EQ(inv.id, "1");
    EXPECT_EQ(inv.type, NotType);
    EXPECT_EQ(inv.inputCount, 1);
    EXPECT_EQ(inv.x, 60);
    EXPECT_EQ(inv.y, 15);
    EXPECT_EQ(inv.width, 25);
    EXPECT_EQ(inv.height, 40);
    EXPECT_FALSE(inv.active);
    EXPECT_TRUE(inv.hasOutput);
    EXPECT_EQ(inv.inputs, (LinkList{"0"}));
    EXPECT_EQ(inv.outputs, (LinkList{"2"}));

    const elProp& out = s.elements[2];
    EXPECT_EQ(out.name, "Выход");
    EXPECT_EQ(out.id, "2");
    EXPECT_EQ(out.type, OutputType);
    EXPECT_EQ(out.inputCount, 1);
    EXPECT_EQ(out.x, 120);
    EXPECT_EQ(out.y, 20);
    EXPECT_FALSE(out.hasOutput);
    EXPECT_EQ(out.inputs, (LinkList{"1"}));
    EXPECT_EQ(out.outputs, LinkList{});
}

} // namespace korvane::test
