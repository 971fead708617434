#include "pathhelpers.h"

QString ExtensionOfPath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return QLatin1Char('.') + (dot < 0 ? path : path.mid(dot + 1));
}

QString FolderOfPath(const QString &path)
{
    const qsizetype separator = path.lastIndexOf(PathSeparator);
    return separator <= 0 ? QString() : path.left(separator);
}

QString FileNameOfPath(const QString &path)
{
    return path.mid(path.lastIndexOf(PathSeparator) + 1);
}

QString FullPathOf(const QString &folder, const QString &fileName)
{
    return folder + PathSeparator + fileName;
}

int CompareNames(const QString &a, const QString &b)
{
    const int ignoringCase = a.compare(b, Qt::CaseInsensitive);
    return ignoringCase ? ignoringCase : a.compare(b);
}
