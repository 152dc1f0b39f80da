#pragma once

class IZKPropertyMap;

// Builds one part of an entity instance's own graphics from its instance data while a setting
// loads.
class IQXEntityInstancePreparer
{
public:
    virtual ~IQXEntityInstancePreparer() = default;
    virtual void prepare(IZKPropertyMap const& instanceData) = 0;
};
