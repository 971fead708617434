#include "jsonoutput.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The values of a JSON array as QJsonDocument writes them, without the enclosing brackets, so
// that every string is escaped by Qt however it is spliced.
QByteArray ArrayItems(const QJsonArray &array)
{
    const QByteArray text = QJsonDocument(array).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

} // namespace

QByteArray FormatJson(const QString &name, const PlayListFormat &format)
{
    const QJsonObject object{
        {QStringLiteral("name"), name},
        {QStringLiteral("extension"), format.extension},
        {QStringLiteral("header"), format.header},
        {QStringLiteral("body"), format.body},
        {QStringLiteral("footer"), format.footer},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

void WritePlayListJson(QIODevice &output, const QString &folder, const PlayList &entries,
                       bool complete)
{
    constexpr qsizetype BatchSize = 4096;

    output.write(complete ? "{\"complete\":true,\"entries\":["
                          : "{\"complete\":false,\"entries\":[");
    for (qsizetype start = 0; start < entries.size(); start += BatchSize) {
        const qsizetype end = qMin(start + BatchSize, entries.size());
        QJsonArray batch;
        for (qsizetype i = start; i < end; ++i) {
            batch.append(QJsonObject{{QStringLiteral("name"), entries[i].fileName},
                                     {QStringLiteral("folder"), entries[i].folder}});
        }
        if (start > 0)
            output.write(",");
        output.write(ArrayItems(batch));
    }
    output.write("],\"folder\":");
    output.write(ArrayItems(QJsonArray{folder}));
    output.write("}\n");
}
