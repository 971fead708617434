#include "formatcatalogue.h"
