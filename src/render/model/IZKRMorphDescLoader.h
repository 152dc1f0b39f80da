#pragma once

class IZKPropertyMap;
class IZKRMorphDesc;

// Fills a morph description from an animal's data.
class IZKRMorphDescLoader
{
public:
    virtual ~IZKRMorphDescLoader() = default;
    // False, leaving the description as it was, when the data describes no morph.
    virtual bool load(IZKPropertyMap const& data, IZKRMorphDesc& desc) const = 0;
};
