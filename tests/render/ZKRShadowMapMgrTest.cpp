/*
 * Checks the shadow map manager through a whole depth pass, from device capability to the values a
 * shadowed material receives. A test calls start, which builds the device, renderer and manager,
 * then init on the manager, and pushes a light before it expects a pass to begin. A successful
 * beginGenerate enters the depth mode and switches the renderer to the light's projection, and
 * endGenerate undoes both. The matrices of that pass then reach a material when it is applied.
 * Losing the device turns shadows off until the reset message arrives on the shared bus.
 */
#include "render/ZKRShadowMapMgr.h"

#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "material/FakeMaterial.h"
#include "render/IZKRLightManager.h"
#include "render/ZKRAABox.h"
#include "render/ZKRLightContext.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRShadowCamera.h"
#include "render/ZKRShadowMap.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/device/RALResult.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "support/NullResourceManager.h"

#include "console/GXState.h"
#include "console/VI.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{
// The console device, reporting the given second capability.
class CapsDevice : public RALDeviceWii
{
public:
    explicit CapsDevice(unsigned int second) : RALDeviceWii(nullptr), mSecond(second) {}
    bool fillDeviceCaps(RALDeviceCaps& caps) override
    {
        // The base fills the structure first, since running it afterwards could overwrite the
        // value set here.
        RALDeviceWii::fillDeviceCaps(caps);
        caps.value1 = mSecond;
        return true;
    }

private:
    unsigned int mSecond;
};

// Serves the depth material when it has one.
class DepthMaterialServer : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        // Null for other names, and for this one while no material is set. Init is expected to
        // succeed in that case as well.
        return name == ZKUResourceName(u"Materials/shadows_depthmap") ? material : nullptr;
    }
    ZKURefCountedPtr<FakeMaterial> material;
};

