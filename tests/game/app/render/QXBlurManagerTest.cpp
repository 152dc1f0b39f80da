/*
 * Checks how the blur manager reacts to bus messages and direct calls, using a real renderer on a
 * headless Wii device and a material whose float parameters can be read back. The fixture
 * initialises the renderer before it builds the manager, and takes the manager down before the
 * entities leave the world. Tests place entities in a fake setting, announce them on the bus,
 * start or end a moment, and then compare the ordered list of sharp entities, the state flags and
 * the material's values. Tests that need the setting to be found must first point mSettings at it.
 */
#include "game/app/render/QXBlurManager.h"

#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "entity/SettingFakes.h"
#include "entity/ZKEntity.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/render/BlurMaterialServer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRRenderer.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALResult.h"
#include "render/device/RALScreenBlurWii.h"
#include "render/material/FakeMaterial.h"
#include "support/NullResourceManager.h"

#include "console/VI.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace
{
class QXBlurManagerTest : public GameAppBusTest
{
protected:
    QXBlurManagerTest()
    {
        VIStandInSetHeadless(true);
        mpDevice = new RALDeviceWii(nullptr);
        mRenderer.emplace(mBus, mpDevice, mIds, mTime);
        RALSetupInfo setup;
        // EXPECT, not ASSERT, because gtest's fatal assertions return from the enclosing function
        // and so cannot be used in a constructor.
        EXPECT_EQ(mRenderer->init(nullptr, setup, false), kRALResultOK);
        mBlur.emplace(*mRenderer, mBus, mResources, mSettings);
    }
    ~QXBlurManagerTest() override
    {
        // The manager goes first, so it is gone before the removals below and while the renderer
        // and the bus still exist.
        mBlur.reset();
        for (auto& entity : mEntities)
        {
            // mEntities is declared after mSetting and so is destroyed before it; removing each
            // entity here keeps the world from still listing one that has been deleted.
            mSetting.entities.removeEntityFromWorld(*entity);
        }
    }

    // An entity in the setting's world, named, with "DoMMBlur" when given.
    ZKEntityHandle entity(unsigned int guid, char const* name, std::optional<bool> doBlur = {})
    {
        ZKURefCountedPtr<IZKPropertyMap> map = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        // Leaving the property out is a third case, distinct from true and false: the tests expect
        // only an explicit false to keep an entity sharp by itself.
        if (doBlur)
        {
            map->setProperty(kDoMMBlurToken, *doBlur, kAllocBucketGeneral);
        }
        // Entities are stored in creation order, so tests can reach them by index, and the
        // unique_ptr keeps each address stable for its handles when the vector grows.
        mEntities.push_back(std::make_unique<ZKEntity>(map));
        mSetting.entities.addEntityToWorld(*mEntities.back());
        ZKEntityHandle const handle(mEntities.back().get(), &mSetting.entities);
        // The setting's manager tells its own bus; the game's hears it on the program's.
        mBus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::EntityAddedToWorld, handle));
        return handle;
    }
    // Keeps the manager's order, so comparisons with this list check the order as well as the
    // members.
    std::vector<unsigned int> sharp() const
    {
        std::vector<unsigned int> guids;
        for (ZKEntityHandle const& handle : mBlur->getSharpEntities())
        {
            guids.push_back(handle.getGUID());
        }
        return guids;
    }
    // Goes through the bus rather than calling enable(), so the manager's subscription and its
    // reading of the subject from the map are exercised too.
    void startMoment(ZKEntityHandle const& subject)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        map->setProperty(kEntityHandleToken, subject, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SwitchToMagicMomentCamera, map));
    }

    // Declaration order matters: the clock precedes the timekeeper built on it, and the renderer
    // and manager come after what they are given, so they are destroyed before it.
    ZKUUniqueID mIds;
    ZKTimeProvider mClock;
    ZKUTimekeeper mTime{mClock, 0};
    RALDeviceWii* mpDevice = nullptr;
    std::optional<ZKRRenderer> mRenderer;
    BlurMaterialServer mResources;
    FakeSetting mSetting;
    FakeSettingManager mSettings;
    std::vector<std::unique_ptr<ZKEntity>> mEntities;
    std::optional<QXBlurManager> mBlur;
};

TEST_F(QXBlurManagerTest, ANullSubjectChangesNothing)
{
    // Both ways to start are tried with a null subject, the direct call here and the message
    // below.
    mBlur->enable(ZKEntityHandle::Null);
    EXPECT_TRUE(sharp().empty());
    EXPECT_FALSE(mBlur->isMagicMomentBlur());
    startMoment(ZKEntityHandle::Null);
    EXPECT_FALSE(mBlur->isActive());
}

