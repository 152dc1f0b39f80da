#pragma once

class IZKPropertyMap;
class IZKRTextureGenOp;

// Builds texture-generator operations from their descriptions and reloads them in place.
class IZKRTextureGenOpFactory
{
public:
    virtual ~IZKRTextureGenOpFactory() = default;
    // Null when the description lacks what the operation needs.
    virtual IZKRTextureGenOp* create(IZKPropertyMap const& description) const = 0;
    // False when the description lacks what the operation needs or the operation is of another type.
    virtual bool reload(IZKRTextureGenOp& op, IZKPropertyMap const& description) const = 0;
};
