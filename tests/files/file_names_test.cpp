/*
 * Checks how a dialog filter and its entry number, counted from 1, give the extension added to a
 * bare file name. Only an entry with a single *.ext pattern gives one; *.*, several patterns,
 * wildcards, entry 0 and entries past the end give none. withDefaultExtension adds it only when
 * the file name itself has none, ignoring dots in folder names.
 */
#include "files/FileNames.h"

#include <gtest/gtest.h>

using namespace korvane;

TEST(FileNames, FilterEntryGivesTheExtensionOfABareName) {
    const struct {
        const char* filter;
        int index;
        const char* extension;
    } cases[] = {
        {"Korvane Binary|*.kvb|Korvane Scheme|*.kvs|Все файлы|*.*", 1, ".kvb"},
        {"Korvane Binary|*.kvb|Korvane Scheme|*.kvs|Все файлы|*.*", 2, ".kvs"},
        {"Korvane Binary|*.kvb|Korvane Scheme|*.kvs|Все файлы|*.*", 3, ""},
        {"Korvane Binary|*.kvb|Korvane Scheme|*.kvs|Все файлы|*.*", 4, ""},
        {"Korvane Binary|*.kvb|Korvane Scheme|*.kvs|Все файлы|*.*", 0, ""},
        {"Bitmap File|*.bmp|All files|*.*", 1, ".bmp"},
        {"Bitmap File|*.bmp|PNG|*.png|All files|*.*", 2, ".png"},
        {"Korvane Files|*.kvb;*.kvs|Все файлы|*.*", 1, ""},
        {"Anything|*|Log|log*.txt", 1, ""},
        {"Anything|*|Log|log*.txt", 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filterExtension(QString::fromUtf8(c.filter), c.index), c.extension)
            << c.filter << " entry " << c.index;

    EXPECT_EQ(withDefaultExtension("/a.b/t", ".kvb"), "/a.b/t.kvb");
    EXPECT_EQ(withDefaultExtension("/a/t.txt", ".kvb"), "/a/t.txt");
    EXPECT_EQ(withDefaultExtension("/a/t", ""), "/a/t");
}
