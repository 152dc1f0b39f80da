// The exhibit's looks on the program's services: the setting's entity manager makes the
// attachments its entities describe (the pond's bubbles, through the engine's particle attachment
// factory), the animal is drawn with the collar its family's look chooses, and an entity's effects
// on mesh modification become particle helpers at its place.
#include "core/math/ZKUTransform.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "entity/attachment/IZKAttachment.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"
#include "entity/render/IZKEntityRenderer.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"
#include "entity/render/ZKViewRenderer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/PropertyTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/IZKRModel.h"
#include "render/ZKRRenderer.h"
#include "render/model/IZKRModelOp.h"
#include "render/particle/ZKRParticleManager.h"
#include "render/particle/ZKRParticleSystem.h"
#include "resource/ZKResourcePrecacher.h"
#include "game/setting/QXSetting.h"
#include "game/entity/QXControllerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The names of the particle manager's systems, in its order.
std::vector<std::string> exhibitLooksSystems(QXServiceLayer& services)
{
    std::vector<std::string> names;
    for (ZKURefCountedPtr<ZKRParticleSystem> const& system : services.getRenderer()->getParticleManager().getSystems())
    {
        ZKString name;
        name.convert(system->getResourceName().getStr().c_str());
        names.emplace_back(name.c_str());
    }
    return names;
}

TEST(ExhibitLooksSampleDiscTest, ThePondBubblesAtItsSpotAndTheAnimalWearsItsCollar)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    ASSERT_TRUE(loadSampleExhibitSetting(services));

    IZKEntity* const water = sampleExhibitEntity(services, "Water");
    ASSERT_NE(water, nullptr);
    auto const& attachments =
        water->getPropertyConst<ZKURefCountedPtr<IZKEntityAttachmentComponent>>(kAttachmentComponentToken);
    ASSERT_TRUE(attachments);
    IZKAttachment* const bubbles = attachments->getFirstAttachment(IZKAttachment::kParticle);
    ASSERT_NE(bubbles, nullptr);
    EXPECT_EQ(bubbles->getAttachmentName(), ZKStringToken("Particles/Bubbles.psys"));
    // The pond's bubbles and the tree's leaves, the tapir's wading splash (idle on dry ground), then
    // the opening's splash at the water's edge and dust at the animal.
    ASSERT_EQ(exhibitLooksSystems(services),
              (std::vector<std::string>{"particles/bubbles.psys", "particles/leaves.psys",
                                        "particles/wadesplash.psys", "particles/watersplash.psys", "particles/dust.psys"}));
    ZKUVector3 const at =
        services.getRenderer()->getParticleManager().getSystems().front()->getTransform().getTranslation();
    EXPECT_NEAR(at.x, -7.5f, 1e-4f);
    EXPECT_NEAR(at.y, 0.35f, 1e-4f);
    EXPECT_NEAR(at.z, 8.5f, 1e-4f);
    // The tree's leaves at its foot, where the tree stands; their emitter lifts them to the crown.
    ZKUVector3 const leavesAt =
        services.getRenderer()->getParticleManager().getSystems()[1]->getTransform().getTranslation();
    EXPECT_NEAR(leavesAt.x, -9.5f, 1e-4f);
    EXPECT_NEAR(leavesAt.y, 0.0f, 1e-4f);
    EXPECT_NEAR(leavesAt.z, -1.5f, 1e-4f);

    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    IZKEntityRenderer* const renderer = services.getViewRenderer().getRendererForEntity(*animal);
    ASSERT_NE(renderer, nullptr);
    struct Collar : IZKRModelOp
    {
        ZKURefCountedPtr<IZKRModel> operate(ZKURefCountedPtr<IZKRModel> model) override
        {
            worn = model && model->findMesh(ZKStringToken("TapirCollar"));
            return model;
        }
        bool worn = false;
    } collar;
    ASSERT_TRUE(renderer->runModelOp(collar));
    EXPECT_TRUE(collar.worn);
}

