/*
 * Describes four engine record types to the physics kit. Member tables feed the class records, and
 * registerWithKit pairs each class record with a type info that has the same name and a cleanup
 * that does nothing. The registry is handed pointers, which is why infos and classes have static
 * storage.
 */
#include "render/scene/ZKGHKXEngineClasses.h"

#include "physkit/hkBuiltinTypeRegistry.h"
#include "physkit/hkClass.h"
#include "physkit/hkTypeInfo.h"

namespace
{
using M = hkClassMember;

// The last number of a member is its byte offset in the record. Each array here takes 8 bytes, so
// the second starts at 8 and the class size given below is 16.
constexpr hkClassMember kFastMeshBufferMembers[] = {
    {"vertexBuffer", nullptr, M::TYPE_SIMPLEARRAY, M::TYPE_INT8, 0},
    {"indexBuffer", nullptr, M::TYPE_SIMPLEARRAY, M::TYPE_INT16, 8},
};
// The array fills bytes 0 to 11 and the index is the single byte at 12; the class size of 16
// includes three bytes of padding after it.
constexpr hkClassMember kMappingBufferMembers[] = {
    {"mappingData", nullptr, M::TYPE_HOMOGENEOUSARRAY, M::TYPE_VOID, 0},
    {"mappingChannelIndex", nullptr, M::TYPE_UINT8, M::TYPE_VOID, 12},
};
constexpr hkClassMember kSubMaterialIndexMembers[] = {
    {"subMaterialIndex", nullptr, M::TYPE_UINT16, M::TYPE_VOID, 0},
};
constexpr hkClassMember kVertexColorBufferMembers[] = {
    {"vertexColorBuffer", nullptr, M::TYPE_SIMPLEARRAY, M::TYPE_INT32, 0},
};

// The engine's records hold no kit objects: nothing to finish or clean up.
void cleanupNothing(void*) {}
} // namespace

hkClass const ZKGHKXEngineClasses::zkFastMeshBufferClass("zkFastMeshBuffer", nullptr, 16,
                                                         kFastMeshBufferMembers, 2);
hkClass const ZKGHKXEngineClasses::zkMappingBufferClass("zkMappingBuffer", nullptr, 16, kMappingBufferMembers,
                                                        2);
hkClass const ZKGHKXEngineClasses::zkSubMaterialIndexClass("zkSubMaterialIndex", nullptr, 2,
                                                           kSubMaterialIndexMembers, 1);
hkClass const ZKGHKXEngineClasses::zkVertexColorBufferClass("zkVertexColorBuffer", nullptr, 8,
                                                            kVertexColorBufferMembers, 1);

void ZKGHKXEngineClasses::registerWithKit()
{
    static hkTypeInfo const infos[] = {
        {"zkFastMeshBuffer", nullptr, cleanupNothing, nullptr},
        {"zkMappingBuffer", nullptr, cleanupNothing, nullptr},
        {"zkSubMaterialIndex", nullptr, cleanupNothing, nullptr},
        {"zkVertexColorBuffer", nullptr, cleanupNothing, nullptr},
    };
    // The initialiser of a local static runs once, even when several threads arrive together, so
    // each type is added a single time.
    static bool const registered = []
    {
        hkClass const* const classes[] = {&zkFastMeshBufferClass, &zkMappingBufferClass,
                                          &zkSubMaterialIndexClass, &zkVertexColorBufferClass};
        // Infos and classes are matched by index alone: a further type needs the same position in
        // both lists and a higher bound here.
        for (int i = 0; i < 4; ++i)
            hkBuiltinTypeRegistry::getInstance().addType(&infos[i], classes[i]);
        return true;
    }();
    (void)registered;
}
