#include "physkit/hkBuiltinTypeRegistry.h"

#include "physkit/hkClass.h"
#include "physkit/hkKitClasses.h"
#include "physkit/hkTypeInfo.h"

#include <map>
#include <string>
#include <utility>

namespace
{
std::map<std::string, std::pair<hkTypeInfo const*, hkClass const*>>& types()
{
    static std::map<std::string, std::pair<hkTypeInfo const*, hkClass const*>> t;
    return t;
}
} // namespace

hkBuiltinTypeRegistry::hkBuiltinTypeRegistry()
{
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
    types()[klass->getName()] = {info, klass};
}

hkClass const* hkBuiltinTypeRegistry::getClassByName(char const* name) const
{
    auto found = types().find(name ? name : "");
    return found == types().end() ? nullptr : found->second.second;
}

hkTypeInfo const* hkBuiltinTypeRegistry::getTypeInfoByName(char const* name) const
{
    auto found = types().find(name ? name : "");
    return found == types().end() ? nullptr : found->second.first;
}
