#pragma once

class IZKUMessageHandler;

// The request that tells the animal editor which stored animal it is about to edit.
class QXReEditRequest
{
public:
    // A "SetAnimalReEditID" property-map message whose "GUID" is guid; nothing without memory.
    static void send(IZKUMessageHandler& bus, unsigned int guid);
};