TEST_F(QXBlurManagerTest, TheSubjectAndTheLetterboxBarsFoundStaySharp)
{
    mSettings.setting = &mSetting;
    ZKEntityHandle const subject = entity(1, "tapir");
    startMoment(subject);
    EXPECT_EQ(sharp(), (std::vector<unsigned int>{1})) << "no bars in the setting";
    EXPECT_TRUE(mBlur->isMagicMomentBlur());
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::MagicMomentCameraFinished));
    EXPECT_TRUE(sharp().empty());
    EXPECT_FALSE(mBlur->isMagicMomentBlur());

    entity(2, "x_LetterboxBottom");
    startMoment(subject);
    EXPECT_EQ(sharp(), (std::vector<unsigned int>{1, 2})) << "only the bar there is";
    // The top bar arrives after the bottom one, yet the next start lists subject 1, top 3, bottom
    // 2: the bars' order is fixed and does not follow their arrival.
    entity(3, "x_LetterboxTop");
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingDeactivated));
    startMoment(subject);
    EXPECT_EQ(sharp(), (std::vector<unsigned int>{1, 3, 2}));
}

TEST_F(QXBlurManagerTest, EntitiesKeptSharpForTheirOwnSakeOutliveTheMoment)
{
    mSettings.setting = &mSetting;
    entity(5, "rock", true);
    entity(6, "sign", false);
    EXPECT_EQ(sharp(), (std::vector<unsigned int>{6})) << "added as it entered the world";
    // Entity 7 has no "DoMMBlur", so it is sharp only as the moment's subject; disable() then
    // drops it and keeps 6.
    startMoment(entity(7, "tapir"));
    EXPECT_EQ(sharp(), (std::vector<unsigned int>{6, 7}));
    mBlur->disable();
    EXPECT_EQ(sharp(), (std::vector<unsigned int>{6}));
    // Index 1 is the sign, guid 6. Only the message is sent; the entity itself stays in the world
    // until the fixture's destructor removes it.
    mBus.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::EntityRemovedFromWorld,
                                                ZKEntityHandle(mEntities[1].get(), &mSetting.entities)));
    EXPECT_TRUE(sharp().empty()) << "it left the world";
}

TEST_F(QXBlurManagerTest, MessagesSetTheStrengthAndTheBackgroundBlur)
{
    mBus.dispatchMessage(ZKUFloatMessage(QXMessageTypes::UpdateMagicMomentBlur, 0.25f));
    EXPECT_EQ(mResources.material->floats("WiiBlurStrength"),
              (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::BlurBackground, true));
    EXPECT_TRUE(mBlur->isBackgroundBlur());
    EXPECT_TRUE(mBlur->isActive());
    // Turning the background blur on raises the strength from 0.25 to full.
    EXPECT_EQ(mResources.material->floats("WiiBlurStrength")[0], 1.0f);
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::BlurBackground, false));
    EXPECT_FALSE(mBlur->isActive());
    EXPECT_EQ(mResources.material->floats("WiiBlurStrength")[0], 1.0f) << "turning it off keeps the strength";
}

TEST_F(QXBlurManagerTest, ALostDeviceStillGeneratesButDrawsOnlyAfterTheReset)
{
    // The flag tells the two events apart: false reports the loss, true the reset.
    mBus.dispatchMessage(RALDeviceLostOrResetMessage(*mpDevice, false));
    EXPECT_TRUE(mBlur->isDeviceLost());
    ASSERT_TRUE(mBlur->beginBlurGenerate());
    mBlur->endBlurGenerate();
    mBlur->refineBlur(*mRenderer);
    // 0.5 serves as a marker: drawing writes it to "UVOffset", so its absence shows that the draw
    // was skipped.
    mBlur->getScreenBlur().getApplier().setBlurX(0.5f);
    mBlur->drawBlurredImageOnScreen();
    EXPECT_NE(mResources.material->floats("UVOffset")[0], 0.5f) << "not drawn";

    // Cleared so that a matching texture after the reset can only come from the manager setting it
    // again.
    mResources.material->setTextureParam(0, nullptr);
    mBus.dispatchMessage(RALDeviceLostOrResetMessage(*mpDevice, true));
    EXPECT_FALSE(mBlur->isDeviceLost());
    auto* device = static_cast<RALScreenBlurWii*>(mBlur->getScreenBlur().getDeviceBlur());
    EXPECT_EQ(const_cast<IZKRTexture*>(mResources.material->getTexture(0))->getRALTexture(),
              device->getTexture())
        << "the texture handed over again";
    mBlur->drawBlurredImageOnScreen();
    EXPECT_EQ(mResources.material->floats("UVOffset")[0], 0.5f);
}
} // namespace
