#include "filekind.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

QString nonRegularFileReason(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return nonRegularFileReason(info.st_mode);
    // Links that lead to each other stand there and lead to no file; a save would replace the
    // link with one.
    if (errno == ELOOP)
        return qt_error_string(ELOOP);
    return QString();
}

QString nonRegularFileReason(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return QCoreApplication::translate("FileKind", "It is a folder, not a file.");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("FileKind", "It is a named pipe, not a file.");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("FileKind", "It is a socket, not a file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("FileKind", "It is a device, not a file.");
    return QCoreApplication::translate("FileKind", "It is not a regular file.");
}
