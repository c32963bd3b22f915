/*
 * Tests parseDecimal and flag. parseDecimal accepts only one optional sign followed by ASCII
 * digits whose value fits an int, and returns nullopt for anything else. flag writes booleans as 1
 * and 0.
 */
#include "model/TextValues.h"

#include <gtest/gtest.h>

using namespace korvane;

TEST(TextValues, DecimalsAreWholeSignedAsciiNumbersThatFit) {
    struct Case {
        const char16_t* text;
        std::optional<int> value;
    };
    // The bounds sit at the int limits, and one past the top fails rather than wrapping. The
    // lowest value is written as -2147483647 - 1 because 2147483648 alone does not fit an int
    // before it is negated.
    const Case cases[] = {
        {u"5", 5},
        {u"+5", 5},
        {u"-5", -5},
        {u"007", 7},
        {u"-0", 0},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"2147483648", std::nullopt},
        {u"99999999999", std::nullopt},
        {u"", std::nullopt},
        {u"+", std::nullopt},
        {u"-", std::nullopt},
        {u"--5", std::nullopt},
        {u"+-5", std::nullopt},
        {u"5-", std::nullopt},
        {u" 5", std::nullopt},
        {u"5 ", std::nullopt},
        {u"\t5", std::nullopt},
        {u"5\n", std::nullopt},
        {u"\u00a05", std::nullopt},
        {u"1 000", std::nullopt},
        {u"1,000", std::nullopt},
        {u"1e3", std::nullopt},
        {u"0x10", std::nullopt},
        {u"\u0663", std::nullopt}, // another script's digit
        {u"\uff15", std::nullopt}, // a full-width digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDecimal(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(TextValues, FlagsAreOneAndZero) {
    EXPECT_EQ(flag(true), "1");
    EXPECT_EQ(flag(false), "0");
}
