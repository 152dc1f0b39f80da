/*
 * Checks the order in which ZKCameraBase runs its own update and its controller's, who owns the
 * controller, and what a camera takes from a description. LoggingCamera and LoggingController
 * append one letter per event to a string, so a single comparison proves both the calls and their
 * order. Description supplies fixed values, with public fields a test can change before it builds
 * the next camera.
 */
#include "entity/render/ZKCameraBase.h"

#include "core/string/ZKString.h"
#include "entity/IZKCameraController.h"
#include "game/camera/IZKCameraDescriptionBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Logs "a" on activation, "u" on update and "~" when deleted.
class LoggingController final : public IZKCameraController
{
public:
    explicit LoggingController(std::string& log) : mLog(log) {}
    // Writes to the log while dying, so the string has to be declared before whatever owns the
    // controller.
    ~LoggingController() override { mLog += '~'; }
    void activateController() override { mLog += 'a'; }
    void processMessage(ZKUMessage const&) override {}
    void update() override { mLog += 'u'; }
    unsigned int getId() const override { return 7; }

private:
    std::string& mLog;
};

// Logs its own update as "c" and the time it was given.
class LoggingCamera final : public ZKCameraBase
{
public:
    explicit LoggingCamera(std::string& log) : mLog(log) {}
    void update(float seconds) override
    {
        // The letter goes in before the base class runs, so a controller updated from there logs
        // its "u" after this "c".
        mLog += 'c';
        times.push_back(seconds);
        ZKCameraBase::update(seconds);
    }
    std::vector<float> times;

private:
    std::string& mLog;
};

class Description final : public IZKCameraDescriptionBase
{
public:
    int getCameraType() const override { return 1; }
    int getCameraSubType() const override { return 0; }
    float getNearClip() const override { return 0.5f; }
    float getFarClip() const override { return 300.0f; }
    float getAspectRatio() const override { return 1.25f; }
    ZKUVector3 getPosition() const override { return {1.0f, 2.0f, 3.0f}; }
    ZKUVector3 getUp() const override { return ZKUVector3::kVectorAxisY; }
    ZKUVector3 getRight() const override { return ZKUVector3::kVectorAxisX; }
    ZKUVector3 getDir() const override { return {0.0f, 0.0f, -1.0f}; }
    float getFOVY() const override { return 0.9f; }
    ZKString const& getId() const override { return id; }
    int getNumHideTypes() const override { return static_cast<int>(hideTypes.size()); }
    int getHideType(int index) const override { return hideTypes[static_cast<std::size_t>(index)]; }
    // Leaves the caller's box untouched when there is none, which is what lets a camera keep its
    // default box.
    bool getShadowFocusBox(ZKRAABox& box) const override
    {
        if (hasBox)
        {
            box = ZKRAABox({0.0f, 1.0f, 0.0f}, 4.0f, 2.0f, 6.0f);
        }
        return hasBox;
    }
    float getToolPlaneDistance() const override { return 3.0f; }

    ZKString id{"StageView"};
    std::vector<int> hideTypes{4, 2, 9};
    bool hasBox = true;
};

// The first "c" and the time 0 come from init, which runs an update of zero seconds; the second
// come from the explicit call.
TEST(ZKCameraBaseTest, WithoutAControllerInitAndUpdateRunOnlyTheCamerasOwnUpdate)
{
    std::string log;
    LoggingCamera camera(log);
    camera.init();
    camera.update(0.25f);
    EXPECT_EQ(log, "cc");
    EXPECT_EQ(camera.times, (std::vector<float>{0.0f, 0.25f}));
}

TEST(ZKCameraBaseTest, TheControllerIsActivatedByInitUpdatedWithTheCameraAndDeletedWithIt)
{
    std::string log;
    std::string replacedLog;
    // Has a log of its own, so that a wrong deletion or activation would show there and not blend
    // into the current controller's letters.
    LoggingController* const replaced = new LoggingController(replacedLog);
    {
        LoggingCamera camera(log);
        camera.setController(replaced);
        camera.setController(new LoggingController(log));
        EXPECT_EQ(camera.getController()->getId(), 7u);
        camera.init();
        camera.update(0.5f);
        // Activation gives "a", the update inside init "cu", and the explicit update another "cu".
        EXPECT_EQ(log, "acucu");
    }
    // Leaving the scope destroyed the camera, and with it the controller it held last.
    EXPECT_EQ(log, "acucu~");
    EXPECT_EQ(replacedLog, "") << "a replaced controller is its setter's again";
    // The camera let go of this one without deleting it, so the test has to.
    delete replaced;
}

TEST(ZKCameraBaseTest, ADescriptionGivesLensNameHiddenTypesFocusBoxAndToolPlane)
{
    Description description;
    ZKCameraBase const camera(description);
    EXPECT_EQ(camera.getFOVY(), 0.9f);
    EXPECT_EQ(camera.getFarClip(), 300.0f);
    EXPECT_EQ(camera.getName(), ZKStringToken("StageView"));
    EXPECT_EQ(std::vector<int>(camera.getHideTypes().begin(), camera.getHideTypes().end()),
              (std::vector<int>{4, 2, 9}));
    // The box was built from full sizes 4, 2 and 6, which halve to 2, 1 and 3.
    EXPECT_EQ(camera.getShadowFocusBox().getHalfExtents(), ZKUVector3(2.0f, 1.0f, 3.0f));
    EXPECT_EQ(camera.getToolPlaneDistance(), 3.0f);
    EXPECT_EQ(camera.getController(), nullptr);

    // Changed before the second camera is built, to take the path where the description offers no
    // box and no types.
    description.hasBox = false;
    description.hideTypes.clear();
    ZKCameraBase const unfocused(description);
    EXPECT_TRUE(unfocused.getShadowFocusBox().isEmpty()) << "the default box stays";
    EXPECT_TRUE(unfocused.getHideTypes().empty());
}

TEST(ZKCameraBaseTest, TheDefaultCameraLooksAlongZWithoutNameOrController)
{
    ZKCameraBase camera;
    EXPECT_EQ(camera.getViewDir(), ZKUVector3::kVectorAxisZ);
    EXPECT_EQ(camera.getName(), ZKStringToken());
    EXPECT_EQ(camera.getController(), nullptr);
    // Differs from the 3 of the description above, so the two sources cannot be confused.
    EXPECT_EQ(camera.getToolPlaneDistance(), 4.5f);
    camera.setName(ZKString("Editor"));
    EXPECT_EQ(camera.getName(), ZKStringToken("Editor"));
}
} // namespace
