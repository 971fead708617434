/*
 * Stores a test format, writes play-list files into a temp folder and loads them from a known
 * starting state.
 */
#include "readerfixture.h"

#include <QDir>
#include <QFile>

// catalogue and reporter belong to the base class, so they exist before reader is built on them.
ReaderFixture::ReaderFixture() : reader(catalogue, reporter) {}

void ReaderFixture::AddFormat(const QString &header, const QString &body, const QString &footer)
{
    catalogue.StoreFormat(QStringLiteral("Test"), QStringLiteral(".tpl"), header, body, footer,
                          int(catalogue.ListFormatNames().size()));
}

void ReaderFixture::AddFormat(const QString &header, const QString &body, const QString &footer,
                              const FormatOptions &options)
{
    catalogue.StoreFormat(QStringLiteral("Test"),
                          {QStringLiteral(".tpl"), header, body, footer, options},
                          int(catalogue.ListFormatNames().size()));
}

QString ReaderFixture::Write(const QByteArray &bytes, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A short write ends the test program just as a failed open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

PlayListReader::Result ReaderFixture::Load(const QString &path)
{
    entries = InitialEntries();
    folder = InitialFolder;
    return reader.LoadPlayList(path, DefaultFolder, entries, folder);
}

PlayList ReaderFixture::InitialEntries()
{
    return {{QStringLiteral("old.mp3"), QStringLiteral("/old")}};
}

int ReaderFixture::OpenFileCount()
{
    // The listing holds a descriptor of its own open, so compare two counts rather than reading
    // one. System keeps in links to pipes and the like.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}
