#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKEntity;
class IZKRModel;

// Changes the model made for an entity, or supplies one in its place.
class IZKAEntityModelCreationModifier
{
public:
    virtual ~IZKAEntityModelCreationModifier() = default;
    // copy: the model was just made, so what is changed must be copied first; false when the same
    // model is changed again.
    virtual void modifyModelForEntity(IZKEntity const& entity, ZKURefCountedPtr<IZKRModel> const& model,
                                      bool copy) const = 0;
    // A model to use instead of the one the entity names; null for none.
    virtual ZKURefCountedPtr<IZKRModel> getModelOverride(IZKEntity& entity) const = 0;
};
