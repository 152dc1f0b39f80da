/*
 * Turns the sound calls it overrides into lines of text in call order, so a test can compare a
 * whole exchange with a list of strings. Other calls keep the behaviour of ZKSoundMgrNull. The
 * test feeds it in turn, by setting the listener's position and by dispatching the kept messages
 * when a sound should end.
 */
#pragma once
// A sound manager for emitter tests that records every call an emitter makes, one line each, and
// keeps the messages of its notify sounds.
#include "core/math/ZKUVector3.h"
#include "core/message/ZKUMessage.h"
#include "sound/ZKSoundMgrNull.h"

#include <memory>
#include <string>
#include <vector>

inline std::string emitterText(ZKStringToken const& token)
{
    // The text is copied into the returned string, so it does not depend on the token's lifetime.
    return token.getStr().c_str();
}

class EmitterSoundLog : public ZKSoundMgrNull
{
public:
    explicit EmitterSoundLog(IZKUGUIDGenerator& guids) : ZKSoundMgrNull(guids) {}
    using ZKSoundMgrNull::play3DSound;
    using ZKSoundMgrNull::play3DSoundAndNotify;
    using ZKSoundMgrNull::setSoundProperty;

    void play3DSound(ZKStringToken const& name, unsigned int guid) override
    {
        add("play " + emitterText(name) + " on " + std::to_string(guid));
    }
    void play3DSound(unsigned long id, unsigned int guid) override
    {
        add("play #" + std::to_string(id) + " on " + std::to_string(guid));
    }
    // Takes ownership of the message and keeps it, so a test can dispatch it later, even twice.
    // The facing is not logged.
    void play3DSoundAndNotify(ZKStringToken const& name, ZKUVector3 const& at, ZKUVector3 const&,
                              ZKUMessage* message) override
    {
        add("play " + emitterText(name) + " at " + std::to_string(int(at.x)) + " and notify");
        finished.emplace_back(message);
    }
    // Logs just the x of the place and the y of the facing, cut to whole numbers.
    void update3DSound(unsigned int guid, ZKUVector3 const& at, ZKUVector3 const& facing) override
    {
        add("place " + std::to_string(guid) + " at " + std::to_string(int(at.x)) + " facing " +
            std::to_string(int(facing.y)));
    }
    void setSoundProperty(ZKStringToken const& name, ZKStringToken const& value, unsigned int guid) override
    {
        add("switch " + emitterText(name) + "=" + emitterText(value) + " on " + std::to_string(guid));
    }
    void setSoundProperty(ZKStringToken const& name, float value, unsigned int guid) override
    {
        add("parameter " + emitterText(name) + "=" + std::to_string(int(value)) + " on " +
            std::to_string(guid));
    }
    void setSoundOcclusionValues(unsigned int guid, unsigned int listener, float occlusion,
                                 float obstruction) override
    {
        // Values are written in tenths, obstruction first: obstruction 0.5 with occlusion 0.2
        // gives "5/2".
        add("obstruct " + std::to_string(guid) + " listener " + std::to_string(listener) + " " +
            std::to_string(int(obstruction * 10)) + "/" + std::to_string(int(occlusion * 10)));
    }
    // The amount is left out of the line, so a change of amount alone repeats the same text.
    void setEnvironmentEffect(unsigned int guid, ZKStringToken const& environment, float) override
    {
        add("environment " + emitterText(environment) + " on " + std::to_string(guid));
    }
    void turnOffEnvironmentEffects(unsigned int guid) override
    {
        add("no environment on " + std::to_string(guid));
    }

    ZKUVector3 const& getListenerPosition() const override { return listener; }

    void add(std::string line) { lines.push_back(std::move(line)); }

    ZKUVector3 listener{0.0f, 0.0f, 0.0f};

    std::vector<std::string> lines;
    std::vector<std::unique_ptr<ZKUMessage>> finished;
};
