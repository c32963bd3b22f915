/*
 * Tests the text form of history records: the action, '<', then fields separated by ';' with '>'
 * after the last, where ';', '>' and backslash are escaped with a backslash. Id lists put a dot
 * after each id. Parsing keeps only fields closed by a terminator, and at most kMaxRecordFields of
 * them.
 */
#include "edit/HistoryRecord.h"

#include <gtest/gtest.h>

using namespace korvane;

TEST(HistoryRecord, OrdinaryFieldsAreWrittenAsTheyAre) {
    EXPECT_EQ(composeRecord("rename", {"InputPoint1", "Lamp"}), "rename<InputPoint1;Lamp>");
    EXPECT_EQ(composeRecord("moved", {"10", "20", "110", "60"}), "moved<10;20;110;60>");
    // With no fields nothing follows the '<', not even '>'.
    EXPECT_EQ(composeRecord("add", {}), "add<");
    EXPECT_EQ(composeRecord("x", {""}), "x<>");
    EXPECT_EQ(composeIdList({"abc", "def"}), "abc.def.");
    EXPECT_EQ(composeIdList({}), "");
}

TEST(HistoryRecord, SpecialCharactersSurviveARoundTrip) {
    // '<' needs no escape, since only the first one splits off the action; each ';', '>' and
    // backslash gains a backslash.
    const QStringList fields = {"A;B", "x>y", "back\\slash", ";>\\", "", "a<b", "end\\"};
    const QString text = composeRecord("rename", fields);
    EXPECT_EQ(text, "rename<A\\;B;x\\>y;back\\\\slash;\\;\\>\\\\;;a<b;end\\\\>");
    const HistoryRecord r = parseRecord(text);
    EXPECT_EQ(r.action, "rename");
    EXPECT_EQ(r.fields, fields);

    const QStringList ids = {"a.b", "c\\", ".", "plain"};
    EXPECT_EQ(parseIdList(composeIdList(ids)), ids);
    // An id list inside a record field: both levels of escaping undo cleanly.
    const HistoryRecord d = parseRecord(composeRecord("delete", {composeIdList(ids)}));
    EXPECT_EQ(parseIdList(d.fields.value(0)), ids);
}

TEST(HistoryRecord, ParsingReadsFieldsUpToTheLastTerminator) {
    struct Case {
        QString text, action;
        QStringList fields;
    };
    // Text after the last ';' or '>' is dropped, and '>' does not end the record. Only the first
    // '<' separates the action, text without '<' has no fields, and a trailing lone backslash
    // loses its field.
    const std::vector<Case> cases = {
        {"add<", "add", {}},
        {"moved<1;2;3;4>", "moved", {"1", "2", "3", "4"}},
        {"a<x;y>trailing", "a", {"x", "y"}},
        {"a<x;y", "a", {"x"}},
        {"a<x>y>", "a", {"x", "y"}},
        {"a<<b;", "a", {"<b"}},
        {"noopen", "noopen", {}},
        {"a<dangling\\", "a", {}},
        {"<x>", "", {"x"}},
    };
    for (const Case& c : cases) {
        const HistoryRecord r = parseRecord(c.text);
        EXPECT_EQ(r.action, c.action) << c.text.toStdString();
        EXPECT_EQ(r.fields, c.fields) << c.text.toStdString();
    }
}

TEST(HistoryRecord, AtMostTwentyFieldsAreKept) {
    QString text = "a<";
    // All 25 fields are terminated, but only the first 20 are kept, so the last kept field is 19.
    for (int i = 0; i < 25; ++i)
        text += QString::number(i) + ";";
    const HistoryRecord r = parseRecord(text);
    ASSERT_EQ(r.fields.size(), kMaxRecordFields);
    EXPECT_EQ(r.fields.back(), "19");
}

TEST(HistoryRecord, IdListsIgnoreTextAfterTheLastDot) {
    // c has no closing dot and is dropped; two dots give two empty ids.
    EXPECT_EQ(parseIdList("a.b.c"), (QStringList{"a", "b"}));
    EXPECT_EQ(parseIdList(""), QStringList{});
    EXPECT_EQ(parseIdList(".."), (QStringList{"", ""}));
}
