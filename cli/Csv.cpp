#include "Csv.h"

#include "files/TextLines.h"
#include "platform/os/Cp1251.h"

#include <QStringDecoder>

namespace korvane::cli {

QString decodeCsvBytes(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
        bytes.startsWith("\xFE\xFF"))
        return decodeTextFile(bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromCp1251(bytes) : text;
}

QString csvField(const QString& text) {
    bool quote = text.isEmpty();
    for (const QChar c : text)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n') || c.isSpace())
            quote = true;
    if (!quote)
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

QStringList CsvTable::fields(std::size_t r) const {
    QStringList out;
    for (int k = 0, n = fieldCount(r); k < n; ++k)
        out.append(field(r, k).toString());
    return out;
}

// One pass over the text; the fields' text goes into the table's one string.
class CsvParser {
public:
    // The fields' text is never longer than the whole text: write it into a string of that
    // size and cut it to what was written at the end.
    explicit CsvParser(QStringView text) : p_(text.data()), end_(text.data() + text.size()) {
        table_.text_.resize(text.size());
        table_.fieldEnd_.reserve(std::size_t(text.size()) / 2 + 1); // a field and a comma
        out_ = table_.text_.data();
        first_ = out_;
    }

    std::optional<CsvTable> parse(QString* error) {
        if (p_ < end_ && *p_ == QChar(0xFEFF))
            ++p_;
        while (p_ < end_) {
            if (atLineEnd()) { // a blank line
                skipLineEnd();
                continue;
            }
            table_.recordFirst_.push_back(std::uint32_t(table_.fieldEnd_.size()));
            table_.lines_.push_back(line_);
            for (;;) {
                if (p_ < end_ && *p_ == u'"') {
                    if (!quotedField(error))
                        return std::nullopt;
                } else {
                    while (!atLineEnd() && *p_ != u',')
                        *out_++ = *p_++;
                }
                table_.fieldEnd_.push_back(std::uint32_t(out_ - first_));
                if (p_ < end_ && *p_ == u',') {
                    ++p_;
                    continue; // a comma at the line end leaves one more, empty field
                }
                break;
            }
            if (p_ < end_)
                skipLineEnd();
        }
        table_.text_.truncate(out_ - first_);
        return std::move(table_);
    }

private:
    bool atLineEnd() const { return p_ >= end_ || *p_ == u'\n' || *p_ == u'\r'; }

    // Steps over one line end (CR LF counts as one).
    void skipLineEnd() {
        if (*p_ == u'\r' && p_ + 1 < end_ && p_[1] == u'\n')
            ++p_;
        ++p_;
        ++line_;
    }

    bool quotedField(QString* error) {
        const int opened = line_;
        ++p_;
        for (;;) {
            if (p_ >= end_) {
                *error = QStringLiteral("line %1: a quoted field is not closed").arg(opened);
                return false;
            }
            const QChar c = *p_++;
            if (c == u'"') {
                if (p_ < end_ && *p_ == u'"') { // a doubled quote stands for one
                    *out_++ = *p_++;
                    continue;
                }
                break;
            }
            if (c == u'\n' || (c == u'\r' && !(p_ < end_ && *p_ == u'\n')))
                ++line_;
            *out_++ = c;
        }
        if (!atLineEnd() && *p_ != u',') {
            *error = QStringLiteral("line %1: text after a closing quote").arg(line_);
            return false;
        }
        return true;
    }

    const QChar* p_;
    const QChar* end_;
    QChar* out_;         // where the next character of a field goes
    const QChar* first_; // the start of the fields' text
    int line_ = 1;
    CsvTable table_;
};

std::optional<CsvTable> parseCsv(QStringView text, QString* error) {
    if (std::uint64_t(text.size()) >= std::uint64_t(UINT32_MAX)) {
        *error = QStringLiteral("the table is too large");
        return std::nullopt;
    }
    return CsvParser(text).parse(error);
}

} // namespace korvane::cli
