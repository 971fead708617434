#include "playlistreader.h"
