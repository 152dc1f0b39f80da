/*
 * Checks which bus messages come out when named animation events are handed to the router. Most
 * cases sit in one table: a row's names are all raised in a single handling pass, a hook on the
 * recording bus turns each dispatched message into a line of text, and the collected lines are
 * compared in order with the row's expectation. Two separate tests drive a router directly, one
 * for how the sound filter behaves across passes and one for names longer than the router's
 * buffer. A pass has to be opened with beginEventHandling before its names are routed.
 */
#include "animation/behaviour/ZKHavokBehaviorEventRouter.h"

#include "animation/behaviour/RecordingBus.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMsgCameraRequest.h"
#include "core/message/ZKUMsgGamePhysics.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/message/ZKUParticleAttachmentEventMessage.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What one dispatched message says, in a line a table can hold.
struct RouterTestDescribe
{
    // Narrows the UTF-16 name by casting each unit to char, which keeps the text intact only for
    // ASCII. The particle paths in the table are ASCII, so they can be written there as plain
    // literals.
    static std::string wide(ZKUResourceName const& name)
    {
        std::string text;
        for (char16_t const* unit = name.getToken().getStr().c_str(); *unit != 0; ++unit)
        {
            text += static_cast<char>(*unit);
        }
        return text;
    }

    // The type name comes from the message type registry, and details are added by the first cast
    // that fits, so one branch at most applies. A type with no branch still yields its name, as in
    // "FoodAboutToBeEaten@7". Target 0 drops the "@" part, which is how a row tells an addressed
    // message from one sent without a target.
    static std::string of(unsigned int target, ZKUMessage const& message)
    {
        std::string const type = ZKUMessageTypeManager::getMessageTypeManager()->findNameById(message.getTypeId()).getStr().c_str();
        std::string line = type + (target != 0 ? "@" + std::to_string(target) : std::string());
        if (auto const* sound = dynamic_cast<ZKUMsgPlaySoundFromEntity const*>(&message))
        {
            line += " event=" + std::string(sound->getSoundEvent().getStr().c_str()) +
                    " id=" + std::to_string(sound->getSoundId()) +
                    " emitter=" + sound->getEmitter().getStr().c_str();
        }
        else if (auto const* physics = dynamic_cast<ZKUMsgGamePhysics const*>(&message))
        {
            line += std::string(" command=") + physics->getCommand().getStr().c_str();
        }
        else if (auto const* camera = dynamic_cast<ZKUMsgCameraRequest const*>(&message))
        {
            // Scaling by ten and cutting to an int keeps one decimal without the six digits that
            // to_string prints for a float: 1.5 becomes 15.
            line += std::string(" camera=") + camera->getCamera().getStr().c_str() + " value=" +
                    std::to_string(static_cast<int>(camera->getValue() * 10));
        }
        else if (auto const* attach = dynamic_cast<ZKUParticleAttachmentEventMessage const*>(&message))
        {
            line += " system=" + wide(attach->getParticleSystem()) + " bone=" + attach->getBoneName().getStr().c_str();
        }
        else if (auto const* integer = dynamic_cast<ZKUIntMessage const*>(&message))
        {
            line += " value=" + std::to_string(integer->getValue());
        }
        else if (auto const* flag = dynamic_cast<ZKUBoolMessage const*>(&message))
        {
            line += flag->getValue() ? " value=true" : " value=false";
        }
        else if (auto const* mapped = dynamic_cast<ZKPropertyMapMessage const*>(&message))
        {
            // Each key in the map is optional and adds its part only when present, so messages
            // with different contents share this branch: a particle event shows system and bone,
            // an object reaction shows only "first=7".
            IZKPropertyMap const& map = *mapped->getVal();
            if (ZKUResourceName const* system = map.getPropertyPointerConst<ZKUResourceName>(kParticleSystemToken))
            {
                line += " system=" + wide(*system) + " bone=" + map.getStringToken(kBoneNameToken).getStr().c_str();
            }
            if (ZKEntityHandle const* first = map.getPropertyPointerConst<ZKEntityHandle>(kFirstEntityToken))
            {
                line += " first=" + std::to_string(first->getGUID());
            }
            // The bool is read only when a variable is named, so its default can't show up as a
            // value in unrelated messages. The result has two equals signs, as in
            // "var=FeederIsUp=false".
            if (ZKPropertyKey const* var = map.getPropertyPointerConst<ZKPropertyKey>(kVarToSetToken))
            {
                line += std::string(" var=") + var->getToken().getStr().c_str() +
                        (map.getBool(kVarValueBoolToken) ? "=true" : "=false");
            }
        }
        return line;
    }
};

