#pragma once

class IZKPropertyMap;
class ZKAEntityGroupIDData;
class ZKIdentifier;

// Reads one element of the group-id configuration; the elements' keys are the game's.
class IZKAEntityGroupIDDataFactory
{
public:
    virtual ~IZKAEntityGroupIDDataFactory() = default;
    // New data owned by the caller, and in id the identifier it belongs to.
    virtual ZKAEntityGroupIDData* createGroupData(IZKPropertyMap const& element, ZKIdentifier& id) = 0;
};
