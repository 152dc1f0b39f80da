#pragma once
#include "core/message/ZKUMsgPlaySoundFromEntity.h"

class IZKUMessageHandler;

// Starts and stops a looping sound on an entity (its default sound emitters play it): the start
// sound once when it starts, the end sound once when it stops. An empty name sends nothing, but
// the player still changes state.
class QXLoopingEntitySoundPlayer
{
public:
    QXLoopingEntitySoundPlayer(IZKUMessageHandler& bus, ZKStringToken const& startSound,
                               ZKStringToken const& endSound, unsigned int entityGUID);

    void startSound();
    void endSound();
    bool isPlaying() const { return mPlaying; }

private:
    void send(ZKUMsgPlaySoundFromEntity const& message) const;

    IZKUMessageHandler& mBus;
    ZKUMsgPlaySoundFromEntity mStartMessage;
    ZKUMsgPlaySoundFromEntity mEndMessage;
    unsigned int mEntityGUID;
    bool mPlaying = false;
};
