#pragma once

#include "playlist.h"

#include <QWidget>

#include <optional>

// Reads the tags a save needs on the tag pool, the window kept from input meanwhile;
// past half a second a progress dialog offers Cancel.
class SaveTagReader
{
public:
    // The entries with their tags read, or nothing when the user cancelled.
    static std::optional<PlayList> Read(const PlayList &entries, QWidget *window);
};
