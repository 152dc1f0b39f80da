/*
 * Defines the shared allocator pointer, null from constant initialisation, before any dynamic
 * initialiser runs.
 */
#include "property/value/IZKPropertyMapAllocator.h"

IZKPropertyMapAllocator* IZKPropertyMapAllocator::sSingleton = nullptr;
