#pragma once

#include "cataloguefixture.h"
#include "playlistreader.h"
#include "playlistrows.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A reader over the real settings store in a fresh temp folder, with one stored format and
// play-list files written into a temp folder.
class ReaderFixture : public CatalogueFixture
{
public:
    ReaderFixture();

    // Stores a format for the extension ".tpl" (the extension of Write's files).
    void addFormat(const QString &header, const QString &body, const QString &footer);
    void addFormat(const QString &header, const QString &body, const QString &footer,
                   const FormatOptions &options);
    // Writes bytes to a file named name (".tpl" by default) and gives its path.
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("list.tpl"));
    // Loads path into entries and folder, which start as initialEntries() and InitialFolder.
    PlayListReader::Result load(const QString &path);

    static PlayList initialEntries();
    static inline const QString InitialFolder = QStringLiteral("/initial");
    static inline const QString DefaultFolder = QStringLiteral("/default");

    // The number of file descriptors this process has open.
    static int openFileCount();

    PlayListReader reader;
    QTemporaryDir dir;
    PlayList entries;
    QString folder;
};
