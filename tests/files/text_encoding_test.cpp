// Every text document the program writes reads back with the same names: Windows-1251 without
// a mark whenever that reads back unchanged, UTF-8 with a byte-order mark otherwise.
#include "SchemeTestSupport.h"
#include "files/DocumentCommands.h"
#include "files/SchemeFile.h"
#include "files/TextLines.h"
#include "files/TextSchemeReader.h"
#include "files/TextSchemeWriter.h"
#include "platform/os/Cp1251.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvane::test {
namespace {

const QByteArray kMark = "\xEF\xBB\xBF";

// The characters of Windows-1251, in byte order.
QString codePageRepertoire() {
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    return fromCp1251(all);
}

// Characters a name may hold that the text format can carry (";" and line breaks it cannot).
bool textCarries(QChar c) {
    return c != QLatin1Char(';') && c != QLatin1Char('\r') && c != QLatin1Char('\n');
}

// A writer and a reader of one document of inputs, kept between names.
struct RoundTrip {
    FakeUi ui;
    StandaloneEditor writer{ui};
    FakeUi readerUi;
    StandaloneEditor reader{readerUi};

    // The names as read back after writing a document that holds them.
    std::vector<QString> through(const std::vector<QString>& names, QByteArray* bytes = nullptr) {
        writer.document.freeAll();
        for (std::size_t k = 0; k < names.size(); ++k)
            placeElement(writer, int(k), InputType, {.name = names[k], .at = {0, int(k)}});
        const QByteArray written = writeTextScheme(writer.elements);
        if (bytes)
            *bytes = written;
        reader.document.freeAll();
        std::vector<QString> read;
        if (!readTextScheme(reader, written))
            return read;
        for (const elProp& e : reader.elements)
            if (e.used)
                read.push_back(e.name);
        return read;
    }
};

// The bytes are the code page's own when the text fits it and the reader takes them back;
// otherwise UTF-8 after the mark. Never a substitute "?".
void expectPlainUnlessNeeded(const QByteArray& bytes) {
    if (!bytes.startsWith(kMark)) {
        EXPECT_FALSE(isUtf8WithoutMark(bytes));
        return;
    }
    const QString text = QString::fromUtf8(bytes.mid(3));
    if (fitsCp1251(text)) {
        EXPECT_TRUE(isUtf8WithoutMark(toCp1251(text))) << "marked without need";
    }
}

TEST(TextEncoding, EveryTwoCharacterNameOfTheCodePageComesBack) {
    const QString repertoire = codePageRepertoire();
    RoundTrip trip;
    int marked = 0;
    for (const QChar a : repertoire) {
        for (const QChar b : repertoire) {
            if (!textCarries(a) || !textCarries(b))
                continue;
            const QString name = QString(a) + b;
            QByteArray bytes;
            const auto read = trip.through({name}, &bytes);
            ASSERT_EQ(read, std::vector<QString>{name})
                << "name " << int(a.unicode()) << " " << int(b.unicode());
            if (bytes.startsWith(kMark))
                ++marked;
            expectPlainUnlessNeeded(bytes);
            if (::testing::Test::HasFailure())
                FAIL() << "name " << int(a.unicode()) << " " << int(b.unicode());
        }
    }
    // "Р°" is "а" in UTF-8: such pairs need the mark; most do not.
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, 4096);
}

// A few characters of every kind: the code page's, other scripts, characters that are easy to
// lose (marks, joiners, direction overrides, noncharacters) and ones beyond the BMP.
QString randomName(QRandomGenerator& random, const QString& repertoire) {
    static const std::vector<char32_t> outside = {
        0x00E9, 0x04B0, 0x0100, 0x05D0, 0x0627, 0x4E2D, 0x65E5,  0x672C,   0xAC00,  0xFEFF,
        0x200B, 0x200D, 0x202E, 0xFFFD, 0xFFFE, 0xFFFF, 0x1F600, 0x10FFFF, 0x1D11E, 0x2713};
    QString name;
    const int length = random.bounded(0, 13);
    while (name.size() < length) {
        if (random.bounded(4) == 0) {
            const char32_t c = random.bounded(3) == 0
                                   ? char32_t(random.bounded(0x20, 0x10000))
                                   : outside[std::size_t(random.bounded(int(outside.size())))];
            if ((c >= 0xD800 && c <= 0xDFFF))
                continue; // a lone half of a pair is refused, not carried
            name += QString::fromUcs4(&c, 1);
        } else {
            name += repertoire.at(random.bounded(int(repertoire.size())));
        }
        if (!textCarries(name.back()))
            name.chop(1);
    }
    return name;
}

