/*
 * Turns property-map data into attachment groups that the object owns. loadForEntity fetches the
 * entity's map and hands it to the constructor, which sends the group elements through
 * loadAttachGroup; that builds a group, fills it with its names and only then stores it. Groups
 * without a name and attachments of another type are skipped silently, while a map that fails to
 * load is reported.
 */
#include "render/model/ZKRModelAttachmentsInfo.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "render/model/ZKRPropKeys.h"
#include "render/model/ZKRPropertyMapElements.h"
#include "resource/IZKUResourceManager.h"

ZKRModelAttachmentsInfo::ZKRModelAttachmentsInfo(IZKPropertyMap const& map)
{
    loadFromPropertyMap(map);
}

ZKRModelAttachmentsInfo* ZKRModelAttachmentsInfo::loadForEntity(IZKPropertyMap const& entityData,
                                                                IZKUResourceManager const& resources,
                                                                IZKErrorHandler& errors)
{
    ZKUnicodeString const& name = entityData.getUnicodeString(kMeshAttachmentsToken);
    if (name.empty())
    {
        return nullptr;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const map = resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(name), true, IZKPropertyMap::getStaticResourceType());
    if (!map)
    {
        // The Unicode name has to be converted before it can fill the %s of the message.
        ZKString text;
        text.convert(name.c_str());
        ZKString message;
        message.printf("Attachment information \"%s\" (\"MeshAttachments\") could not be loaded.",
                       text.c_str());
        errors.report(message.c_str());
        return nullptr;
    }
    // The new object reads the map while it is constructed and keeps no pointer to it, so the
    // counted pointer may release the map on return.
    return new (kAllocBucket) ZKRModelAttachmentsInfo(*map);
}

void ZKRModelAttachmentsInfo::loadFromPropertyMap(IZKPropertyMap const& map)
{
    forEachMapElement(map, kAttachmentGroupsToken,
                      [this](IZKPropertyMap const& group) { loadAttachGroup(group); });
}

void ZKRModelAttachmentsInfo::loadAttachGroup(IZKPropertyMap const& map)
{
    ZKStringToken const* const name = map.getCheckedPointer<ZKStringToken>(kNameToken);
    if (name == nullptr)
    {
        return;
    }
    // Nothing owns the group until addGroup takes it, so a return added in between would leak it.
    auto* const group = new (kAllocBucket)
        ZKRModelAttachmentGroup(*name, map.getStringToken(kRigidBoneNameToken, ZKStringToken::sEmptyString),
                                map.getBool(kOptionalToken, true));
    populateGroup(*group, map);
    addGroup(group);
}

void ZKRModelAttachmentsInfo::populateGroup(ZKRModelAttachmentGroup& group, IZKPropertyMap const& map)
{
    // A group without a list is still added, with no attachments.
    ZKURefCountedPtr<IZKPropertyVector> const names = map.getPropertyVector(kAttachmentsToken, nullptr);
    if (!names)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *names)
    {
        // An element without a value, or with one that is not a string token, is passed over; the
        // others keep their order.
        if (auto const* const name =
                element.value != nullptr ? element.value->tryGet<ZKStringToken>() : nullptr)
        {
            group.addAttachment(*name);
        }
    }
}

void ZKRModelAttachmentsInfo::addGroup(ZKRModelAttachmentGroup* group)
{
    auto const present = mGroups.find(group->getName());
    if (present != mGroups.end())
    {
        // The old group is deleted before its pointer is overwritten, or it would leak. The entry
        // keeps its key, which equals the new group's name.
        delete present->value;
        present->value = group;
        return;
    }
    mGroups.insert(group->getName(), group, true);
}

ZKRModelAttachmentGroup const* ZKRModelAttachmentsInfo::getGroup(ZKStringToken const& name) const
{
    auto const found = mGroups.find(name);
    return found != mGroups.end() ? found->value : nullptr;
}

void ZKRModelAttachmentsInfo::getAllAttachments(ZKRModelAttachmentGroup::Names& out) const
{
    for (auto const& entry : mGroups)
    {
        ZKRModelAttachmentGroup::Names const& names = entry.value->getAttachments();
        out.insert(out.end(), names.begin(), names.end());
    }
}
