/*
 * Gives a test the surroundings that the inner state reads and writes, with the results in public
 * members that can be set beforehand and compared afterwards. Token names are stored as plain
 * strings, so a test looks entries up with literals. The log subscribes itself in its constructor,
 * to some types for one animal and to others for all senders, and turns both kinds into text in
 * order of arrival. One comparison of its lines therefore checks content and order together.
 * Nothing here empties the containers, so a test that looks at a single step clears them first.
 */
#pragma once
// Shared pieces of the tests of an animal's inner state (needs, trust, energy): a graph that keeps
// what the AI writes into it, a clock stepped by hand, and a log of the messages the inner state
// sends to the animal and to everyone.
#include "AITestSupport.h"
#include "ai/JVRMsg.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "core/message/ZKUSetSoundPropertyForEntityMessage.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/string/ZKString.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <map>
#include <string>
#include <vector>

// Keeps the floats, ints and events written to it; gives ints back only when holdsInts is set,
// as a graph that declares them would.
class InnerStateGraph : public AITestBehaviorComponent
{
public:
    bool getVariableValue(ZKStringToken const& name, float& out) const override
    {
        auto const found = floats.find(name.getStr().c_str());
        // The comma operator assigns out only after the entry was found; for an unknown name the
        // method returns false and out keeps the caller's value.
        return found != floats.end() && (out = found->second, true);
    }
    bool getVariableValueInt(ZKStringToken const& name, int& out) const override
    {
        auto const found = ints.find(name.getStr().c_str());
        // setVariableValueInt stores whatever holdsInts says, so with it off a test can still look
        // into ints while readers are told there is no such variable.
        return holdsInts && found != ints.end() && (out = found->second, true);
    }
    void setVariableValue(ZKStringToken const& name, float value) override { floats[name.getStr().c_str()] = value; }
    void setVariableValueInt(ZKStringToken const& name, int value) override { ints[name.getStr().c_str()] = value; }
    // Appending keeps repeats and their order, unlike the two maps, where a later write replaces
    // the earlier value.
    void addEvent(ZKStringToken const& name) override { events.emplace_back(name.getStr().c_str()); }

    bool holdsInts = true;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::vector<std::string> events;
};

class InnerStateClock final : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return now; }
    float getFrameDeltaInSeconds() const override { return delta; }
    // From 0 with the default delta, three calls bring now to about 0.3. Code that reads only the
    // frame delta moves on without this call.
    void update() override { now += delta; }
    float now = 0.0f;
    float delta = 0.1f;
};

// One line per message: its name and what it carries.
class InnerStateLog : public ZKUListener
{
public:
    InnerStateLog(IZKUMessageHandler& bus, unsigned int animal) : ZKUListener(bus)
    {
        for (unsigned int const type : {JVRMsg::TopNeedIsCritical, ZKAMsg::TriggerReaction, ZKUMsg::PlaySoundFromEntity,
                                        ZKUMsg::SetSoundPropertyForEntity})
        {
            bus.subscribeToTargetedMessage(animal, type, this);
        }
        // These carry no entity id in the subscription, so with several animals in a test their
        // lines end up in the same log.
        for (unsigned int const type : {ZKAMsg::EarnedHearts, ZKUMsg::ParticleTriggerAtTransformEvent,
                                        JVRMsg::AtMaxTrust, JVRMsg::FavoriteDiscovered, ZKUMsg::AttachmentCleanup,
                                        ZKAMsg::StartPerformance})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        std::string line =
            ZKUMessageTypeManager::getMessageTypeManager()->findNameById(message.getTypeId()).getStr().c_str();
        // The payload is chosen by message class, and the first match wins; a message that fits no
        // branch is logged as its bare name.
        if (auto const* flag = dynamic_cast<ZKUBoolMessage const*>(&message))
        {
            line += flag->getValue() ? " true" : " false";
        }
        else if (auto const* token = dynamic_cast<ZKUStringTokenMessage const*>(&message))
        {
            line += std::string(" ") + token->getValue().getStr().c_str();
        }
        else if (auto const* sound = dynamic_cast<ZKUMsgPlaySoundFromEntity const*>(&message))
        {
            line += std::string(" ") + sound->getSoundEvent().getStr().c_str();
        }
        else if (auto const* property = dynamic_cast<ZKUSetSoundPropertyForEntityMessage const*>(&message))
        {
            line += std::string(" ") + property->getPropertyName().getStr().c_str() + " " +
                    property->getStringValue().getStr().c_str();
        }
        else if (auto const* particles = dynamic_cast<ZKUParticleAtTransformEventMessage const*>(&message))
        {
            line += " ";
            // The name is made of 16-bit characters; narrowing them one by one keeps ASCII names
            // as they are.
            for (char16_t const* c = particles->getParticleSystem().getStr().c_str(); *c != 0; ++c)
            {
                line += static_cast<char>(*c);
            }
        }
        else if (message.getTypeId() == ZKAMsg::EarnedHearts)
        {
            // The cast rests on the type id alone, so EarnedHearts has to be sent as a
            // ZKPropertyMapMessage with a map in it. A map without the value gives the line ending
            // in -1.
            line += " " + std::to_string(static_cast<ZKPropertyMapMessage const&>(message).getVal()->getInt(kIntValueToken, -1));
        }
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};
