#pragma once

class hkClass;

// The kit's class records of the engine's classes stored in scene files as section user channels:
// members, offsets and sizes of the file's big-endian records.
struct ZKGHKXEngineClasses
{
    static hkClass const zkFastMeshBufferClass;
    static hkClass const zkMappingBufferClass;
    static hkClass const zkSubMaterialIndexClass;
    static hkClass const zkVertexColorBufferClass;

    // Hands the four records and their type infos to the kit's type registry; later calls do
    // nothing.
    static void registerWithKit();
};
