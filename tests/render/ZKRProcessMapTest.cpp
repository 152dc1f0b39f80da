#include "render/ZKRProcessMap.h"

#include "FakeRALDevice.h"
#include "render/IZKRProcessList.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRRenderList.h"
#include "render/ZKRRenderProcessList.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Notes each call with the slot it stands in.
class LoggingProcessList : public IZKRProcessList
{
public:
    // The log is held by reference and written to even in the destructor, so it must outlive the
    // list.
    LoggingProcessList(std::vector<std::string>& log, int slot) : mLog(log), mSlot(std::to_string(slot)) {}
    ~LoggingProcessList() override { mLog.push_back("delete " + mSlot); }

    void Process() override {}
    void Add(ZKRProcessListEntry const&) override {}
    bool IsEmpty() const override { return true; }
    void Reset() override { mLog.push_back("reset " + mSlot); }
    void BindCamera(ZKRCamera const* camera) override { bound = camera; }
    void DeleteContainer() override { mLog.push_back("container " + mSlot); }

    ZKRCamera const* bound = nullptr;

private:
    std::vector<std::string>& mLog;
    std::string mSlot;
};

// Keeps what is added and the device it is drawn on.
class CountingRenderList : public ZKRRenderList
{
public:
    void add(ZKRGeometryData* geometry, IZKRMaterial*, ZKUTransform const* transform, ZKRCamera const& camera,
             ZKUVector3 const& position, ZKRMaterialCB::CallbackGroup*, ZKRRenderListEntry*) override
    {
        // Both pointers are only tested for null, never followed, which is why a geometry that
        // submits nothing is enough for the test.
        if (geometry != nullptr && transform != nullptr)
        {
            cameras.push_back(&camera);
            positions.push_back(position);
        }
    }
    void render(IRALDevice& device) override { drawnOn = &device; }
    // Only the cameras are cleared, and isEmpty looks only at them. The positions stay.
    void reset() override { cameras.clear(); }
    bool isEmpty() const override { return cameras.empty(); }

    std::vector<ZKRCamera const*> cameras;
    std::vector<ZKUVector3> positions;
    IRALDevice* drawnOn = nullptr;
};

class NoGeometry : public ZKRGeometryData
{
public:
    void submit(IRALDevice&) const override {}
};

TEST(ZKRProcessMapTest, EnabledFlagsTravelAsBitsAndKeepWhatTheCallerSet)
{
    RecordingErrorHandler errors;
    ZKRProcessMap map(false, errors);
    ZKRProcessMap::Flags flags;
    map.GetAllEnabledState(flags);
    // Constructed with false, the map starts with no slot enabled.
    EXPECT_EQ(flags.bits(), 0u);

    std::vector<std::string> log;
    // This list lives on the stack, so the test must not call DeleteAllLists, which deletes the
    // lists it finds.
    LoggingProcessList list(log, 2);
    map.SetList(2, &list, true);
    map.GetAllEnabledState(flags);
    // Slot n is bit n, so slot 2 alone gives binary 100.
    EXPECT_EQ(flags.bits(), 0b100u);

    ZKRProcessMap::Flags preset;
    preset.set(0);
    // The state is merged into the flags passed in: bit 0 from the caller and bit 2 from the map
    // give binary 101.
    map.GetAllEnabledState(preset);
    EXPECT_EQ(preset.bits(), 0b101u) << "bit 0 stays although slot 0 is disabled";

    map.DisableAll();
    EXPECT_FALSE(map[2].enabled);
    map.SetAllEnabledState(preset);
    EXPECT_TRUE(map[0].enabled);
    EXPECT_TRUE(map[2].enabled);
    EXPECT_FALSE(map[1].enabled);
    // Switching a slot off and on again leaves its list in place.
    EXPECT_EQ(map[2].list, &list);
}

TEST(ZKRProcessMapTest, ResetsAndDeletesOnlyFilledSlotsInSlotOrder)
{
    RecordingErrorHandler errors;
    ZKRProcessMap map(true, errors);
    std::vector<std::string> log;
    map.SetList(3, new LoggingProcessList(log, 3), true);
    // Slot 1 is filled second and disabled, yet it comes first below: the order is that of the
    // slots, and the enabled flag plays no part.
    map.SetList(1, new LoggingProcessList(log, 1), false);

    map.ResetContainers();
    EXPECT_EQ(log, (std::vector<std::string>{"reset 1", "reset 3"}));

    log.clear();
    map.DeleteAllLists();
    // Each list releases its container before it is deleted, and one slot is finished before the
    // next begins.
    EXPECT_EQ(log, (std::vector<std::string>{"container 1", "delete 1", "container 3", "delete 3"}));
}

TEST(ZKRProcessMapTest, ACameraForAnEmptySlotIsReportedAndGoesNowhere)
{
    RecordingErrorHandler errors;
    ZKRProcessMap map(true, errors);
    std::vector<std::string> log;
    LoggingProcessList list(log, 4);
    map.SetList(4, &list, true);
    ZKRPerspectiveCamera camera;

    map.BindCamera(0, &camera);
    EXPECT_EQ(errors.reports.size(), 1u);
    map.BindCamera(4, &camera);
    EXPECT_EQ(list.bound, &camera);
    EXPECT_EQ(errors.reports.size(), 1u);
}

TEST(ZKRRenderProcessListTest, FeedsItsRenderListWithTheBoundCameraAndDrawsItOnItsDevice)
{
    RecordingErrorHandler errors;
    FakeRALDevice device;
    // The plain pointer lets the test look inside the render list. The checks through it stand
    // before DeleteContainer.
    auto* renderList = new CountingRenderList;
    ZKRRenderProcessList list(renderList, device, nullptr, errors);
    NoGeometry geometry;
    ZKUTransform world;
    ZKUVector3 const at(1, 2, 3);

    // The render list takes its camera by reference, so without a bound one there is nothing to
    // pass on. The entry is dropped with one report.
    list.Add(ZKRProcessListEntry(&geometry, nullptr, &world, at, nullptr));
    EXPECT_TRUE(list.IsEmpty()) << "nothing is added without a camera";
    EXPECT_EQ(errors.reports.size(), 1u);

    ZKRPerspectiveCamera camera;
    list.BindCamera(&camera);
    EXPECT_EQ(list.GetCamera(), &camera);
    list.Add(ZKRProcessListEntry(&geometry, nullptr, &world, at, nullptr));
    EXPECT_FALSE(list.IsEmpty());
    // One camera, not two: the entry refused earlier was not kept for later.
    EXPECT_EQ(renderList->cameras, (std::vector<ZKRCamera const*>{&camera}));
    EXPECT_EQ(renderList->positions.front().z, 3.0f);

    list.Process();
    EXPECT_EQ(renderList->drawnOn, &device);
    list.Reset();
    EXPECT_TRUE(list.IsEmpty());
    list.DeleteContainer();
}
} // namespace
