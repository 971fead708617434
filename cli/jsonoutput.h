#pragma once

#include "playlist.h"
#include "playlistformat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

// A format as one compact JSON object on one line: "name", "extension", "header", "body",
// "footer".
QByteArray FormatJson(const QString &name, const PlayListFormat &format);

// A loaded play list as one compact JSON object on one line: "complete", "entries" (objects with
// "folder" and "name", in order) and "folder", written as it goes; the bytes are those that
// QJsonDocument writes for the same object.
void WritePlayListJson(QIODevice &output, const QString &folder, const PlayList &entries,
                       bool complete);

// Appends text as a JSON string, quotes included, escaped as QJsonDocument escapes it. Bytes
// that are not UTF-8 are taken as Latin-1 characters, one byte one character.
void AppendJsonUtf8(QByteArray &out, QByteArrayView utf8);
void AppendJsonString(QByteArray &out, const QString &text);
