#pragma once

class IZKEntity;
class ZKStringToken;

// Sends named events to an entity's behaviour graph, when it has one.
class ZKSendHavokEventEntityAdapter
{
public:
    explicit ZKSendHavokEventEntityAdapter(IZKEntity& entity) : mEntity(entity) {}

    void sendEvent(ZKStringToken const& name);

private:
    IZKEntity& mEntity;
};
