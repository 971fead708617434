#pragma once

#include "playlist.h"
#include "playlistformat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

// A format as one compact JSON object on one line: "name", "extension", "header", "body",
// "footer".
QByteArray formatJson(const QString &name, const PlayListFormat &format);

// A loaded play list as one compact JSON object on one line: "complete", "entries" (objects with
// "folder" and "name", in order) and "folder", written as it goes; the bytes are those that
// QJsonDocument writes for the same object.
void writePlayListJson(QIODevice &output, const QString &folder, const PlayList &entries,
                       bool complete);

// Appends text as a JSON string, quotes included, escaped as QJsonDocument escapes it. Each
// byte that is no part of a UTF-8 character (a name of a file system's bytes) is U+FFFD.
void appendJsonUtf8(QByteArray &out, QByteArrayView utf8);
void appendJsonString(QByteArray &out, const QString &text);
