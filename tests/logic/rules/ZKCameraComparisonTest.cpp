/*
 * Checks two comparisons that ask about the active camera. Both reach it through the setting
 * manager, the current setting and that setting's camera manager, and the fixture links fakes for
 * all of these. Tests change the fakes after a comparison has been built, so the answer has to be
 * looked up at each check. Each comparison is also tried with the opposite expected value.
 */
#include "logic/rules/ComparisonTestSupport.h"
#include "logic/rules/ZKCameraSuitableForMagicMomentComparisonFactory.h"
#include "logic/rules/ZKDefaultCameraComparisonFactory.h"

#include "entity/IZKCameraController.h"
#include "entity/SettingFakes.h"
#include "entity/render/ZKCameraBase.h"
#include "game/camera/IZKBackdropCameraManager.h"

#include <memory>

namespace
{
class FakeController final : public IZKCameraController
{
public:
    void activateController() override {}
    void processMessage(ZKUMessage const&) override {}
    void update() override {}
    unsigned int getId() const override { return 0; }
    bool isSuitableForMagicMoment() const override { return suitable; }
    bool suitable = true;
};

// The comparisons under test depend on the active camera and the main flag; the other methods only
// fill the interface.
class FakeCameras final : public IZKBackdropCameraManager
{
public:
    ZKCameraBase* getActiveCamera() const override { return active; }
    ZKCameraBase* findCamera(ZKString const&) const override { return nullptr; }
    bool isActiveCameraMain() const override { return main; }
    bool switchToSpecialCamera(int) override { return false; }
    void switchToDefaultCamera(bool) override {}
    void switchToDebugCamera() override {}
    void initMainCameraReflection() override {}
    void setDefaultCameraID(ZKString const&) override {}
    void setDebugCameraID(ZKString const&) override {}
    ZKCameraBase* active = nullptr;
    bool main = true;
};

class ZKCameraComparisonTest : public ComparisonTest
{
protected:
    ZKCameraComparisonTest()
    {
        // Links the chain from the manager to the camera. Later tests cut it at one link at a time
        // by setting that pointer to null.
        mSettings.setting = &mSetting;
        mSetting.cameras = &mCameras;
        mCameras.active = &mDriven;
        mDriven.setController(mpController);
    }
    // Expected is the answer that makes compare() true, so passing false asks for an unsuitable
    // camera. The factory is a temporary and is gone by the time the comparison is used.
    std::unique_ptr<IZKComparison> magicMoment(bool expected, bool allowElevated) const
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kTestValueBoolToken, expected, kAllocBucketGeneral);
        description->setProperty(kAllowElevatedCameraToken, allowElevated, kAllocBucketGeneral);
        return std::unique_ptr<IZKComparison>(
            ZKCameraSuitableForMagicMomentComparisonFactory(mSettings).create(description));
    }

    // Owned by the driven camera.
    FakeController* mpController = new FakeController;
    ZKCameraBase mDriven;
    // Never given a controller, so it stands for a camera nobody drives.
    ZKCameraBase mUndriven;
    FakeCameras mCameras;
    FakeSetting mSetting;
    FakeSettingManager mSettings;
};

TEST_F(ZKCameraComparisonTest, DefaultCameraComparesWhetherTheMainCameraIsActive)
{
    // The description is empty, so the expected value falls back to true: the comparison holds
    // while the main camera is active.
    std::unique_ptr<IZKComparison> const isDefault(
        ZKDefaultCameraComparisonFactory(mSettings).create(newMap()));
    ZKURefCountedPtr<IZKPropertyMap> const notDefaultDescription = newMap();
    notDefaultDescription->setProperty(kTestValueBoolToken, false, kAllocBucketGeneral);
    std::unique_ptr<IZKComparison> const notDefault(
        ZKDefaultCameraComparisonFactory(mSettings).create(notDefaultDescription));

    EXPECT_TRUE(isDefault->compare());
    EXPECT_FALSE(notDefault->compare());
    // Both comparisons already exist at this point, and their answers must still turn round.
    mCameras.main = false;
    EXPECT_FALSE(isDefault->compare());
    EXPECT_TRUE(notDefault->compare());
}

TEST_F(ZKCameraComparisonTest, MagicMomentAsksTheActiveCamerasController)
{
    struct Case
    {
        bool main;
        bool allowElevated;
        bool hasController;
        bool controllerSuitable;
        bool suitable;
    };
    // A camera is suitable if it is the main one or elevated ones are allowed, and if it has a
    // controller that agrees. In the third row the camera is not main but allowed, so it passes;
    // in the second the controller alone refuses.
    Case const cases[] = {
        {true, false, true, true, true},   {true, false, true, false, false}, {false, true, true, true, true},
        {false, false, true, true, false}, // an elevated camera is unsuitable unless allowed
        {true, true, false, true, false},  // a camera nobody drives is unsuitable
    };
    for (Case const& c : cases)
    {
        mCameras.main = c.main;
        mCameras.active = c.hasController ? &mDriven : &mUndriven;
        // Set even for the row without a controller, where it has no effect because the active
        // camera is then the undriven one.
        mpController->suitable = c.controllerSuitable;
        EXPECT_EQ(magicMoment(true, c.allowElevated)->compare(), c.suitable)
            << "main " << c.main << " elevated allowed " << c.allowElevated << " controller "
            << c.hasController;
        // The same state with the opposite expectation must give the opposite answer.
        EXPECT_EQ(magicMoment(false, c.allowElevated)->compare(), !c.suitable);
    }
    mCameras.active = nullptr;
    EXPECT_TRUE(magicMoment(false, true)->compare()) << "no active camera is unsuitable";
}

TEST_F(ZKCameraComparisonTest, WithoutASettingOrItsCamerasBothFail)
{
    std::unique_ptr<IZKComparison> const isDefault(
        ZKDefaultCameraComparisonFactory(mSettings).create(newMap()));
    // Expects an unsuitable camera, which holds when the camera manager has no active one. Without
    // a camera manager it must fail too, so false here means that nothing could be asked.
    std::unique_ptr<IZKComparison> const unsuitable = magicMoment(false, true);
    mSetting.cameras = nullptr;
    EXPECT_FALSE(isDefault->compare());
    EXPECT_FALSE(unsuitable->compare());
    // Now the setting itself is missing, one link earlier in the chain, and the answers stay
    // false.
    mSettings.setting = nullptr;
    EXPECT_FALSE(isDefault->compare());
    EXPECT_FALSE(unsuitable->compare());
}
} // namespace
