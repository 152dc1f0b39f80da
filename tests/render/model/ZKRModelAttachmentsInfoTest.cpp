/*
 * Checks how attachment groups are read from a property map and how an entity's attachments file
 * is found and loaded. The helpers build group maps with chosen keys left out, so that defaults
 * and skipped groups can be tested. The loading tests replace the resource manager with one that
 * returns a prepared map and records the names requested, or with one that has nothing to offer.
 * Reports are collected to tell a missing file from an entity that names none.
 */
#include "render/model/ZKRModelAttachmentsInfo.h"

#include "MorphMaps.h"
#include "core/platform/SALWii.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Names = ZKRModelAttachmentGroup::Names;

// A group map; null texts leave their key out.
MapPtr attachmentGroup(char const* name, std::initializer_list<char const*> attachments,
                       bool withAttachments = true)
{
    MapPtr map = newMap();
    if (name != nullptr)
    {
        map = with(map, kNameToken, ZKStringToken(name));
    }
    // Leaving the key out is a different case from an empty list, so it has its own flag.
    if (withAttachments)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector);
        for (char const* attachment : attachments)
        {
            list->addProperty(kPropertyType_stringtoken,
                              ZKPropertyValueFactory::private_create_calledFromMacro(
                                  kAllocBucketGeneral, ZKStringToken(attachment)));
        }
        map = with(map, kAttachmentsToken, list);
    }
    return map;
}

Names names(std::initializer_list<char const*> texts)
{
    Names out;
    for (char const* text : texts)
    {
        out.emplace_back(text);
    }
    return out;
}
} // namespace

TEST(ZKRModelAttachmentsInfoTest, GroupsAreReadWithTheirDefaultsAndNamelessOnesSkipped)
{
    // Sets the optional flag to false and names a bone, the opposite of what a group without these
    // keys gets.
    MapPtr const fixed =
        with(with(attachmentGroup("Hats", {"Straw", "Crown", "Straw"}), kOptionalToken, false),
             kRigidBoneNameToken, ZKStringToken("Head"));
    // Three groups go in and two come out: the one without a name could not be looked up.
    ZKRModelAttachmentsInfo const info(
        *withMaps(newMap(), kAttachmentGroupsToken,
                  {fixed, attachmentGroup("Tails", {}, false), attachmentGroup(nullptr, {"Lost"})}));
    EXPECT_EQ(info.getNumGroups(), 2u);

    ZKRModelAttachmentGroup const* const hats = info.getGroup(ZKStringToken("Hats"));
    ASSERT_NE(hats, nullptr);
    EXPECT_FALSE(hats->isOptional());
    EXPECT_EQ(hats->getRigidBoneName(), ZKStringToken("Head"));
    // Order and duplicates are kept, so "Straw" appears twice.
    EXPECT_EQ(hats->getAttachments(), names({"Straw", "Crown", "Straw"}));

    ZKRModelAttachmentGroup const* const tails = info.getGroup(ZKStringToken("Tails"));
    ASSERT_NE(tails, nullptr);
    // Without the key a group counts as optional, and its bone name and attachments are empty.
    EXPECT_TRUE(tails->isOptional());
    EXPECT_TRUE(tails->getRigidBoneName().empty());
    EXPECT_TRUE(tails->getAttachments().empty());
    EXPECT_EQ(info.getGroup(ZKStringToken("Manes")), nullptr);
}

TEST(ZKRModelAttachmentsInfoTest, TheLaterGroupOfANameWinsAndAllNamesFollowTheGroupsAfterWhatWasThere)
{
    // Interned in this order, so "AttachOne" sorts first whatever the file order.
    ZKStringToken const first("AttachOne");
    ZKStringToken const second("AttachTwo");
    // The second "AttachTwo" replaces the first whole: "Old" is gone, not merged with "New".
    ZKRModelAttachmentsInfo const info(
        *withMaps(newMap(), kAttachmentGroupsToken,
                  {attachmentGroup("AttachTwo", {"Old"}), attachmentGroup("AttachOne", {"A", "B"}),
                   attachmentGroup("AttachTwo", {"New"})}));
    EXPECT_EQ(info.getNumGroups(), 2u);
    EXPECT_EQ(info.getGroup(second)->getAttachments(), names({"New"}));
    // A name already in the list shows that getAllAttachments appends and does not clear.
    Names all = names({"Kept"});
    info.getAllAttachments(all);
    EXPECT_EQ(all, names({"Kept", "A", "B", "New"}));

    // A map without the groups key is valid and gives no groups.
    ZKRModelAttachmentsInfo const none(*newMap());
    EXPECT_EQ(none.getNumGroups(), 0u);
}

namespace
{
// Answers every load with the map it was given and remembers the names asked for.
class OneMapResources : public NullResourceManager
{
public:
    explicit OneMapResources(MapPtr map) : mMap(std::move(map)) {}
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        // Recorded before the type is looked at, so requests of another type are counted too.
        asked.push_back(name);
        // Only a request for a property map is answered; other types get null, as if the resource
        // were missing.
        return type == kResourceTypePMap ? ZKURefCountedConstPtr<IZKUResource>(mMap.get()) : nullptr;
    }

    // Mutable because load is const.
    mutable std::vector<ZKUResourceName> asked;

private:
    MapPtr mMap;
};

// Reports name the resource in 8-bit text, which the system layer converts.
class ZKRModelAttachmentsLoadTest : public testing::Test
{
protected:
    // The members exist before this body runs, so mSal is complete when it is installed.
    ZKRModelAttachmentsLoadTest() { SAL::setInstance(&mSal); }
    // Uninstalled while mSal still exists, so no later test is left with a pointer to a destroyed
    // object.
    ~ZKRModelAttachmentsLoadTest() override { SAL::setInstance(nullptr); }

    SALWii mSal;
};
} // namespace

TEST_F(ZKRModelAttachmentsLoadTest, AnEntitysAttachmentsComeThroughTheResourceManager)
{
    OneMapResources resources(
        withMaps(newMap(), kAttachmentGroupsToken, {attachmentGroup("Hats", {"Straw"})}));
    RecordingErrorHandler errors;
    // The caller owns the result, so it is held in a unique_ptr.
    std::unique_ptr<ZKRModelAttachmentsInfo> const info(ZKRModelAttachmentsInfo::loadForEntity(
        *with(newMap(), kMeshAttachmentsToken, ZKUnicodeString(u"Animals/Tapir/TapirAttachments.pmp")),
        resources, errors));
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->getGroup(ZKStringToken("Hats")), nullptr);
    ASSERT_EQ(resources.asked.size(), 1u);
    EXPECT_EQ(resources.asked[0], ZKUResourceName(u"Animals/Tapir/TapirAttachments.pmp"));

    // An entity without the key simply has no attachments: the result is null and nothing is
    // reported.
    EXPECT_EQ(ZKRModelAttachmentsInfo::loadForEntity(*newMap(), resources, errors), nullptr);
    EXPECT_TRUE(errors.reports.empty());
    NullResourceManager const nothing;
    // Here the entity does name a file but the load yields nothing. The result is null again, this
    // time with one report that contains the file's name.
    EXPECT_EQ(
        ZKRModelAttachmentsInfo::loadForEntity(
            *with(newMap(), kMeshAttachmentsToken, ZKUnicodeString(u"Animals/Missing.pmp")), nothing, errors),
        nullptr);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].find("Animals/Missing.pmp"), std::string::npos) << errors.reports[0];
}
