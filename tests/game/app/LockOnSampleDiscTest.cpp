// Locking the camera on in the running exhibit, in process on the program's services after the
// opening flight: a short press of Up with the pointer on the animal has the stage view track it,
// and the lock-on sound of the disc's configuration is asked for.
#include "console/OS.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/IIALInputState.h"
#include "entity/IZKEntity.h"
#include "game/app/LandedExhibitTest.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/tools/QXInputInitializer.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// "Start <GUID>", "Started <GUID>" and "Sound <name>", in the order sent.
class LockOnLog : public ZKUListener
{
public:
    explicit LockOnLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int const type : kTypes())
            bus.subscribeToMessage(type, this);
    }
    ~LockOnLog() override
    {
        for (unsigned int const type : kTypes())
            getMessageHandler().unsubscribeToMessage(type, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == ZKUMsg::PlayUISound)
        {
            sent.push_back(std::string("Sound ") +
                           static_cast<ZKUStringTokenMessage const&>(message).getValue().getStr().c_str());
            return;
        }
        auto const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        ZKEntityHandle const* const handle = map ? map->getPropertyPointerConst<ZKEntityHandle>(kEntityToken) : nullptr;
        sent.push_back((message.getTypeId() == ZKAMsg::StartAutoTracking ? "Start " : "Started ") +
                       std::to_string(handle != nullptr ? handle->getGUID() : 0));
    }
    std::vector<std::string> sent;

private:
    static std::vector<unsigned int> kTypes()
    {
        return {ZKAMsg::StartAutoTracking, ZKAMsg::AutoTrackingStarted, ZKUMsg::PlayUISound};
    }
};

class LockOnSampleDiscTest : public LandedExhibitTest
{
protected:
    // One frame of player 0's input with the pointer on the animal and Up down or not.
    void frame(bool up)
    {
        QXInputInitializer& input = services.getInputInitializer();
        IIALInputState& state = input.getInputState(0);
        state.setPointerValid(true);
        state.setPointerPosition(kAnimalX, kAnimalY);
        state.setButtonState(IALButton::UpDir, up, 0);
        input.update();
    }
};
} // namespace

TEST_F(LockOnSampleDiscTest, AShortUpWithThePointerOnTheAnimalTracksItWithTheLockOnSound)
{
    IZKEntity* const animal = sampleExhibitEntity(services, "Animal");
    ASSERT_NE(animal, nullptr);
    std::string const guid = std::to_string(animal->getId());
    LockOnLog const log(services.getMessageHandler());
    frame(false);
    frame(true);
    frame(false);
    // The camera announces the start from within the request, so the announcements come first.
    for (std::string const& sent : {"Start " + guid, "Started " + guid, std::string("Sound Play_UI_LockOn")})
        EXPECT_EQ(std::count(log.sent.begin(), log.sent.end(), sent), 1) << sent;
    EXPECT_EQ(std::count_if(log.sent.begin(), log.sent.end(), [](std::string const& s) { return s.starts_with("Start"); }),
              2);
}