TEST(TextEncoding, RandomNamesInAndOutsideTheCodePageComeBack) {
    const QString repertoire = codePageRepertoire();
    QRandomGenerator random(20261217);
    RoundTrip trip;
    for (int round = 0; round < 3000; ++round) {
        std::vector<QString> names(std::size_t(random.bounded(1, 8)));
        // Some documents hold only code-page names, which must stay mark-less where they can.
        const bool onlyCodePage = round % 2 == 0;
        for (QString& n : names) {
            n = randomName(random, repertoire);
            if (onlyCodePage && !fitsCp1251(n))
                n = repertoire.mid(random.bounded(0, 200), random.bounded(0, 6));
            n.remove(QLatin1Char(';')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        }
        QByteArray bytes;
        ASSERT_EQ(trip.through(names, &bytes), names) << "round " << round;
        expectPlainUnlessNeeded(bytes);
    }
}

// Files an older Korvane wrote in Windows-1251 whose bytes are valid UTF-8 of characters
// outside the code page read as they were written.
TEST(TextEncoding, OldCodePageFilesThatLookLikeUtf8ReadAsWritten) {
    for (const char* name : {"Т°", "Вё", "Ц№", "ЖЁ", "Пі"}) {
        const QString expected = QString::fromUtf8(name);
        const QByteArray file = toCp1251(
            QStringLiteral("!<KVSF>\n@Ver:1;\r\n0x1:%1;0x2:0;0x3:InputType;\r\n").arg(expected));
        FakeUi ui;
        StandaloneEditor s(ui);
        ASSERT_TRUE(readTextScheme(s, file));
        EXPECT_EQ(s.elements[0].name, expected) << name;
    }
}

// Through Save and Open: the file the editor writes opens with the names it had.
TEST(TextEncoding, SavedFilesOpenWithTheSameNames) {
    QTemporaryDir dir;
    const QString repertoire = codePageRepertoire();
    QRandomGenerator random(7);
    for (int round = 0; round < 40; ++round) {
        FakeUi ui;
        StandaloneEditor s(ui);
        std::vector<QString> names;
        for (int k = 0; k < 50; ++k) {
            QString n = randomName(random, repertoire);
            n.remove(QChar(0)); // Save refuses a NUL in a name, in either format
            names.push_back(n);
            placeElement(s, k, AndType, {.name = n, .at = {k, k}});
        }
        s.session.file.format = 2;
        const QString path = dir.filePath(QStringLiteral("round%1.kvs").arg(round));
        ASSERT_TRUE(SaveScheme(s, path)) << ui.lastText().toStdString();
        SetDocumentFile(s, {}); // released, as by "Новый"
        FakeUi otherUi;
        StandaloneEditor opened(otherUi);
        ASSERT_TRUE(LoadScheme(opened, path));
        for (int k = 0; k < 50; ++k)
            ASSERT_EQ(opened.elements[std::size_t(k)].name, names[std::size_t(k)]);
    }
}

TEST(TextEncoding, LoneSurrogateIsRefusedWithItsOwnMessage) {
    QTemporaryDir dir;
    FakeUi ui;
    StandaloneEditor s(ui);
    const QString name = QStringLiteral("a") + QChar(0xD83D);
    placeElement(s, 0, InputType, {.name = name});
    s.session.file.format = 2;
    const QString path = dir.filePath("lone.kvs");
    EXPECT_FALSE(SaveScheme(s, path));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              QStringLiteral("Имя элемента \"%1\" содержит испорченный знак (половину суррогатной "
                             "пары UTF-16), и файл не может его сохранить.\nПереименуйте элемент.")
                  .arg(name));
}

} // namespace
} // namespace korvane::test
