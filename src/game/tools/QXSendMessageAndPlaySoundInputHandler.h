#pragma once
#include "core/string/ZKStringToken.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInputCommandInterpreter.h"

class IIALInputState;
class IZKSoundManager;
class IZKUMessageHandler;

// A toy that calls out when the action button (A or the left mouse button) is pressed with the
// pointer on the picture: it sends its message at once, then plays its sound (none when empty).
class QXSendMessageAndPlaySoundInputHandler : public IZKAInputHandler
{
public:
    QXSendMessageAndPlaySoundInputHandler(IIALInputState const& state, IZKUMessageHandler& bus,
                                          IZKSoundManager& sound, unsigned int messageType,
                                          ZKStringToken const& soundName);

    void activate() override {}
    void deactivate() override {}
    void update() override;

private:
    IIALInputState const& mState;
    IZKUMessageHandler& mBus;
    IZKSoundManager& mSound;
    unsigned int mMessageType;
    ZKStringToken mSoundName;
    ZKInputCommandInterpreter mCommands;
};
