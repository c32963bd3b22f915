/*
 * Checks the code-page 1251 conversions against Qt's own windows-1251 decoder and against fixed
 * expectations. Each of the 256 bytes must decode as Qt decodes it, and Cyrillic text must
 * round-trip at one byte per character. Every UTF-16 unit with no byte turns into one question
 * mark, and a zero byte stays an ordinary character. fitsCp1251 must agree with what decoding can
 * produce.
 */
#include "platform/os/Cp1251.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace korvane;

TEST(Cp1251, EveryByteDecodesAsTheSystemConverterDoes) {
    // Stateless keeps nothing between calls, so one decoder can decode each single byte
    // independently of the ones before it.
    QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        GTEST_SKIP() << "this Qt has no windows-1251 converter";
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        EXPECT_EQ(fromCp1251(byte), decoder.decode(byte)) << b;
    }
}

TEST(Cp1251, CyrillicRoundTripsOneBytePerCharacter) {
    const QString text = QStringLiteral("АБВ абв Ёё №€ Test");
    const QByteArray bytes = toCp1251(text);
    // One byte per UTF-16 unit, so equal sizes show that every character here, the Euro and numero
    // signs included, has its own byte.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(bytes.left(3), QByteArray("\xC0\xC1\xC2"));
    EXPECT_EQ(fromCp1251(bytes), text);
}

TEST(Cp1251, CharacterOutsideTheCodePageBecomesOneQuestionMarkPerUnit) {
    // U+4E2D, U+00E9 and a surrogate pair (two UTF-16 units).
    EXPECT_EQ(toCp1251(QString::fromUtf8("中é\xF0\x9F\x98\x80x")), QByteArray("????x"));
}

TEST(Cp1251, ZeroByteIsAnOrdinaryCharacter) {
    EXPECT_EQ(fromCp1251(QByteArray("a\0b", 3)).size(), 3);
}

TEST(Cp1251, FitsTellsWhetherEveryUnitHasItsByte) {
    EXPECT_TRUE(fitsCp1251(u""));
    EXPECT_TRUE(fitsCp1251(QStringLiteral("АБВ абв Ёё №€ \u0098 Test")));
    // Whatever any byte decodes to must count as fitting, which ties fitsCp1251 to fromCp1251 over
    // all 256 values.
    for (int b = 0; b < 256; ++b)
        EXPECT_TRUE(fitsCp1251(fromCp1251(QByteArray(1, char(b))))) << b;
    // Units with no byte in the page, down to a lone high surrogate, must each be refused on their
    // own.
    for (const char16_t unit : {char16_t(0x00E9), char16_t(0x04B0), char16_t(0xFEFF),
                                char16_t(0x200B), char16_t(0x202E), char16_t(0xD83D)})
        EXPECT_FALSE(fitsCp1251(QStringView(&unit, 1))) << int(unit);
}
