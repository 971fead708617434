#pragma once

#include "playlist.h"

#include <QStringList>

// Every entry of entries as a "folder|file name" row.
QStringList Rows(const PlayList &entries);
