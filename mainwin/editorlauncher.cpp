#include "editorlauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// A desktop entry's value: \s, \n, \t, \r and \\ stand for their characters.
QString UnescapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            out.append(QLatin1Char(' '));
            break;
        case 'n':
            out.append(QLatin1Char('\n'));
            break;
        case 't':
            out.append(QLatin1Char('\t'));
            break;
        case 'r':
            out.append(QLatin1Char('\r'));
            break;
        default:
            out.append(QLatin1Char('\\')).append(next);
            break;
        }
    }
    return out;
}

// Splits an Exec value into arguments: blanks separate, double quotes group, and inside quotes
// a backslash takes the next character literally. Nothing on an unterminated quote.
std::optional<QStringList> SplitExec(const QString &exec)
{
    QStringList args;
    QString current;
    bool inArg = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size())
                current.append(exec.at(++i));
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current.append(c);
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArg = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArg)
                args.append(current);
            current.clear();
            inArg = false;
        } else {
            current.append(c);
            inArg = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArg)
        args.append(current);
    return args;
}

QString FindDesktopFile(const QString &id)
{
    QStringList candidates{id};
    // An id "vendor-name.desktop" may live at "vendor/name.desktop".
    QString nested = id;
    for (qsizetype dash = nested.indexOf(QLatin1Char('-')); dash >= 0;
         dash = nested.indexOf(QLatin1Char('-'), dash + 1)) {
        QString candidate = nested;
        candidate[dash] = QLatin1Char('/');
        candidates.append(candidate);
    }
    for (const QString &candidate : candidates) {
        const QString found =
            QStandardPaths::locate(QStandardPaths::ApplicationsLocation, candidate);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

std::optional<EditorLauncher::Command>
EditorLauncher::CommandForDesktopEntry(const QString &entryText, const QString &path)
{
    QString exec;
    bool terminal = false;
    bool inMainGroup = false;
    for (const QString &rawLine : entryText.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Exec"))
            exec = UnescapeValue(value);
        else if (key == QLatin1String("Terminal"))
            terminal = value == QLatin1String("true");
    }
    const std::optional<QStringList> split = SplitExec(exec);
    if (!split || split->isEmpty())
        return std::nullopt;

    QStringList args;
    bool pathGiven = false;
    for (const QString &arg : *split) {
        if (!pathGiven && (arg == QLatin1String("%f") || arg == QLatin1String("%F") ||
                           arg == QLatin1String("%u") || arg == QLatin1String("%U"))) {
            args.append(path);
            pathGiven = true;
            continue;
        }
        QString out;
        bool dropped = false;
        for (qsizetype i = 0; i < arg.size(); ++i) {
            if (arg.at(i) != QLatin1Char('%') || i + 1 == arg.size()) {
                out.append(arg.at(i));
                continue;
            }
            const QChar code = arg.at(++i);
            if (code == QLatin1Char('%')) {
                out.append(QLatin1Char('%'));
            } else if (QStringLiteral("fFuU").contains(code) && !pathGiven) {
                out.append(path);
                pathGiven = true;
            } else if (arg.size() == 2) {
                dropped = true; // a code standing alone, such as %i or %c, goes with its argument
            }
        }
        if (!dropped)
            args.append(out);
    }
    if (args.isEmpty())
        return std::nullopt;
    if (!pathGiven)
        args.append(path);
    if (terminal) {
        const QString emulator =
            QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
        if (emulator.isEmpty())
            return std::nullopt;
        args.prepend(QStringLiteral("-e"));
        return Command{emulator, args};
    }
    const QString program = args.takeFirst();
    return Command{program, args};
}

std::optional<EditorLauncher::Command> EditorLauncher::DefaultCommand(const QString &path)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                              QStringLiteral("text/plain")});
        if (query.waitForFinished(5000) && query.exitStatus() == QProcess::NormalExit) {
            const QString id = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
            const QString file = id.isEmpty() ? QString() : FindDesktopFile(id);
            QFile entry(file);
            if (!file.isEmpty() && entry.open(QIODevice::ReadOnly)) {
                if (auto command = CommandForDesktopEntry(QString::fromUtf8(entry.readAll()), path))
                    return command;
            }
        } else {
            query.kill();
            query.waitForFinished(1000);
        }
    }
    for (const char *name : {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma",
                             "xed", "featherpad", "leafpad", "geany"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty())
            return Command{program, {path}};
    }
    return std::nullopt;
}

bool EditorLauncher::Start(const QString &path)
{
    // Absolute, so that a name beginning with "-" is never taken for an option.
    const std::optional<Command> command = DefaultCommand(QFileInfo(path).absoluteFilePath());
    return command && QProcess::startDetached(command->program, command->arguments);
}
