// Build slots: which descriptions a slot takes and in which order, the choosers that pick one, the
// evaluator and slot registry that tell which slots can take a tag, and the build-tag predicates.
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKURandom.h"
#include "entity/EntityTestSupport.h"
#include "entity/ZKEntityTypeCache.h"
#include "game/entity/SlotTestCache.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "entity/IZKController.h"
#include "game/app/registry/QXMessageTypeRegistry.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/GameEntityTestSupport.h"
#include "game/entity/QXBuildEntityWithTagControllerFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "game/entity/QXBuildEvaluator.h"
#include "game/entity/QXBuildSlotRegistry.h"
#include "game/entity/QXBuildVariationInitializer.h"
#include "game/entity/QXDefaultItemChooser.h"
#include "game/entity/QXDeleteItemChooser.h"
#include "game/entity/QXEntityMatchesBuildTagPredicate.h"
#include "game/entity/QXEntitySlotMatcher.h"
#include "game/entity/QXExactItemChooser.h"
#include "game/entity/QXNextInSequenceItemChooser.h"
#include "game/entity/QXNextMatchingItemChooser.h"
#include "game/entity/QXPreviewItemChooser.h"
#include "game/entity/QXPropertyMapPredicateFactory.h"
#include "game/entity/QXRememberedItemChooser.h"
#include "game/setting/NullInstanceDataManager.h"
#include "entity/ZKABuildData.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/HostAllocations.h"
#include "support/MemoryManagerUse.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Shared ground of the tests: item() puts descriptions into the cache, slot() makes an entity with
// a building point, and the matcher brings the two together by tag. The matcher gathers its
// candidates on its first query, so a test adds its items before asking for anything, or
// invalidates the matcher afterwards. The walking choosers take their position from the slot's
// "Variation" property, which is why tests set it before a walk and read it after.
class BuildSlotsTest : public EntityTest
{
protected:
    ZKURefCountedPtr<IZKPropertyVector> tags(std::initializer_list<char const*> names) const
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector());
        for (char const* name : names)
        {
            list->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                             kAllocBucketGeneral, ZKStringToken(name)));
        }
        return list;
    }
    // The counterpart of tags() for resource names, the form in which sequences and default sets
    // list their items. The property type must agree with the value made beside it.
    ZKURefCountedPtr<IZKPropertyVector> names(std::initializer_list<char16_t const*> entries) const
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector());
        for (char16_t const* entry : entries)
        {
            list->addProperty(kPropertyType_Resource, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                          kAllocBucketGeneral, ZKUResourceName(entry)));
        }
        return list;
    }
    // A cached item description "objects/<name>.dsc" with its tags, priority (none: absent) and
    // description name (none: absent).
    ZKURefCountedPtr<IZKPropertyMap> item(char const* name, std::initializer_list<char const*> buildTags,
                                          int priority = -1, char16_t const* descriptionName = nullptr)
    {
        // Widened one char at a time, which is right for plain ASCII names only: "late" becomes
        // "objects/late.dsc".
        std::u16string path = u"objects/";
        for (char const* c = name; *c != 0; ++c)
        {
            path += static_cast<char16_t>(*c);
        }
        path += u".dsc";
        ZKURefCountedPtr<IZKPropertyMap> const map(
            ZKPropertyMapFactory().createPropertyMap(ZKUResourceName(path.c_str()), kAllocBucketGeneral));
        map->setProperty(kBuildingTagsToken, tags(buildTags), kAllocBucketGeneral);
        // A negative priority leaves the key out, which is not the same as storing 0: the matching
        // test has items of both kinds and they sort to different places.
        if (priority >= 0)
        {
            map->setProperty(kBuildPriorityToken, priority, kAllocBucketGeneral);
        }
        if (descriptionName != nullptr)
        {
            map->setProperty(kDescriptionNameToken, ZKUnicodeString(descriptionName), kAllocBucketGeneral);
        }
        // The key is the same path the map carries as its resource name. A second item of the same
        // name replaces the first, and a matcher that has already gathered does not notice either.
        cache.maps[path] = map;
        return map;
    }
    // A slot whose building point allows and prohibits the tags.
    ZKURefCountedPtr<ZKEntity> slot(std::initializer_list<char const*> allowed,
                                    std::initializer_list<char const*> prohibited = {})
    {
        // The first slot gets GUID 101 and later ones count up, clear of the 300, 400 and 900 that
        // tests give out by hand. Tests that need the slot in the world adopt and add it
        // themselves.
        ZKURefCountedPtr<ZKEntity> const entity = build(++mGUID, "Slot");
        ZKURefCountedPtr<IZKPropertyMap> const point = newMap();
        // An empty list leaves the key out altogether, so slot({}, {"Large"}) has a building point
        // with no "AllowedTags" rather than an empty one.
        if (allowed.size() > 0)
        {
            point->setProperty(kAllowedTagsToken, tags(allowed), kAllocBucketGeneral);
        }
        if (prohibited.size() > 0)
        {
            point->setProperty(kProhibitedTagsToken, tags(prohibited), kAllocBucketGeneral);
        }
        entity->setProperty(kBuildingPointToken, point, kAllocBucketGeneral);
        return entity;
    }
    // Gives the full paths in the order the matcher found them, so a comparison checks the sorting
    // as well as the selection. The point may be null.
    std::vector<std::string> matching(IZKPropertyMap const* point)
    {
        QXEntitySlotMatcher::Descriptions found;
        matcher.getEntityDescriptionsMatching(point, found);
        std::vector<std::string> out;
        for (auto const& map : found)
        {
            ZKString text;
            text.convert(map->getResourceName().getStr().c_str());
            out.emplace_back(text.c_str());
        }
        return out;
    }
    // The names a chooser gives on successive requests ("-" for nothing).
    std::vector<std::string> walk(IZKDescriptionChooser& chooser, IZKEntity& entity, int requests)
    {
        std::vector<std::string> out;
        for (int i = 0; i < requests; ++i)
        {
            // The same entity is passed each time, so what one request stores in it is where the
            // next one starts.
            ZKUResourceName const chosen = chooser.chooseDescription(entity);
            ZKString text;
            text.convert(chosen.getStr().c_str());
            // "objects/" is 8 characters long, so "objects/b.dsc" is shortened to "b". Items used
            // in walks therefore need names that differ in their first letter, and a valid name
            // shorter than 8 characters would make substr throw.
            out.emplace_back(chosen.isValid() ? std::string(text.c_str()).substr(8, 1) : "-");
        }
        return out;
    }
    // 99 stands for an absent property, so a 0 read through here was really stored.
    static unsigned int variation(IZKEntity const& entity) { return entity.getUnsignedInt(kVariationToken, 99u); }

    SlotTestCache cache;
    // Declared after the cache because it is constructed from it, and members are initialised in
    // order of declaration.
    QXEntitySlotMatcher matcher{cache};
    RecordingErrorHandler errors;

