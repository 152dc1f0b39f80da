#pragma once
// Memory classes of the chunks the kit asks for; the engine's pool memory maps each to a bucket.
enum HK_MEMORY_CLASS
{
    HK_MEMORY_CLASS_BASE = 1,         // the thread memory's stack
    HK_MEMORY_CLASS_BROADPHASE = 13,  // the broad-phase border
    HK_MEMORY_CLASS_ERROR = 21,       // the error handler
    HK_MEMORY_CLASS_DYNAMICS = 33,    // the simulation's own internals
    HK_MEMORY_CLASS_SHAPE = 39,       // shapes and filters
    HK_MEMORY_CLASS_WORLD = 47,       // worlds
    HK_MEMORY_CLASS_PHANTOM = 49,     // phantoms
};