class ZKRShadowMapMgrTest : public MessageTest
{
protected:
    ZKRShadowMapMgrTest()
    {
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        // The message manager is static state shared by handlers, so the destructor has to clear
        // it before this fixture's bus goes away.
        IZKUMessageHandler::setMessageManager(&mBus);
        VIStandInSetHeadless(true);
        GXStandInReset();
        // The camera is only described here. Its matrices are brought up to date by the sync calls
        // in start, once the renderer is running.
        mView.setProj(1.0f, 200.0f, 4.0f / 3.0f, 0.8f, 0.0f, 0.0f, false);
        mView.setView({0.0f, 10.0f, 30.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false);
    }
    ~ZKRShadowMapMgrTest() override
    {
        // The manager was built on the renderer's callback manager, so it goes first. The static
        // bus pointer is cleared last, when both are gone.
        mManager.reset();
        mRenderer.reset();
        IZKUMessageHandler::setMessageManager(nullptr);
    }

    // The default capability of 4 is accepted and 3 is refused. The function must return void
    // because ASSERT_EQ returns from it on failure. The manager is left uninitialised, so that a
    // test can check the result of init itself.
    void start(unsigned int capability = 4)
    {
        mpDevice = new CapsDevice(capability);
        mRenderer.emplace(mBus, mpDevice, mIds, mTime);
        RALSetupInfo setup;
        setup.antiAliasing = false;
        ASSERT_EQ(mRenderer->init(nullptr, setup, false), kRALResultOK);
        mView.syncProj();
        mView.syncView();
        mManager = std::make_unique<ZKRShadowMapMgr>(mBus, mResources, mIds, mModes,
                                                     mRenderer->getGlobalCallbackManager());
    }
    void pushLight()
    {
        // The light manager is handed a raw pointer, so the fixture keeps the context alive as a
        // member.
        mLight = std::make_unique<ZKRLightContext>(*mRenderer->getLightMgr());
        mRenderer->getLightMgr()->pushLightContext(mLight.get());
    }

    ZKUMessageManager mBus;
    ZKUUniqueID mIds;
    ZKTimeProvider mClock;
    ZKUTimekeeper mTime{mClock, 0};
    CapsDevice* mpDevice = nullptr;
    std::optional<ZKRRenderer> mRenderer;
    DepthMaterialServer mResources;
    ZKRMaterialModeManager mModes;
    ZKRPerspectiveCamera mView;
    std::unique_ptr<ZKRLightContext> mLight;
    std::unique_ptr<ZKRShadowMapMgr> mManager;
    // Centred on the origin with a height of 4, so it reaches from y = -2 to y = 2. The depth
    // checks use those two heights.
    ZKRAABox const mBox{{0.0f, 0.0f, 0.0f}, 10.0f, 4.0f, 6.0f};
};

TEST_F(ZKRShadowMapMgrTest, ADeviceWithoutTheCapabilityGetsNoShadows)
{
    start(3);
    EXPECT_FALSE(mManager->init());
    EXPECT_FALSE(mManager->isEnabled());
    EXPECT_EQ(mManager->getShadowCamera(), nullptr);
    EXPECT_EQ(mManager->getShadowMap(), nullptr);
}

TEST_F(ZKRShadowMapMgrTest, InitMakesTheMapAndTheDepthModeWithOrWithoutTheDepthMaterial)
{
    for (bool withMaterial : {false, true})
    {
        SCOPED_TRACE(withMaterial);
        // The first round serves no material and the second a real one. The server holds a
        // reference to it.
        mResources.material = withMaterial ? new (kAllocBucketGeneral) FakeMaterial() : nullptr;
        start();
        ASSERT_TRUE(mManager->init());
        EXPECT_TRUE(mManager->isEnabled());
        ASSERT_NE(mManager->getShadowMap(), nullptr);
        EXPECT_EQ(mManager->getShadowMap()->getResourceName(), ZKUResourceName(u"ZKRShadowMap"));
        EXPECT_EQ(mManager->getShadowMap()->getResolution(), 512u);
        EXPECT_NE(mManager->getShadowRampMap(), nullptr);
        EXPECT_EQ(mManager->getIntenisty(), 1.0f);
        // A lower bound, so that callbacks registered by others do not upset the check.
        EXPECT_TRUE(mRenderer->getGlobalCallbackManager().getGlobalPerMeshCallbacks().getCallbacks().size() >=
                    1);
        // The next round calls start again, whose emplace destroys the old renderer. The manager
        // has to be gone by then.
        mManager.reset();
        mRenderer.reset();
    }
}

TEST_F(ZKRShadowMapMgrTest, WithoutALightContextNothingIsClearedOrDrawn)
{
    start();
    ASSERT_TRUE(mManager->init());
    // A null context is pushed on purpose, so the refusal comes from the missing light and not
    // from the box or the device.
    mRenderer->getLightMgr()->pushLightContext(nullptr);
    u32 const calls = GXStandInStateCallCount();
    EXPECT_FALSE(mManager->beginGenerate(mView, mBox));
    EXPECT_EQ(GXStandInStateCallCount(), calls);
    EXPECT_FALSE(mModes.inMode());
}

TEST_F(ZKRShadowMapMgrTest, ADepthPassDrawsInTheDepthModeAndPutsTheViewerBack)
{
    start();
    ASSERT_TRUE(mManager->init());
    pushLight();
    // The viewport and projection are saved before the pass, as beginGenerate replaces the
    // renderer's projection with the light's.
    RALViewport screen;
    mRenderer->getViewport(screen);
    ZKUTransform const viewerProj = mRenderer->getProj();

    ASSERT_TRUE(mManager->beginGenerate(mView, mBox));
    EXPECT_TRUE(mModes.inMode());
    EXPECT_EQ(GXStandInGetState().scissor[0], 3u) << "drawing into the map";
    EXPECT_NEAR(mRenderer->getProj()(2, 2), mManager->getShadowCamera()->getLightProj()(2, 2), 1e-6f);

    EXPECT_TRUE(mManager->endGenerate(mView, true));
    EXPECT_FALSE(mModes.inMode());
    EXPECT_EQ(mRenderer->getProj()(2, 2), viewerProj(2, 2));
    RALViewport restored;
    mRenderer->getViewport(restored);
    EXPECT_EQ(restored, screen);
}

TEST_F(ZKRShadowMapMgrTest, AnEmptyFocusBoxDrawsNoMapAndLeavesTheModesAlone)
{
    start();
    ASSERT_TRUE(mManager->init());
    pushLight();
    // A light is present and the manager is enabled, so the box without extent is what causes the
    // refusal. No mode was entered, so endGenerate must not follow.
    EXPECT_FALSE(mManager->beginGenerate(mView, ZKRAABox({1.0f, 2.0f, 3.0f}, 0.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(mModes.inMode()) << "the frame driver pops only after a successful begin";
}

TEST_F(ZKRShadowMapMgrTest, MaterialsThatTakeShadowsGetTheTexelSizePCFTapsAndTextures)
{
    start();
    ASSERT_TRUE(mManager->init());
    pushLight();
    // A complete pass comes first, because it fits the light camera whose matrices the material
    // receives below.
    ASSERT_TRUE(mManager->beginGenerate(mView, mBox));
    mManager->endGenerate(mView, true);

    FakeMaterial material;
    for (char const* name : {"WorldToShadowMapUV", "WorldToShadowCamProj", "PCFTransform0", "PCFTransform1",
                             "PCFTransform2", "PCFTransform3"})
    {
        // 64 bytes hold a matrix of sixteen floats.
        material.addParam(name, 64, true);
    }
    material.addParam("ShadowDepthMapTexelSize", 4, true);
    material.addTexture("ShadowDepthMap");
    material.addTexture("ShadowRampMap");
    material.apply(ZKUTransform::identity(), nullptr);

    EXPECT_EQ(material.floats("ShadowDepthMapTexelSize"), (std::vector<float>{1.0f / 512.0f}));
    // Three quarters of a texel: 0.75 / 512 = 0.00146484375. The four taps move by this much along
    // the diagonals.
    float const e = 0.00146484375f;
    struct Tap
    {
        char const* name;
        float x, y;
    };
    for (Tap const& tap : {Tap{"PCFTransform0", e, -e}, Tap{"PCFTransform1", -e, e},
                           Tap{"PCFTransform2", e, e}, Tap{"PCFTransform3", -e, -e}})
    {
        SCOPED_TRACE(tap.name);
        std::vector<float> const m = material.floats(tap.name);
        // Matrices are stored row by row, so elements 3 and 7 are the x and y translation. The
        // diagonal adds up to 4, as in an identity matrix.
        EXPECT_EQ(m[3], tap.x);
        EXPECT_EQ(m[7], tap.y);
        EXPECT_EQ(m[0] + m[5] + m[10] + m[15], 4.0f);
    }
    // A point on the near plane has depth 0 in both channels; one on the far plane depth 1 and 256.
    ZKRShadowCamera const& camera = *mManager->getShadowCamera();
    // Row 0 gives the depth from 0 to 1 and row 1 the same depth scaled to 256. The wider
    // tolerance of 0.5 allows for that scale.
    std::vector<float> const depth = material.floats("WorldToShadowCamProj");
    ZKUVector3 const top(0.0f, 2.0f, 0.0f);
    EXPECT_NEAR(depth[0] * top.x + depth[1] * top.y + depth[2] * top.z + depth[3], 0.0f, 1e-3f);
    // Element 6 is left out because the point (0, -2, 0) has a z of zero.
    EXPECT_NEAR(depth[4] * 0 + depth[5] * -2.0f + depth[7], 256.0f, 0.5f);
    EXPECT_NEAR(material.floats("WorldToShadowMapUV")[3], camera.getWorldToTexture()(0, 3), 1e-6f);
    EXPECT_EQ(material.getTexture(0), mManager->getShadowMap());
    EXPECT_EQ(material.getTexture(1), mManager->getShadowRampMap());
}

TEST_F(ZKRShadowMapMgrTest, ALostDeviceDisablesShadowsUntilItsReset)
{
    start();
    ASSERT_TRUE(mManager->init());
    // The flag tells the two messages apart: false means lost, true means reset. The reset enables
    // shadows again without another init.
    mBus.dispatchMessage(RALDeviceLostOrResetMessage(*mpDevice, false));
    EXPECT_FALSE(mManager->isEnabled());
    EXPECT_FALSE(mManager->beginGenerate(mView, mBox));
    mBus.dispatchMessage(RALDeviceLostOrResetMessage(*mpDevice, true));
    EXPECT_TRUE(mManager->isEnabled());
}
} // namespace
