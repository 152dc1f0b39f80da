// The selection graphics of build entities: selected and unselected marks in one store.
#include "game/entity/build/QXBuildEntitySelectionListener.h"

#include "entity/SettingFakes.h"
#include "entity/selection/SelectionFakes.h"
#include "entity/selection/ZKEntityMultiSelectionGraphics.h"
#include "game/app/registry/QXMessageTypeRegistry.h"
#include "game/app/registry/QXMessageTypes.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

namespace
{
// Leads the listener from the current setting to the fixture's own entity manager, which is where
// it looks up the GUIDs it is sent.
class BuildSelectionSetting : public FakeSetting
{
public:
    explicit BuildSelectionSetting(IZKEntityMgr& manager) : mManager(manager) {}
    IZKEntityMgr* getEntityManager() const override { return &mManager; }

private:
    IZKEntityMgr& mManager;
};

class QXBuildEntitySelectionListenerTest : public SelectionFactoryTest
{
protected:
    QXBuildEntitySelectionListenerTest()
    {
        // Runs after the members are initialised, so a listener held directly as a member would
        // subscribe before the types are registered.
        QXMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mSettings.setting = &mSetting;
        mCameras.camera = &mCamera;
    }
    void add(unsigned int type, unsigned int guid) { mBus.dispatchMessage(ZKPropertyMapMessage(type, request(guid))); }

    BuildSelectionSetting mSetting{mManager};
    FakeSettingManager mSettings;
    int mFrame = 1;
    ZKEntityMultiSelectionGraphics mGraphics{mFrame};
    OneCamera mCameras;
    // Created in the test, once the constructor has finished. Being declared last it is destroyed
    // first, before the graphics, settings and cameras it was given.
    std::unique_ptr<QXBuildEntitySelectionListener> mListener;
};
} // namespace

TEST_F(QXBuildEntitySelectionListenerTest, SelectedAndUnselectedMarksShareOneStoreAndAMissingEntityIsReported)
{
    mListener = std::make_unique<QXBuildEntitySelectionListener>(mBus, mSettings, mFactory, mGraphics, *mpDevice,
                                                                 mCameras, mErrors);
    animal(1);
    animal(2);
    add(QXMessageTypes::AddBuildEntityUnselectedGraphic, 1);
    add(QXMessageTypes::AddBuildEntitySelectedGraphic, 2);
    // The two counters do not overlap: one mark of each kind gives 1 and 1, not a total of 2 in
    // either.
    EXPECT_EQ(mGraphics.getNumSelectedGraphics(), 1u);
    EXPECT_EQ(mGraphics.getNumGraphics(), 1u) << "the unselected one";
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::RenderEntitySelectionGraphics));
    EXPECT_FALSE(mModel->frames->empty()) << "drawn with the current camera";
    EXPECT_TRUE(mErrors.reports.empty());

    // No entity 9 was made, so the selected count stays at 1 and exactly one report is written.
    add(QXMessageTypes::AddBuildEntitySelectedGraphic, 9);
    EXPECT_EQ(mGraphics.getNumSelectedGraphics(), 1u);
    EXPECT_EQ(mErrors.reports, std::vector<std::string>{"A build selection graphic for GUID 9, which no entity of "
                                                        "the current setting has, is not made."});
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::RemoveAllEntitySelectionGraphics));
    // Both counts are unsigned, so small counts like these add up to 0 only when both kinds of
    // mark are gone.
    EXPECT_EQ(mGraphics.getNumSelectedGraphics() + mGraphics.getNumGraphics(), 0u);
}
