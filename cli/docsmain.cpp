// Writes what the package installs beside the tool from its tables: the man page with the
// ready-made formats, and the completion scripts.
// Usage: tallomir-cli-docs MANPAGE-SOURCE OUTPUT-FOLDER

#include "manpage.h"
#include "shellcompletion.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    // Left alone when unchanged, so that what depends on it is not made again.
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == content)
        return true;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("Usage: tallomir-cli-docs MANPAGE-SOURCE OUTPUT-FOLDER\n", stderr);
        return 3;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tallomir-cli-docs: cannot read %s\n", argv[1]);
        return 4;
    }
    const QByteArray page = source.readAll();
    if (!page.contains(ManPage::TableMark)) {
        std::fprintf(stderr, "tallomir-cli-docs: %s has no line for the formats' table\n", argv[1]);
        return 1;
    }
    const QDir output(QString::fromLocal8Bit(argv[2]));
    const std::pair<const char *, QByteArray> files[] = {
        {"tallomir-cli.1", ManPage::completed(page)},
        {"tallomir-cli.bash", ShellCompletion::bash()},
        {"_tallomir-cli", ShellCompletion::zsh()},
        {"tallomir-cli.fish", ShellCompletion::fish()}};
    for (const auto &[name, content] : files) {
        if (!writeFile(output.filePath(QString::fromLatin1(name)), content)) {
            std::fprintf(stderr, "tallomir-cli-docs: cannot write %s\n", name);
            return 4;
        }
    }
    return 0;
}
