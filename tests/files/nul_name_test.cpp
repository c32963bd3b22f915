// A name holding a NUL is refused by Save and Save as in both formats before the file is
// touched (the binary reader would end the name at the zero byte).
#include "SchemeTestSupport.h"
#include "files/DocumentCommands.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvane::test {
namespace {

// Three characters: "a", a zero character, then "b".
const QString kName = QStringLiteral("a") + QChar(0) + QStringLiteral("b");

// The warning shows the NUL as "␀" and the path in native separators, so the expected text matches
// on every platform.
QString refusal(const QString& path) {
    return QStringLiteral("Не удается сохранить файл \"%1\". Имя элемента \"a␀b\" содержит "
                          "нулевой знак (NUL, показан как \"␀\"), а его не может хранить ни "
                          "один формат Korvane.\nПереименуйте элемент.")
        .arg(QDir::toNativeSeparators(path));
}

TEST(NulInName, SaveAndSaveAsRefuseItInBothFormats) {
    struct Case {
        const char* file;
        int format;
        bool saveAs;
    };
    // Format 1 goes with .kvb and format 2 with .kvs; each is tried through plain Save of an
    // already titled document and through Save as with the path from the fake dialog.
    const Case cases[] = {
        {"doc.kvb", 1, false},
        {"doc.kvs", 2, false},
        {"doc.kvb", 1, true},
        {"doc.kvs", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.saveAs ? " as" : ""));
        QTemporaryDir dir;
        FakeUi ui;
        StandaloneEditor s(ui);
        placeElement(s, 0, InputType, {.name = QStringLiteral("plain")});
        placeElement(s, 1, OutputType, {.name = kName});
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        // The file starts out holding "old", so the test can see afterwards that it was left
        // untouched.
        writeBytes(path, "old");
        if (c.saveAs) {
            ui.saveChoices.push_back(FileChoice{path, c.format});
            saveDocumentAs(s);
        } else {
            // Plain Save needs the document already tied to a file and format; Save as takes both
            // from the queued FileChoice instead.
            s.session.file.format = c.format;
            SetDocumentFile(s, path);
            saveDocument(s);
        }
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].icon, Icon::Warning);
        EXPECT_EQ(ui.shown[0].text, refusal(path));
        EXPECT_EQ(readDocumentFile(s, path), "old");
        // No temporary or side file is left beside the document: the folder holds only the
        // original file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList{QString::fromLatin1(c.file)});
    }
}

} // namespace
} // namespace korvane::test
