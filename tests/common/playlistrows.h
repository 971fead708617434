#pragma once

#include "playlist.h"

#include <QStringList>

// Every entry of entries as a "folder|file name" row.
QStringList rowTexts(const PlayList &entries);
