#pragma once

#include "playlistentry.h"
#include "playlistformat.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// A format as one compact JSON object on one line: "name", "extension", "header", "body",
// "footer".
QByteArray FormatJson(const QString &name, const PlayListFormat &format);

// A loaded play list as one compact JSON object on one line: "complete", "entries" (objects with
// "name" and "folder", in order) and "folder". Every string is escaped by QJsonDocument; the
// entries are written in batches, so that a long play list is never held twice as JSON.
void WritePlayListJson(QIODevice &output, const QString &folder, const PlayList &entries,
                       bool complete);
