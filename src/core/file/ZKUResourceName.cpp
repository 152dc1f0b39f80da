/*
 * Defines the shared tokenless name, constant-initialized so that other static initializers can
 * use it.
 */
#include "core/file/ZKUResourceName.h"

constinit ZKUResourceName const ZKUResourceName::sInvalidResourceName;
