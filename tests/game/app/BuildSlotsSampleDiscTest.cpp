// The exhibit's build slots in the running game, in process after the opening flight: what each
// slot takes and in which order, which slot the "Foliage" cache holds, what build mode's evaluator
// answers, and a build-tag predicate built from data by name.
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityTypeCache.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXBuildEvaluator.h"
#include "game/entity/QXBuildSlotRegistry.h"
#include "game/entity/QXEntitySlotMatcher.h"
#include "game/setting/QXSetting.h"
#include "logic/IZKPropertyMapPredicateFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> candidateNames(QXServiceLayer& services, IZKEntity& slot)
{
    QXEntitySlotMatcher::Descriptions found;
    services.getSlotMatcher().getSlotCandidates(slot, found);
    std::vector<std::string> names;
    for (auto const& description : found)
    {
        ZKString name;
        name.convert(description->getUnicodeString(kDescriptionNameToken).c_str());
        names.emplace_back(name.c_str());
    }
    return names;
}
} // namespace

TEST_F(LandedExhibitTest, TheExhibitsSlotsTakeTheirItemsAndTheFoliageCacheHoldsTheFoliageSlot)
{
    IZKEntity* const foliage = sampleExhibitEntity(services, "FoliageSlot");
    IZKEntity* const toys = sampleExhibitEntity(services, "ToySlot");
    ASSERT_NE(foliage, nullptr);
    ASSERT_NE(toys, nullptr);
    EXPECT_EQ(candidateNames(services, *foliage),
              (std::vector<std::string>{"Objects/Exhibit/RoundBush.dsc", "Objects/Exhibit/TallBush.dsc"}));
    EXPECT_EQ(candidateNames(services, *toys), (std::vector<std::string>{"Objects/Exhibit/ToyBlock.dsc"}));

    auto* const setting = dynamic_cast<QXSetting*>(services.getSettingManager().getSetting());
    ASSERT_NE(setting, nullptr);
    ASSERT_NE(setting->getBuildSlotRegistry(), nullptr);
    IZKEntityTypeCache const& cached = setting->getBuildSlotRegistry()->find(ZKStringToken("Foliage"));
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].getGUID(), foliage->getId());

    // Both slots hold their defaults since the first load: neither is offered its tag again, though
    // each could build it.
    QXBuildEvaluator const& evaluator = services.getBuildEvaluator();
    EXPECT_FALSE(evaluator.entityCanBuildTag(*foliage, ZKStringToken("Foliage")));
    EXPECT_FALSE(evaluator.entityCanBuildTag(*toys, ZKStringToken("Toy")));
    EXPECT_TRUE(evaluator.entityCanBuildTag(*foliage, ZKStringToken("Foliage"), nullptr));
    EXPECT_FALSE(evaluator.entityCanBuildTag(*toys, ZKStringToken("Foliage"), nullptr));
    EXPECT_TRUE(evaluator.entityCanBuildTag(*toys, ZKStringToken("Toy"), nullptr));

    // A data predicate by its kind's name: the slot's own tags are none, the bush's are "Foliage".
    ZKURefCountedPtr<IZKPropertyMap> const data(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    data->setProperty(kPredicateTypeToken, ZKStringToken("EntityMatchesBuildTag"), kAllocBucketGeneral);
    data->setProperty(kPropertyKeyToken, kEntityHandleToken, kAllocBucketGeneral);
    data->setProperty(kMatchingTagToken, ZKStringToken("Toy"), kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMapPredicate> const isToy = services.getPredicateFactory().createPropertyMapPredicate(*data);
    ASSERT_TRUE(isToy);
    ZKURefCountedPtr<IZKPropertyMap> const probe(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    probe->setProperty(kEntityHandleToken, ZKEntityHandle(toys, setting->getEntityManager()), kAllocBucketGeneral);
    EXPECT_FALSE(isToy->check(*probe)) << "a slot carries no build tags";
}
