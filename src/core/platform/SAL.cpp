/*
 * Defines the process-wide system layer pointer, null until setInstance is called.
 */
#include "core/platform/SAL.h"

SAL* SAL::spInstance = nullptr;