// An effect description of the given type, playing system (none for null).
ZKURefCountedPtr<IZKPropertyMap> exhibitLooksEffect(char const* type, char16_t const* system)
{
    ZKURefCountedPtr<IZKPropertyMap> effect = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    effect->setProperty(kMeshModificationEffectTypeToken, ZKIdentifier(ZKStringToken(type)), kAllocBucketGeneral);
    if (system != nullptr)
    {
        effect->setProperty(kParticleSystemToken, ZKUResourceName(system), kAllocBucketGeneral);
        ZKUTransform up;
        up.setTranslation(ZKUVector3(0, 1, 0));
        effect->setProperty(kOffsetTransformToken, up, kAllocBucketGeneral);
    }
    return effect;
}

TEST(ExhibitLooksSampleDiscTest, AnEntitysMeshModificationEffectsBecomeParticleHelpersAtItsPlace)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    IZKEntityMgr& entities = *services.getSettingManager().getSetting()->getEntityManager();

    ZKURefCountedPtr<IZKPropertyVector> const effects(new ZKPropertyVector);
    for (ZKURefCountedPtr<IZKPropertyMap> const& effect :
         {exhibitLooksEffect("Particle", u"Particles/Dust.psys"), exhibitLooksEffect("Particle", nullptr),
          exhibitLooksEffect("Particle", u"Particles/NoSuchSystem.psys"), exhibitLooksEffect("Sparkle", u"Particles/Dust.psys")})
    {
        effects->addProperty(kPropertyType_propertymap, makeValue(effect));
    }
    ZKURefCountedPtr<IZKPropertyMap> const creation = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    creation->setProperty(kDescriptionToken, ZKStringToken("Objects/Exhibit/ToyBall.dsc"), kAllocBucketGeneral);
    creation->setProperty(kPositionToken, ZKUVector3(2, 0, -3), kAllocBucketGeneral);
    creation->setProperty(kEffectsOnMeshModificationToken, effects, kAllocBucketGeneral);
    ZKEntityHandle ball = entities.createEntity(creation, ZKIdentifier::sInvalidIdentifier, 0u);
    ASSERT_NE(ball.operator->(), nullptr);

    // One helper: a dust system at the ball, a unit up, announced to the particle manager.
    ASSERT_NE(services.getMeshTransformModifier().findModification(ball->getId()), nullptr);
    std::vector<std::string> const systems = exhibitLooksSystems(services);
    ASSERT_EQ(systems, (std::vector<std::string>{"particles/bubbles.psys", "particles/leaves.psys",
                                                 "particles/wadesplash.psys", "particles/watersplash.psys", "particles/dust.psys",
                                                 "particles/dust.psys"}));
    ZKUVector3 const at =
        services.getRenderer()->getParticleManager().getSystems().back()->getTransform().getTranslation();
    ZKUVector3 const ballAt = ball->getWorldTransform().getTranslation();
    EXPECT_NEAR(at.x, ballAt.x, 1e-4f);
    EXPECT_NEAR(at.y, ballAt.y + 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, ballAt.z, 1e-4f);
}
// The exhibit keeps its particle effects and their materials loaded from its load on, through one
// entity's resource precacher, so that the first hearts read nothing from the disc while it plays.
TEST(ExhibitLooksSampleDiscTest, TheExhibitKeepsItsParticleEffectsAndMaterialsLoaded)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    IZKEntity* const keeper = sampleExhibitEntity(services, "ParticlePrecacher");
    ASSERT_NE(keeper, nullptr);
    auto const& setting = static_cast<QXSetting const&>(*services.getSettingManager().getSetting());
    std::vector<IZKController*> const* const controllers =
        setting.getControllerManager()->getEntityControllers(keeper->getUnsignedInt(kGUIDToken, 0u));
    ASSERT_NE(controllers, nullptr);
    ASSERT_EQ(controllers->size(), 1u);
    auto const* const precacher = dynamic_cast<ZKResourcePrecacher const*>(controllers->front());
    ASSERT_NE(precacher, nullptr);
    std::vector<std::string> held;
    for (ZKURefCountedConstPtr<IZKUResource> const& resource : precacher->getResources())
    {
        ZKString name;
        name.convert(resource->getResourceName().getStr().c_str());
        held.emplace_back(name.c_str());
    }
    EXPECT_EQ(held, (std::vector<std::string>{"particles/hearts.psys", "particles/watersplash.psys",
                                              "particles/dust.psys", "materials/heart_particle",
                                              "materials/default_particle", "materials/velocity_particle"}));
}
} // namespace
