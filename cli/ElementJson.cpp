/*
 * Writes the element table as JSON: one object per used slot, ascending by slot, with the
 * document's format beside it. Link lists are cut after their last non-empty entry.
 */
#include "ElementJson.h"

#include "session/Editor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace korvane::cli {

namespace {

// The entries up to the last non-empty one; an empty entry before it stays as "".
QJsonArray linksJson(const LinkList& links) {
    // Counts back from the end past the empty entries: ["a", "", "b", "", ""] gives ["a", "",
    // "b"], and an all-empty list gives [].
    int count = kMaxLinks;
    while (count > 0 && links[std::size_t(count - 1)].isEmpty())
        --count;
    QJsonArray out;
    for (int k = 0; k < count; ++k)
        out.append(links[std::size_t(k)]);
    return out;
}

QJsonObject elementJson(int slot, const elProp& e) {
    return QJsonObject{
        {QStringLiteral("slot"), slot},
        {QStringLiteral("name"), e.name},
        {QStringLiteral("id"), e.id},
        {QStringLiteral("type"), e.type},
        {QStringLiteral("inputCount"), e.inputCount},
        {QStringLiteral("hasOutput"), e.hasOutput},
        {QStringLiteral("x"), e.x},
        {QStringLiteral("y"), e.y},
        {QStringLiteral("width"), e.width},
        {QStringLiteral("height"), e.height},
        {QStringLiteral("active"), e.active},
        {QStringLiteral("inverted"), e.inverted},
        {QStringLiteral("inputs"), linksJson(e.inputs)},
        {QStringLiteral("outputs"), linksJson(e.outputs)},
    };
}

} // namespace

// Unused slots are skipped, but each object keeps its slot number, so gaps in the numbers show
// where they were.
QByteArray elementTableJson(const Editor& s) {
    QJsonArray elements;
    for (int i = 0; i < kMaxElements; ++i)
        if (s.elements[i].used)
            elements.append(elementJson(i, s.elements[i]));
    const QJsonObject root{{QStringLiteral("format"), s.session.file.format},
                           {QStringLiteral("elements"), elements}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace korvane::cli
