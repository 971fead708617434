#pragma once

#include "cataloguefixture.h"
#include "playlistwriter.h"

#include <QTemporaryDir>

// A catalogue over a fresh store, a writer over it, and a temp folder for the lists.
struct WriterFixture : CatalogueFixture
{
    QTemporaryDir dir;
    PlayListWriter writer{catalogue, reporter};
};
