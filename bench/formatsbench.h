#pragma once

#include "playlist.h"

#include <QString>

// Each prints its figures (PrintFigures) and gives the exit code.
int benchLoad(const QString &path);
int benchSave(const QString &listPath, const QString &outPath);
// SavePlayList through the ready-made format of that name of a list loaded by its reader, with
// the tags that the list holds.
int benchSaveAs(const QString &listPath, const QString &outPath, const QString &formatName);

// The entries of an M3U list of full paths (header line, then one path a line up to the first
// empty line), read with a plain split so that the writer's input does not depend on the reader.
PlayList benchEntriesOfM3u(const QString &path);
