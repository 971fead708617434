#include "playlistwriter.h"