private:
    unsigned int mGUID = 100;
};

// Priority decides first: "early" has 0, and "late" comes last with 2 although its name A would
// put it first. Among those of priority 1 the name decides, a missing name coming before B.
// "plain" has no priority and is placed as if it had 1, its M after B. "large" is dropped for its
// prohibited tag although it also carries the allowed one.
TEST_F(BuildSlotsTest, MatchingOrdersByPriorityThenNameAndHonoursAllowedAndProhibitedTags)
{
    item("late", {"Foliage"}, 2, u"A");
    item("plain", {"Foliage"}, -1, u"M");
    item("early", {"Foliage"}, 0, u"Z");
    item("unnamed", {"Foliage"}, 1);
    item("named", {"Foliage"}, 1, u"B");
    item("large", {"Foliage", "Large"}, 0);
    item("toy", {"Toy"});
    // Put into the cache by hand because item() always writes a tag list; a description without
    // one must be passed over.
    ZKURefCountedPtr<IZKPropertyMap> const untagged = newMap();
    cache.maps[u"objects/untagged.dsc"] = untagged;

    ZKURefCountedPtr<ZKEntity> const foliage = slot({"Foliage"}, {"Large"});
    EXPECT_EQ(matching(foliage->getPropertyMap(kBuildingPointToken).get()),
              (std::vector<std::string>{"objects/early.dsc", "objects/unnamed.dsc", "objects/named.dsc",
                                        "objects/plain.dsc", "objects/late.dsc"}));
    // One of the allowed tags is enough: no item carries "Nothing", yet the toy is still found.
    EXPECT_EQ(matching(slot({"Toy", "Nothing"})->getPropertyMap(kBuildingPointToken).get()),
              (std::vector<std::string>{"objects/toy.dsc"}));
    // No building point, or one without "AllowedTags": nothing.
    EXPECT_TRUE(matching(nullptr).empty());
    EXPECT_TRUE(matching(slot({}, {"Large"})->getPropertyMap(kBuildingPointToken).get()).empty());
    // The candidates were gathered once, on the first query.
    EXPECT_EQ(cache.visits, 1);
}

