/*
 * Keeps the name-to-class table through which stored classes are found, plus a second table from
 * C++ types to class records. The registry object has no data of its own: the state lives in three
 * function-local statics, each built on first use, so registration can run from other files'
 * start-up code. The first getInstance() call fills in kit classes, and later addType calls add to
 * or replace them.
 */
#include "physkit/hkBuiltinTypeRegistry.h"

#include "physkit/hkClass.h"
#include "physkit/hkKitClasses.h"
#include "physkit/hkReferencedObject.h"
#include "physkit/hkTypeInfo.h"

#include <map>
#include <string>
#include <typeindex>
#include <utility>

namespace
{
std::map<std::string, std::pair<hkTypeInfo const*, hkClass const*>>& types()
{
    static std::map<std::string, std::pair<hkTypeInfo const*, hkClass const*>> t;
    return t;
}

std::vector<std::string>& hkBuiltinTypeRegistryOrder()
{
    static std::vector<std::string> order;
    return order;
}

std::map<std::type_index, hkClass const*>& hkBuiltinTypeRegistryInstanceClasses()
{
    static std::map<std::type_index, hkClass const*> classes;
    return classes;
}
} // namespace

hkBuiltinTypeRegistry::hkBuiltinTypeRegistry()
{
    // These entries carry no type info, so getTypeInfoByName gives null for them just as for an
    // unknown name, until addType supplies one.
    for (hkClass const* klass :
         {&hkRootLevelContainerClass, &hkxSceneClass, &hkxNodeClass, &hkxMeshClass, &hkxMeshSectionClass,
          &hkxMeshUserChannelInfoClass, &hkxMaterialClass, &hkxTextureInplaceClass, &hkxSkinBindingClass,
          &hkxCameraClass, &hkxAttributeGroupClass, &hkxSparselyAnimatedIntClass,
          &hkxSparselyAnimatedBoolClass, &hkxAnimatedFloatClass, &hkxAnimatedVectorClass,
          &hkaAnimationContainerClass, &hkaSkeletonClass, &hkaMeshBindingClass, &hkaBoneAttachmentClass})
        addType(nullptr, klass);
}

hkBuiltinTypeRegistry& hkBuiltinTypeRegistry::getInstance()
{
    static hkBuiltinTypeRegistry registry;
    return registry;
}

void hkBuiltinTypeRegistry::addType(hkTypeInfo const* info, hkClass const* klass)
{
    // Replacing an entry leaves the order list alone, so a name registered twice is listed once,
    // at its first position. klass must not be null, as its name is the key.
    auto const [entry, added] = types().insert_or_assign(klass->getName(), std::make_pair(info, klass));
    if (added)
        hkBuiltinTypeRegistryOrder().push_back(entry->first);
}

std::vector<std::string> const& hkBuiltinTypeRegistry::getClassNamesInOrder() const
{
    return hkBuiltinTypeRegistryOrder();
}

hkClass const* hkBuiltinTypeRegistry::getClassByName(char const* name) const
{
    // A null name is searched as an empty one, because a std::string cannot be built from null.
    auto found = types().find(name ? name : "");
    return found == types().end() ? nullptr : found->second.second;
}

hkTypeInfo const* hkBuiltinTypeRegistry::getTypeInfoByName(char const* name) const
{
    auto found = types().find(name ? name : "");
    return found == types().end() ? nullptr : found->second.first;
}

void hkBuiltinTypeRegistry::addInstanceClass(std::type_info const& type, hkClass const* klass)
{
    hkBuiltinTypeRegistryInstanceClasses()[std::type_index(type)] = klass;
}

hkClass const* hkBuiltinTypeRegistry::getClassOfInstance(hkReferencedObject const& object) const
{
    // The match is on the exact type, with no walk up the base classes: a class derived from a
    // registered one needs its own addInstanceClass call.
    auto found = hkBuiltinTypeRegistryInstanceClasses().find(std::type_index(typeid(object)));
    return found == hkBuiltinTypeRegistryInstanceClasses().end() ? nullptr : found->second;
}
