#include "editorlauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// GLib's headers name a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <memory>

namespace {

struct GObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfoPointer = std::unique_ptr<GAppInfo, GObjectUnref>;

// Launches info on path, which it hands over as a file URI (GIO turns it back into a path for
// the %f codes). Absolute, so that a name beginning with "-" is never taken for an option.
bool launch(GAppInfo *info, const QString &path)
{
    if (!info)
        return false;
    const QByteArray absolute = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    gchar *uri = g_filename_to_uri(absolute.constData(), nullptr, nullptr);
    if (!uri)
        return false;
    GList uris{uri, nullptr, nullptr};
    GError *error = nullptr;
    const bool launched = g_app_info_launch_uris(info, &uris, nullptr, &error);
    if (error)
        g_error_free(error);
    g_free(uri);
    return launched;
}

} // namespace

bool EditorLauncher::start(const QString &path)
{
    const AppInfoPointer info(g_app_info_get_default_for_type("text/plain", FALSE));
    if (launch(info.get(), path))
        return true;
    // Desktops without a default for plain text: the editors that most of them ship.
    for (const char *name : {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma",
                             "xed", "featherpad", "leafpad", "geany"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty())
            return QProcess::startDetached(program, {QFileInfo(path).absoluteFilePath()});
    }
    return false;
}

bool EditorLauncher::startWith(const QString &desktopFile, const QString &path)
{
    const AppInfoPointer info(G_APP_INFO(
        g_desktop_app_info_new_from_filename(QFile::encodeName(desktopFile).constData())));
    return launch(info.get(), path);
}
