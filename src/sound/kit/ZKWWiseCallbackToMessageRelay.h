#pragma once
#include "soundkit/AkTypes.h"

class ZKUMessage;

// Turns the kit's end-of-event callback, whose cookie is a message, into that message on the bus;
// a positional sound's temporary game object goes back to the id mapper.
class ZKWWiseCallbackToMessageRelay
{
public:
    static void soundToMessageRelayCallback(AkCallbackType type, AkCallbackInfo* info);
    // For an event the kit refused: the message goes on the bus at once.
    static void soundToMessageRelayCallbackResponse(ZKUMessage* message);
};
