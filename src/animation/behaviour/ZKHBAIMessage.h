#pragma once
#include "core/memory/eAllocBucket.h"

class IZKUMessageHandler;
class ZKEntityHandle;
class ZKPropertyMapFactory;
class ZKStringToken;

// Tells the AI and the game what a graph's "JVR_" event means: each known token sends its
// message, to the entity or to everyone; an unknown token sends nothing.
class ZKHBAIMessage
{
public:
    static constexpr eAllocBucket kAllocBucketMaps = static_cast<eAllocBucket>(46);
    static constexpr eAllocBucket kAllocBucketValues = static_cast<eAllocBucket>(13);

    ZKHBAIMessage(IZKUMessageHandler& handler, ZKPropertyMapFactory const& maps);

    // Whether the token is known (and its message sent).
    bool apply(ZKStringToken const& token, ZKEntityHandle const& entity) const;

private:
    enum ePayload
    {
        kNone,
        kIntZero,
        kBoolFalse,
        kBoolTrue,
        kFirstEntity,
        kFeederUp,
        kFeederDown,
    };
    struct Row
    {
        char const* token;
        unsigned int const* message;
        ePayload payload;
        bool broadcast;
    };
    static Row const sRows[];

    void send(Row const& row, ZKEntityHandle const& entity) const;
    void sendMap(Row const& row, ZKEntityHandle const& entity) const;

    IZKUMessageHandler& mHandler;
    ZKPropertyMapFactory const& mMaps;
};
