#pragma once

class ZKStringToken;

// Translates between message type names and ids, for readers and writers of data that name
// message types.
class ZKUIMessageTypeIDFinder
{
public:
    virtual ~ZKUIMessageTypeIDFinder() = default;
    // 0 for a name that is not registered.
    virtual unsigned int findTypeId(ZKStringToken const& name) const = 0;
    // The empty token for an id without a name.
    virtual ZKStringToken const& findNameById(unsigned int id) const = 0;
};