TEST_F(BuildSlotsTest, CandidatesAreGatheredAgainOnlyAfterInvalidation)
{
    item("a", {"Foliage"});
    ZKURefCountedPtr<ZKEntity> const foliage = slot({"Foliage"});
    IZKPropertyMap const* const point = foliage->getPropertyMap(kBuildingPointToken).get();
    EXPECT_EQ(matching(point).size(), 1u);
    item("b", {"Foliage"});
    EXPECT_EQ(matching(point).size(), 1u) << "the new description is not seen before invalidation";
    EXPECT_EQ(cache.visits, 1);
    // Invalidation gathers nothing by itself. The visit count stays at 1 until the next query,
    // which raises it to 2, and the query after that uses the list again.
    matcher.invalidateCache();
    EXPECT_EQ(cache.visits, 1);
    EXPECT_EQ(matching(point).size(), 2u);
    EXPECT_EQ(matching(point).size(), 2u);
    EXPECT_EQ(cache.visits, 2);
}

// The walk of step 1 over three candidates A, B, C: with the "nothing" position the request after
// it offers A again (the first candidate stays reachable by cycling).
TEST_F(BuildSlotsTest, TheNextItemWalkCyclesThroughTheCandidatesAndNothing)
{
    item("a", {"Foliage"}, 1);
    item("b", {"Foliage"}, 2);
    item("c", {"Foliage"}, 3);
    struct Case
    {
        char const* name;
        int canCycleToNothing; // -1: absent
        int stored;            // -1: no "Variation"
        unsigned int step;
        std::vector<std::string> expected;
        unsigned int variationAfter;
    };
    // "Variation" is the zero-based position the next request offers, and the step is added after
    // the offer. From an absent value the first case offers a and stores 1, then b and c, then
    // position 3, which is nothing. Its ninth request is a again, leaving 1. A stored 7 lies past
    // the end and starts over at a. With step 0 a stored 1 offers b each time and stays 1.
    for (Case const& c : {Case{"nothing allowed", -1, -1, 1, {"a", "b", "c", "-", "a", "b", "c", "-", "a"}, 1},
                          Case{"without nothing", 0, -1, 1, {"a", "b", "c", "a", "b"}, 2},
                          Case{"beyond the count", -1, 7, 1, {"a", "b"}, 2},
                          Case{"step 0 stays", -1, 1, 0, {"b", "b", "b"}, 1}})
    {
        // A fresh slot for each case, so no case starts from the "Variation" the one before it
        // left.
        ZKURefCountedPtr<ZKEntity> const entity = slot({"Foliage"});
        // Left out when negative, to show what the chooser does with the key absent: it includes
        // the nothing position, as the first case expects.
        if (c.canCycleToNothing >= 0)
        {
            entity->setProperty(kCanCycleToNothingToken, c.canCycleToNothing != 0, kAllocBucketGeneral);
        }
        if (c.stored >= 0)
        {
            entity->setProperty(kVariationToken, static_cast<unsigned int>(c.stored), kAllocBucketGeneral);
        }
        QXNextItemChooser chooser(matcher, c.step, true);
        EXPECT_EQ(walk(chooser, *entity, static_cast<int>(c.expected.size())), c.expected) << c.name;
        EXPECT_EQ(variation(*entity), c.variationAfter) << c.name;
    }

    // No candidates: nothing, and "Variation" is left alone.
    ZKURefCountedPtr<ZKEntity> const empty = slot({"Rock"});
    empty->setProperty(kVariationToken, 5u, kAllocBucketGeneral);
    QXNextItemChooser next(matcher, 1, true);
    EXPECT_EQ(walk(next, *empty, 2), (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(variation(*empty), 5u);
}

// Only b carries "Tree". The first request skips a and offers b; the second skips c and reaches
// the nothing position; the third starts over and finds b again. So the walk alternates between b
// and nothing although there are three candidates.
TEST_F(BuildSlotsTest, TheMatchingWalkSkipsUntaggedCandidatesAndAFullWrapGivesNothing)
{
    item("a", {"Foliage"}, 1);
    item("b", {"Foliage", "Tree"}, 2);
    item("c", {"Foliage"}, 3);
    ZKURefCountedPtr<ZKEntity> const entity = slot({"Foliage"});
    QXNextMatchingItemChooser trees(matcher, ZKStringToken("Tree"), 1, true);
    EXPECT_EQ(walk(trees, *entity, 4), (std::vector<std::string>{"b", "-", "b", "-"}));

    QXNextMatchingItemChooser rocks(matcher, ZKStringToken("Rock"), 1, false);
    // Starting in the middle shows that the search ends after one full round when no candidate
    // carries the tag, instead of looping for ever.
    entity->setProperty(kVariationToken, 1u, kAllocBucketGeneral);
    EXPECT_EQ(walk(rocks, *entity, 1), (std::vector<std::string>{"-"}));
    EXPECT_EQ(variation(*entity), 1u) << "back where it started";
}

TEST_F(BuildSlotsTest, SequenceExactDefaultPreviewAndDeleteChoosers)
{
    item("a", {"Foliage"}, 1);
    ZKURefCountedPtr<IZKPropertyMap> const b = item("b", {"Foliage"}, 2);
    b->setProperty(kPreviewDescriptionToken, ZKUResourceName(u"objects/p.dsc"), kAllocBucketGeneral);
    item("c", {"Foliage"}, 3);

    // The sequence: its first entry without an item, the next after the item's, nothing after the last.
    ZKURefCountedPtr<ZKEntity> const entity = slot({"Foliage"});
    QXNextInSequenceItemChooser sequence(names({u"objects/b.dsc", u"objects/c.dsc"}));
    EXPECT_EQ(walk(sequence, *entity, 1), (std::vector<std::string>{"b"}));
    // Puts an item into the slot that says it was made from the given description, which is how
    // the sequence finds its place. The item joins the manager before the handle is made, so that
    // the handle can be resolved. A later call overwrites the handle, and the slot then counts as
    // holding the newest item.
    auto const hold = [&](unsigned int guid, char16_t const* made)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = description(guid, "Item");
        map->setProperty(kDescriptionNameToken, ZKUnicodeString(made), kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const held = build(map);
        mManager.adopt(held);
        mManager.addEntityToWorld(*held);
        entity->setProperty(kSpawnedEntityToken, ZKEntityHandle(held.get(), &mManager), kAllocBucketGeneral);
    };
    hold(900, u"objects/b.dsc");
    EXPECT_EQ(walk(sequence, *entity, 1), (std::vector<std::string>{"c"}));
    hold(901, u"objects/c.dsc");
    EXPECT_EQ(walk(sequence, *entity, 1), (std::vector<std::string>{"-"}));
    // An item from outside the sequence gives no place to continue from, so the walk begins again
    // at the first entry.
    hold(902, u"objects/x.dsc");
    EXPECT_EQ(walk(sequence, *entity, 1), (std::vector<std::string>{"b"}));
    // A null sequence is accepted and behaves like one with no entries.
    QXNextInSequenceItemChooser empty(nullptr);
    EXPECT_EQ(walk(empty, *entity, 1), (std::vector<std::string>{"-"}));

    // The default set's first entry, with "Variation" = base + its position; without a set, the
    // first candidate with the fallback, nothing without.
    entity->getPropertyMap(kBuildingPointToken)
        ->setProperty(kDefaultBuildItemDescriptionSetToken, names({u"Objects/C.dsc"}), kAllocBucketGeneral);
    // The set spells the entry "Objects/C.dsc", but the walk yields a lower-case c, so names are
    // compared and returned in lower case. With base 1 and c at position 2, "Variation" becomes 3.
    QXDefaultItemChooser defaults(cache, kDefaultBuildItemDescriptionSetToken, 1, matcher, false, errors);
    EXPECT_EQ(walk(defaults, *entity, 1), (std::vector<std::string>{"c"}));
    EXPECT_EQ(variation(*entity), 3u);
    ZKURefCountedPtr<ZKEntity> const bare = slot({"Foliage"});
    EXPECT_EQ(walk(defaults, *bare, 1), (std::vector<std::string>{"-"}));
    // The slot has no set under this key either, but here the fallback is on, so the first
    // candidate is taken. With base 0 its "Variation" is 0, not the 99 of an untouched slot.
    QXDefaultItemChooser fallback(cache, kPreviewBuildItemDescriptionSetToken, 0, matcher, true, errors);
    EXPECT_EQ(walk(fallback, *bare, 1), (std::vector<std::string>{"a"}));
    EXPECT_EQ(variation(*bare), 0u);

    // The preview shows the item's "PreviewDescription" and keeps the item in "BuildItemResource".
    QXPreviewItemChooser preview(cache, new QXExactItemChooser(ZKUResourceName(u"objects/b.dsc")));
    // The inner chooser picks b, whose description names p as its preview, and p is what comes
    // out. No description of p is in the cache, and none is needed.
    EXPECT_EQ(walk(preview, *bare, 1), (std::vector<std::string>{"p"}));
    // The slot remembers the real item, since the name returned by the preview no longer tells
    // which item it stands for.
    EXPECT_EQ(bare->getPropertyConst<ZKUResourceName>(kBuildItemResourceToken), ZKUResourceName(u"objects/b.dsc"));

    QXDeleteItemChooser remove;
    EXPECT_EQ(walk(remove, *entity, 2), (std::vector<std::string>{"-", "-"}));
    // It was 3 after the default chooser, so the delete chooser does reset it.
    EXPECT_EQ(variation(*entity), 0u);
    EXPECT_TRUE(errors.reports.empty());
}

// The saved exhibit's build data of one slot (parent GUID 0, "Slot"); none until set.
class OneSlotBuildData final : public NullInstanceDataManager
{
public:
    // Answers only for slots as the fixture makes them, named "Slot" and without a parent. The
    // pointer refers to data owned here and is good until that data is replaced.
    ZKABuildData const* getBuildData(unsigned int parentGUID, ZKStringToken const& name) override
    {
        return parentGUID == 0 && name == ZKStringToken("Slot") ? data.get() : nullptr;
    }
    std::unique_ptr<ZKABuildData> data;
};

TEST_F(BuildSlotsTest, TheRememberedItemComesBeforeTheDefaultAndARemovedOneLeavesTheSlotEmpty)
{
    item("a", {"Foliage"}, 1);
    item("b", {"Foliage"}, 2);
    ZKURefCountedPtr<ZKEntity> const entity = slot({"Foliage"});
    OneSlotBuildData saved;
    // One chooser serves all three steps below. It asks for the saved data at each request, so a
    // change made after its construction takes effect.
    QXRememberedItemChooser remembered(matcher, saved,
                                       new QXExactItemChooser(ZKUResourceName(u"objects/a.dsc")), errors);
    EXPECT_EQ(walk(remembered, *entity, 1), (std::vector<std::string>{"a"})) << "nothing saved: the inner choice";
    saved.data = std::make_unique<ZKABuildData>(ZKStringToken("Slot"), 7u, ZKUResourceName(u"objects/b.dsc"), 0u,
                                                true, false);
    EXPECT_EQ(walk(remembered, *entity, 1), (std::vector<std::string>{"b"}));
    EXPECT_EQ(variation(*entity), 2u) << "1 + its position";
    // Data marked as removed is not the same as no data: the slot stays empty, and the inner
    // chooser's a is not used in its place.
    saved.data->remove();
    EXPECT_EQ(walk(remembered, *entity, 1), (std::vector<std::string>{"-"}));
}

TEST_F(BuildSlotsTest, VariationInitializerLowerCasesNamesAndRefusesOnesTooLong)
{
    item("a", {"Foliage"}, 1);
    item("b", {"Foliage"}, 2);
    ZKURefCountedPtr<ZKEntity> const entity = slot({"Foliage"});
    QXBuildVariationInitializer const initializer(matcher, 1, errors);
    // In lower case this is b at position 1, so base 1 gives 2.
    initializer.initializeVariation(*entity, ZKUResourceName(u"OBJECTS/B.DSC"));
    EXPECT_EQ(variation(*entity), 2u);
    // With two candidates, 1 + 2 = 3 lies one past the last of them.
    initializer.initializeVariation(*entity, ZKUResourceName(u"objects/z.dsc"));
    EXPECT_EQ(variation(*entity), 3u) << "no match: base + the number of candidates";
    EXPECT_TRUE(errors.reports.empty());

    std::u16string const longName(300, u'x');
    // A refused name leaves "Variation" as it was. Since 3 is also what an unmatched name gives,
    // the report below is what shows the refusal.
    initializer.initializeVariation(*entity, ZKUResourceName(longName.c_str()));
    EXPECT_EQ(variation(*entity), 3u);
    EXPECT_EQ(errors.reports,
              (std::vector<std::string>{"A build item name of 300 characters is refused: at most 255 fit."}));
}

// The evaluator, the slot-tag cache and the build-tag predicates on slots with and without items.
TEST_F(BuildSlotsTest, SlotsTakeATagOnlyWhenTheirCurrentCandidateCarriesItAndTheirItemDoesNot)
{
    item("bush", {"Foliage"}, 1);
    item("toy", {"Toy"}, 1);
    QXBuildEvaluator const evaluator(matcher);
    // Made while no slot is in the world. Asking for a tag that no slot can take gives an empty
    // cache, not an error.
    QXBuildSlotRegistry const registry(mBus, evaluator);
    EXPECT_TRUE(registry.find(ZKStringToken("Toy")).isEmpty());

    ZKURefCountedPtr<ZKEntity> const foliage = slot({"Foliage"});
    ZKURefCountedPtr<ZKEntity> const toys = slot({"Toy"});
    ZKURefCountedPtr<ZKEntity> const plain = build(300, "Plain");
    // Adopted first, so that the manager holds the entity by the time it enters the world. The
    // plain one has no building point and stands for every entity that is not a slot.
    for (auto const& entity : {foliage, toys, plain})
    {
        mManager.adopt(entity);
        mManager.addEntityToWorld(*entity);
    }
    EXPECT_TRUE(evaluator.entityCanBuildTag(*foliage, ZKStringToken("Foliage")));
    // The slot began without "Variation", which would read as 99, so the evaluator stored the
    // position it had looked at.
    EXPECT_EQ(variation(*foliage), 0u) << "written back";
    EXPECT_FALSE(evaluator.entityCanBuildTag(*toys, ZKStringToken("Foliage")));
    EXPECT_FALSE(evaluator.entityCanBuildTag(*plain, ZKStringToken("Foliage"), nullptr));
    IZKEntityTypeCache const& cached = registry.find(ZKStringToken("Foliage"));
    // Neither the toy slot nor the plain entity got in: the cache holds only entities for which
    // the evaluator says yes to this tag.
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].getGUID(), foliage->getId());

    // Once the slot holds a bush, it takes no further one.
    ZKURefCountedPtr<IZKPropertyMap> const bushMap = description(400, "Bush");
    bushMap->setProperty(kBuildingTagsToken, tags({"Foliage"}), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const bush = build(bushMap);
    mManager.adopt(bush);
    mManager.addEntityToWorld(*bush);
    // From here on the slot counts as occupied, and the item's own "Foliage" tag is what rules out
    // another.
    foliage->setProperty(kSpawnedEntityToken, ZKEntityHandle(bush.get(), &mManager), kAllocBucketGeneral);
    EXPECT_FALSE(evaluator.entityCanBuildTag(*foliage, ZKStringToken("Foliage")));
    // The third argument is the item to judge the slot by. Null means to treat the slot as empty,
    // so the bush in it no longer counts.
    EXPECT_TRUE(evaluator.entityCanBuildTag(*foliage, ZKStringToken("Foliage"), nullptr));

    // The data-built predicate expects the tag; missing keys are refused with one report.
    ZKUGUIDGenerator guids(1);
    ZKURandom random;
    // Left empty, as are the settings: the predicate built below is made and checked without
    // either.
    ZKPointerHandle<IZKHavokPhysicsWorld> const world;
    ZKPointerHandle<IZKSettingManager> const settings;
    QXPropertyMapPredicateFactory const predicates({guids, random, world, settings, errors});
    ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
    data->setProperty(kPredicateTypeToken, ZKStringToken("EntityMatchesBuildTag"), kAllocBucketGeneral);
    data->setProperty(kMatchingTagToken, ZKStringToken("Foliage"), kAllocBucketGeneral);
    // The data still lacks the key that says where the item is found, so no predicate is made and
    // one report is written. Adding that key is all it takes for the next attempt to succeed.
    EXPECT_FALSE(predicates.createPropertyMapPredicate(*data));
    EXPECT_EQ(errors.reports.size(), 1u);
    data->setProperty(kPropertyKeyToken, kSpawnedEntityToken, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMapPredicate> const carries = predicates.createPropertyMapPredicate(*data);
    ASSERT_TRUE(carries);
    EXPECT_TRUE(carries->check(*foliage));
    EXPECT_FALSE(carries->check(*toys)) << "no item";
    // The last argument is the expected answer. With false the check passes when the item lacks
    // the tag, and also when there is no item or the entity is no slot at all.
    QXEntityMatchesBuildTagPredicate notYet(kSpawnedEntityToken, ZKStringToken("Foliage"), false);
    EXPECT_FALSE(notYet.check(*foliage));
    EXPECT_TRUE(notYet.check(*toys));
    EXPECT_TRUE(notYet.check(*plain));
    EXPECT_EQ(errors.reports.size(), 1u);
}
} // namespace

namespace
{
// Keeps the "BuildSlot" GUID and "MatchingTag" of every tag build request.
class TagBuildRequests final : public ZKUListener
{
public:
    explicit TagBuildRequests(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(QXMessageTypes::BuildNextMatchingItem, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast relies on this listener being subscribed to a single message type, one that
        // carries a property map.
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        ZKEntityHandle const* const slot = map.getPropertyPointerConst<ZKEntityHandle>(kBuildSlotToken);
        // Copied out as plain values, so the records stay readable after the message is gone. A
        // request without a slot is kept as GUID 0 instead of being dropped.
        requests.emplace_back(slot != nullptr ? slot->getGUID() : 0u,
                              map.getStringToken(kMatchingTagToken, ZKStringToken::sEmptyString).getStr().c_str());
    }

    std::vector<std::pair<unsigned int, std::string>> requests;
};
} // namespace

// Growing plants back: the controller builds in a slot that can take its tag once its time-out has
// passed and its chance comes up, then waits a whole time-out again; a chance of 0, or a tag without
// a slot cache, never builds; none of them allocates from frame to frame; a description without a
// time-out of its own makes no controller.
TEST_F(BuildSlotsTest, TheTagBuildControllerBuildsInAFreeSlotAfterItsTimeOutAndChance)
{
    // The message types have to be known before the listener subscribes and the controllers send.
    QXMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
    item("bush", {"Foliage"}, 1);
    QXBuildEvaluator const evaluator(matcher);
    QXBuildSlotRegistry const registry(mBus, evaluator);
    ZKURefCountedPtr<ZKEntity> const foliage = slot({"Foliage"});
    mManager.adopt(foliage);
    mManager.addEntityToWorld(*foliage);
    GameEntityClock clock;
    ZKUTimekeeper time(clock, 0);
    ZKUGUIDGenerator guids(1);
    ZKURandom const random;
    QXBuildEntityWithTagControllerFactory factory(guids, registry, random, time, errors);
    // A time-out of 0 leaves the key out, which is how the last check below gets a description
    // without one. The handle is a named local because the factory takes it by non-const
    // reference.
    auto const make = [&](char const* tag, int percent, unsigned int timeout)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kMatchingTagToken, ZKStringToken(tag), kAllocBucketGeneral);
        map->setProperty(kPercentChanceToken, percent, kAllocBucketGeneral);
        if (timeout > 0)
            map->setProperty(kTimeInMsToken, timeout, kAllocBucketGeneral);
        ZKEntityHandle handle(foliage.get(), &mManager);
        return std::unique_ptr<IZKController>(factory.createController(mBus, handle, map));
    };
    std::unique_ptr<IZKController> const grows = make("Foliage", 100, 1000);
    std::unique_ptr<IZKController> const never = make("Foliage", 0, 1000);
    // No slot for toys was added to the world, so the registry has nothing to offer for this tag
    // even at a chance of 100.
    std::unique_ptr<IZKController> const noCache = make("Toy", 100, 1000);
    ASSERT_TRUE(grows && never && noCache);
    TagBuildRequests heard(mBus);
    // Frames of 50 ms up to the time given.
    auto const runTo = [&](unsigned int ms)
    {
        // The clock moves first, then the timekeeper reads it, then the controllers run, so they
        // see the time of the current frame. Nothing happens if the time given has already been
        // reached.
        while (time.getGameTime() < ms)
        {
            clock.now += 50;
            time.update();
            for (IZKController* controller : {grows.get(), never.get(), noCache.get()})
                controller->update();
        }
    };
    // The frame at exactly 1000 ms is still too early: the time-out must be exceeded, so the first
    // build falls on the next frame, at 1050 ms.
    runTo(1000);
    EXPECT_TRUE(heard.requests.empty()) << "the time-out has not passed";
    runTo(2050);
    EXPECT_EQ(heard.requests.size(), 1u) << "a whole time-out again after the first build at 1050 ms";
    // Counting starts again at the build, not at the multiple of 1000: 1050 + 1000 = 2050 is
    // reached but not exceeded, which puts the second build at 2100 ms.
    runTo(2100);
    EXPECT_EQ(heard.requests, (std::vector<std::pair<unsigned int, std::string>>{{foliage->getId(), "Foliage"},
                                                                                {foliage->getId(), "Foliage"}}));

    // Frame to frame, drawing the slot, testing the time-out and the chance and asking for a build
    // take nothing from the heaps.
    heard.requests.reserve(8);
    // Measured after two builds, so one-time costs are already paid. The space reserved above
    // holds all five records, and "Foliage" is short enough for the string's own buffer in the
    // common standard libraries, so the listener adds no allocations of its own.
    unsigned long const before = hostAllocations();
    auto const managed = memoryManagerUse();
    // Builds come every 1050 ms, so this stretch adds those at 3150, 4200 and 5250 ms and stops
    // before the one at 6300, which makes five in all.
    runTo(6100);
    EXPECT_EQ(hostAllocations(), before);
    EXPECT_EQ(memoryManagerUse(), managed);
    EXPECT_EQ(heard.requests.size(), 5u);

    // A certain chance does not make up for the missing time-out. The result is null, and the
    // report names the entity the controller was meant for.
    EXPECT_EQ(make("Foliage", 100, 0), nullptr);
    EXPECT_EQ(errors.reports, (std::vector<std::string>{"BuildEntityWithTag controller of Slot has no \"TimeInMs\" "
                                                        "above 0: it is not made."}));
}
