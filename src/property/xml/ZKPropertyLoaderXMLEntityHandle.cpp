/*
 * Makes an entity handle from the number in "val" and the entity manager of the current setting.
 */
#include "property/xml/ZKPropertyLoaderXMLEntityHandle.h"

#include "core/math/ZKEntityHandle.h"
#include "core/xml/ZKUXMLNode.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLEntityHandle::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    // Looked up at each load, not stored, so a loader made before a setting exists still finds it
    // later.
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, ZKEntityHandle(node.getAttrUInt(ZKPropertyXML::kValString, 0u), entities));
}
