#include "jsonoutput.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A JSON string as QJsonDocument writes it, quotes included.
QByteArray JsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// Where the JSON string that opens at position `at` of text ends: just past its closing quote.
qsizetype EndOfJsonString(const QByteArray &text, qsizetype at)
{
    qsizetype i = at + 1;
    while (text.at(i) != '"')
        i += text.at(i) == '\\' ? 2 : 1;
    return i + 1;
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
    // One QJsonObject per entry costs several times what the reader does; instead the names of
    // a batch go through one array of strings, and a folder is written again only when it
    // changes, as it seldom does from one entry to the next.
    constexpr qsizetype BatchSize = 4096;
    QString lastFolder;
    QByteArray lastFolderJson = JsonString(lastFolder);

    output.write(complete ? "{\"complete\":true,\"entries\":["
                          : "{\"complete\":false,\"entries\":[");
    for (qsizetype start = 0; start < entries.size(); start += BatchSize) {
        const qsizetype end = qMin(start + BatchSize, entries.size());
        QJsonArray names;
        for (qsizetype i = start; i < end; ++i)
            names.append(entries.at(i).fileName);
        const QByteArray namesJson = QJsonDocument(names).toJson(QJsonDocument::Compact);

        QByteArray batch;
        batch.reserve(namesJson.size() * 2);
        qsizetype at = 1; // past the array's "["
        for (qsizetype i = start; i < end; ++i) {
            if (entries.at(i).folder != lastFolder) {
                lastFolder = entries.at(i).folder;
                lastFolderJson = JsonString(lastFolder);
            }
            const qsizetype nameEnd = EndOfJsonString(namesJson, at);
            batch += i > 0 ? ",{\"folder\":" : "{\"folder\":";
            batch += lastFolderJson;
            batch += ",\"name\":";
            batch += QByteArrayView(namesJson).sliced(at, nameEnd - at);
            batch += '}';
            at = nameEnd + 1; // past the "," between two names
        }
        output.write(batch);
    }
    output.write("],\"folder\":");
    output.write(JsonString(folder));
    output.write("}\n");
}
