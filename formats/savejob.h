#pragma once

#include "lineends.h"
#include "pathhelpers.h"
#include "playlist.h"
#include "playlistformat.h"
#include "playlistwriter.h"
#include "templateexpansion.h"

#include <QString>

#include <optional>

class Reporter;

// The steps of one save, in their order: the trial expansions (here), the refusals
// (saverefusals.h), the write loop (playlistwriter.cpp).
namespace PlayListSave {

using TemplateExpansion::Context;
using TemplateExpansion::Entry;

// One save: the format, what its expansions share, and the header and footer as written.
struct SaveJob
{
    SaveJob(Reporter &reporter, const QString &path, const PlayList &given, const QString &folder,
            PlayListFormat format)
        : reporter(reporter), path(path), given(given), folder(folder),
          format(std::move(format)), context{folder, given.size(), this->format.options,
                                             listFolderOf(path)},
          body(withCrLf(this->format.body))
    {}

    Reporter &reporter;
    const QString &path;
    const PlayList &given; // the entries as handed in, before any tags are read
    const QString &folder;
    const PlayListFormat format;
    const Context context;
    // A body of several lines writes them all for every entry, each ended by CR LF.
    const QString body;
    QString header; // expanded, with its line's end; empty without one
    QString footer; // expanded, with its line's end

    qsizetype count() const { return given.size(); }
    // The expansion, or nothing after the format error report. The result is not compared
    // with the end-of-data marker: a folder or a file name may itself be a NUL character.
    std::optional<QString> expand(const QString &templ, const Entry &entry) const;
    // The failure report that says why the list is not saved.
    void refuse(const QString &reason) const;
};

// Every template that the save expands is tried before the file is touched; the header and
// footer are kept. Whether the body fits does not depend on the entry, so the first entry
// stands for all of them. False after the format error report.
bool expandTrials(SaveJob &job);

} // namespace PlayListSave
