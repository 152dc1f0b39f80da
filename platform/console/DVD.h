#pragma once
// Console disc library on Linux: the disc is a folder of the host, read-only.
#include "console/Types.h"

void DVDInit();