struct RouterCase
{
    std::vector<char const*> names; // raised in one handling pass
    // Expected lines in dispatch order; an empty list asserts that nothing at all was sent.
    std::vector<std::string> sent;
};

class ZKHavokBehaviorEventRouterTest : public ::testing::TestWithParam<RouterCase>
{
protected:
    RecordingBus mBus;
    ZKPropertyMapFactory mMaps;
    // Has to stay below mBus and mMaps: members are built in declaration order and the router is
    // constructed from both.
    ZKHavokBehaviorEventRouter mRouter{mBus, mMaps};
    // The GUID 7 is what appears as "@7" and "first=7" in the expected lines.
    ZKEntityHandle mEntity{7u, nullptr};
    std::vector<std::string> mLines;
};

TEST_P(ZKHavokBehaviorEventRouterTest, RoutesByPrefix)
{
    // Installed before the first name is routed, since a message sent earlier would leave no line.
    // The hook captures the fixture and appends to mLines.
    mBus.mOnSend = [this](unsigned int target, ZKUMessage const& message) {
        mLines.push_back(RouterTestDescribe::of(target, message));
    };
    // Called once for the whole row, so repeated names within a row meet the same sound filter.
    mRouter.beginEventHandling();
    for (char const* name : GetParam().names)
    {
        mRouter.routeHBQueuedEvents(name, mEntity);
    }
    EXPECT_EQ(mLines, GetParam().sent);
}

// In a sound name the first underscore after "SFX_" splits emitter from event, and later ones
// belong to the event: "NULL_Stop_Tiger_StopNow" gives an empty emitter and "Stop_Tiger_StopNow".
// Without that underscore, the rest is all event. "#12" is sent as id 12 with an empty event,
// while "#-3" gives id 0. In the six-sound row, a and b are remembered and their repeats dropped,
// but c is not, so it plays twice. A camera name needs a number after "@", or nothing is sent.
INSTANTIATE_TEST_SUITE_P(
    Events, ZKHavokBehaviorEventRouterTest,
    ::testing::Values(
        // The same sound three times in a pass plays once.
        RouterCase{{"SFX_NULL_Step", "SFX_NULL_Step", "SFX_NULL_Step"},
                   {"PlaySoundFromEntity@7 event=Step id=0 emitter="}},
        // Past the first two distinct sounds nothing is filtered.
        RouterCase{{"SFX_A_a", "SFX_B_b", "SFX_C_c", "SFX_A_a", "SFX_B_b", "SFX_C_c"},
                   {"PlaySoundFromEntity@7 event=a id=0 emitter=A", "PlaySoundFromEntity@7 event=b id=0 emitter=B",
                    "PlaySoundFromEntity@7 event=c id=0 emitter=C", "PlaySoundFromEntity@7 event=c id=0 emitter=C"}},
        RouterCase{{"SFX_NULL_Stop_Tiger_StopNow"}, {"PlaySoundFromEntity@7 event=Stop_Tiger_StopNow id=0 emitter="}},
        RouterCase{{"SFX_Mouth_#12"}, {"PlaySoundFromEntity@7 event= id=12 emitter=Mouth"}},
        RouterCase{{"SFX_Mouth_#-3"}, {"PlaySoundFromEntity@7 event= id=0 emitter=Mouth"}},
        RouterCase{{"SFX_Roar"}, {"PlaySoundFromEntity@7 event=Roar id=0 emitter="}},
        // A prefix in mid-name still routes; the first four characters of the whole name go.
        RouterCase{{"xxPHY_Jump"}, {"GamePhysics@7 command=Y_Jump"}},
        RouterCase{{"PHY_Jump"}, {"GamePhysics@7 command=Jump"}},
        RouterCase{{"PRTA_dust@LeftFoot"}, {"ParticleAttachEvent system=particles/dust.psys bone=LeftFoot"}},
        RouterCase{{"PRT_splash"}, {"ParticleTriggerEvent system=particles/splash.psys bone="}},
        RouterCase{{"PRT_@@"}, {}},
        RouterCase{{"CAM_Close@1.5"}, {"CameraRequest camera=Close value=15"}},
        RouterCase{{"CAM_Close", "CAM_Close@", "CAM_Close@x"}, {}},
        RouterCase{{"JVR_FoodEaten"}, {"FoodAboutToBeEaten@7"}},
        RouterCase{{"JVR_EntityClean"}, {"SetEntityDirtLevel@7 value=0"}},
        RouterCase{{"JVR_HeadlookOn", "JVR_HeadlookOff"},
                   {"EnableAttentionTargetTracking@7 value=true", "EnableAttentionTargetTracking@7 value=false"}},
        RouterCase{{"JVR_MMInitiateCameraEvent"}, {"MMInitiateCamera"}},
        RouterCase{{"JVR_TriggerObjectReaction"}, {"TriggerObjectReaction first=7"}},
        RouterCase{{"JVR_FeederGoingDown"}, {"BroadcastDynamicBoolVarChange var=FeederIsUp=false"}},
        RouterCase{{"JVR_NoSuchToken", "Unprefixed", "GoBackLocomotionNow"}, {}},
        RouterCase{{"GoBackLocomotion"}, {"GoBackLocomotionTriggered@7"}}));

