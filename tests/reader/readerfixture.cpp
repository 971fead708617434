/*
 * Puts a play-list reader over a format catalogue and a reporter, stores formats under one
 * extension and writes the files to be read. A test stores its format, writes a file and then
 * loads it.
 */
#include "readerfixture.h"

#include <QDir>
#include <QFile>

ReaderFixture::ReaderFixture() : reader(catalogue, reporter) {}

void ReaderFixture::addFormat(const QString &header, const QString &body, const QString &footer)
{
    catalogue.StoreFormat(QStringLiteral("Test"), QStringLiteral(".tpl"), header, body, footer,
                          int(catalogue.ListFormatNames().size()));
}

void ReaderFixture::addFormat(const QString &header, const QString &body, const QString &footer,
                              const FormatOptions &options)
{
    catalogue.StoreFormat(QStringLiteral("Test"),
                          {QStringLiteral(".tpl"), header, body, footer, options},
                          int(catalogue.ListFormatNames().size()));
}

QString ReaderFixture::write(const QByteArray &bytes, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure too; qFatal ends the process, so no test goes on with a
    // file cut short.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

PlayListReader::Result ReaderFixture::load(const QString &path)
{
    entries = initialEntries();
    folder = InitialFolder;
    return reader.LoadPlayList(path, DefaultFolder, entries, folder);
}

PlayList ReaderFixture::initialEntries()
{
    return {{QStringLiteral("old.mp3"), QStringLiteral("/old")}};
}

int ReaderFixture::openFileCount()
{
    // System is needed beside Files to list descriptors on pipes, sockets and devices.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}
