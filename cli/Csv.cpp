#include "Csv.h"

#include "files/TextLines.h"
#include "platform/os/Cp1251.h"

#include <QStringDecoder>
#include <algorithm>

namespace korvane::cli {

namespace {

// Whether the bytes decode as UTF-8 without an error; an incomplete sequence at the end is one.
bool isValidUtf8(QByteArrayView bytes) {
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return true;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

} // namespace

QByteArray csvUtf8(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // The reader skips the mark; text that is not valid UTF-8 after it is decoded with
        // replacement characters, as the editor reads such a file.
        if (isValidUtf8(QByteArrayView(bytes).sliced(3)))
            return bytes;
        return decodeTextFile(bytes).toUtf8();
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return decodeTextFile(bytes).toUtf8();
    if (isValidUtf8(bytes))
        return bytes;
    return fromCp1251(bytes).toUtf8();
}

QString csvText(QByteArrayView field) {
    // QString::fromUtf8 would drop a leading mark, so a field holding one read back shorter.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(field);
}

namespace {

// Whether a field must be quoted to be read back as it is, or to be seen as text by a
// spreadsheet: a first character that starts a formula or is a byte-order mark; a separator
// (a comma, or the semicolon of spreadsheets in many languages), a quote or a blank anywhere;
// a control or invisible formatting character (a direction mark, a zero-width space).
bool needsQuotes(const QString& text) {
    if (text.isEmpty())
        return true;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case 0xFEFF:
        return true;
    default:
        break;
    }
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('"') ||
               c.isSpace() || c.category() == QChar::Other_Control ||
               c.category() == QChar::Other_Format;
    });
}

} // namespace

QString csvField(const QString& text) {
    if (!needsQuotes(text))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList& fields) {
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields)
        out.append(csvField(f));
    return out.join(QLatin1Char(','));
}

CsvReader::CsvReader(QByteArray utf8) : text_(std::move(utf8)) {
    p_ = text_.data(); // the reader's own copy: quoted fields are rewritten in it
    end_ = p_ + text_.size();
    if (text_.startsWith("\xEF\xBB\xBF"))
        p_ += 3;
}

QStringList CsvReader::fieldTexts() const {
    QStringList texts;
    texts.reserve(qsizetype(fields_.size()));
    for (const QByteArrayView field : fields_)
        texts.append(csvText(field));
    return texts;
}

bool CsvReader::next() {
    fields_.clear();
    while (p_ < end_ && atLineEnd()) // blank lines
        skipLineEnd();
    if (p_ >= end_)
        return false;
    recordLine_ = line_;
    for (;;) {
        if (p_ < end_ && *p_ == '"') {
            if (!quotedField())
                return false;
        } else {
            const char* begin = p_;
            while (!atLineEnd() && *p_ != ',')
                ++p_;
            fields_.emplace_back(begin, p_ - begin);
        }
        if (p_ < end_ && *p_ == ',') {
            ++p_;
            continue; // a comma at the line end leaves one more, empty field
        }
        break;
    }
    if (p_ < end_)
        skipLineEnd();
    return true;
}

// Steps over one line end (CR LF counts as one).
void CsvReader::skipLineEnd() {
    if (*p_ == '\r' && p_ + 1 < end_ && p_[1] == '\n')
        ++p_;
    ++p_;
    ++line_;
}

bool CsvReader::quotedField() {
    const int opened = line_;
    ++p_;
    char* const begin = p_;
    char* out = p_; // never ahead of p_: the field's text is at most as long as its quoted form
    for (;;) {
        if (p_ >= end_)
            return fail(QStringLiteral("line %1: a quoted field is not closed").arg(opened));
        const char c = *p_++;
        if (c == '"') {
            if (p_ < end_ && *p_ == '"') { // a doubled quote stands for one
                *out++ = *p_++;
                continue;
            }
            break;
        }
        if (c == '\n' || (c == '\r' && !(p_ < end_ && *p_ == '\n')))
            ++line_;
        *out++ = c;
    }
    fields_.emplace_back(begin, out - begin);
    if (!atLineEnd() && *p_ != ',')
        return fail(QStringLiteral("line %1: text after a closing quote").arg(line_));
    return true;
}

bool CsvReader::fail(const QString& error) {
    error_ = error;
    p_ = end_;
    return false;
}

} // namespace korvane::cli