// Four raises over two passes give two messages: the repeat inside a pass is dropped, and the next
// beginEventHandling lets the same sound through again.
TEST(ZKHavokBehaviorEventRouterPassTest, ASoundPlaysOncePerPass)
{
    RecordingBus bus;
    ZKPropertyMapFactory maps;
    ZKHavokBehaviorEventRouter router(bus, maps);
    ZKEntityHandle const entity(3u, nullptr);
    for (int pass = 0; pass < 2; ++pass)
    {
        router.beginEventHandling();
        router.routeHBQueuedEvents("SFX_NULL_Step", entity);
        router.routeHBQueuedEvents("SFX_NULL_Step", entity);
    }
    EXPECT_EQ(bus.mSent.size(), 2u);
}

TEST(ZKHavokBehaviorEventRouterPassTest, LongNamesAreCutNotOverrun)
{
    RecordingBus bus;
    ZKPropertyMapFactory maps;
    ZKHavokBehaviorEventRouter router(bus, maps);
    // The prefix "SFX_NULL_" is nine characters long, the 9 subtracted in the last expectation;
    // change both together.
    std::string const sound = "SFX_NULL_" + std::string(2000, 'a');
    std::string const particle = "PRT_" + std::string(2000, 'b') + "@bone";
    router.beginEventHandling();
    router.routeHBQueuedEvents(sound, ZKEntityHandle(3u, nullptr));
    router.routeHBQueuedEvents(particle, ZKEntityHandle(3u, nullptr));
    // An overlong name is still routed, not discarded. The assertion stops the test here because
    // the next line indexes the first entry.
    ASSERT_EQ(bus.mSent.size(), 2u);
    auto const& played = dynamic_cast<ZKUMsgPlaySoundFromEntity const&>(*bus.mSent[0].message);
    // The capacity counts the terminator, so capacity - 1 characters of the whole name survive.
    // Nine of them are the prefix, which leaves capacity - 10 letters for the event.
    EXPECT_EQ(std::string(played.getSoundEvent().getStr().c_str()), std::string(ZKHavokBehaviorEventRouter::kNameCapacity - 1 - 9, 'a'));
}
