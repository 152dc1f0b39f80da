// Rumble from input: a short one when the pointer comes and goes, a looping one for a mode's life;
// and the remotes' sensitivity from SetInputConfiguration.
#include "InputTestSupport.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/IIALInputState.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKIdentifier.h"
#include "input/IZKUForceFeedbackDevice.h"
#include "input/ZKAInputStateFactory.h"
#include "input/ZKLoopingRumbleHandler.h"
#include "input/ZKRumbleInputHandler.h"
#include "input/ZKUInputConfigurerFactoryWii.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include "console/KPAD.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Keeps the text of each requested effect in order, so tests can compare both the effects and
// their number.
class RecordingRumbleDevice : public IZKUForceFeedbackDevice
{
public:
    void sendForceFeedbackEvent(ZKIdentifier const& id) override
    {
        sent.emplace_back(id.getToken().getStr().c_str());
    }
    void setDeviceActive(bool) override {}
    std::vector<std::string> sent;
};

TEST(ZKRumbleTest, ThePointerComingAndGoingRumblesShortAndAModeLoops)
{
    RecordingRumbleDevice device;
    std::unique_ptr<IIALInputState> const state(ZKAInputStateFactory().createInputState());
    ZKRumbleInputHandler pointer(device, *state);
    state->setPointerValid(true);
    pointer.update();
    // Nothing changed since the last update, so nothing is sent: the handler reacts to a change of
    // validity, not to validity itself.
    pointer.update();
    EXPECT_EQ(device.sent.size(), 1u) << "a remote already pointing at the screen rumbles once";
    state->setPointerValid(false);
    pointer.update();
    state->setPointerValid(true);
    pointer.update();
    // Three changes, three rumbles: found, lost and found again, with the same effect in both
    // directions.
    EXPECT_EQ(device.sent, (std::vector<std::string>(3, "ShortRumbleSoft")));

    device.sent.clear();
    ZKLoopingRumbleHandler looping(device, ZKIdentifier(ZKStringToken("BeginContinuousRumbleHard")),
                                   ZKIdentifier(ZKStringToken("EndContinuousRumbleHard")));
    looping.activate();
    looping.update();
    looping.deactivate();
    // The update in between adds nothing. The begin effect runs on by itself until deactivate
    // sends the end effect, so each activate needs its deactivate.
    EXPECT_EQ(device.sent,
              (std::vector<std::string>{"BeginContinuousRumbleHard", "EndContinuousRumbleHard"}));
}

TEST(ZKRumbleTest, TheInputConfigurationSetsEveryRemoteAndLeftOutKeysFallBack)
{
    // Not destroyed before the end of the program: destroying a system layer shuts the program down.
    static SALWii sal;
    SAL::setInstance(&sal);
    // Given its number before the configurer is made, so that the configurer and the messages sent
    // below agree on it.
    ZKUMsg::SetInputConfiguration = 60;
    InputTestBus bus;
    std::unique_ptr<IZKUInputConfigurer> const configurer(
        ZKUInputConfigurerFactoryWii(bus).createInputConfigurer());
    auto const accOf = [](int channel)
    {
        // The -1 values match no expected result, so a getter that wrote nothing would show up as
        // a failure.
        f32 radius = -1.0f;
        f32 sensitivity = -1.0f;
        KPADStandInGetAccParam(channel, &radius, &sensitivity);
        return std::pair(radius, sensitivity);
    };
    auto const posOf = [](int channel)
    {
        f32 radius = -1.0f;
        f32 sensitivity = -1.0f;
        KPADStandInGetPosParam(channel, &radius, &sensitivity);
        return std::pair(radius, sensitivity);
    };

    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    // One key of each pair is given: the radius for acceleration and the sensitivity for the
    // pointer. The other two are left out on purpose.
    map->setProperty(kAccPlayRadiusToken, 0.2f, kAllocBucketGeneral);
    map->setProperty(kPointerSensitivityToken, 0.7f, kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(ZKUMsg::SetInputConfiguration, map));
    for (int channel = 0; channel < 4; ++channel)
    {
        // The left-out sensitivity falls back to 1 and the left-out radius to 0, on each of the
        // four channels.
        EXPECT_EQ(accOf(channel), std::pair(0.2f, 1.0f)) << channel;
        EXPECT_EQ(posOf(channel), std::pair(0.0f, 0.7f)) << channel;
    }

    // A message without a map, like an empty one, sets every default again.
    bus.dispatchMessage(ZKUMessage(ZKUMsg::SetInputConfiguration));
    // The 0.2 and 0.7 of the first message must be gone: a configuration replaces the earlier one
    // instead of adding to it.
    for (int channel = 0; channel < 4; ++channel)
    {
        EXPECT_EQ(accOf(channel), std::pair(0.0f, 1.0f)) << channel;
        EXPECT_EQ(posOf(channel), std::pair(0.0f, 1.0f)) << channel;
    }
    // Takes the layer out of use so that later tests do not find it. The static object itself
    // lives on.
    SAL::setInstance(nullptr);
}
} // namespace
