#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"
#include "render/IZKRModel.h"

// What an entity of some creation data needs loaded: its description and its render model.
class ZKEntityPrecacheData
{
public:
    virtual ~ZKEntityPrecacheData() = default;

    void setEntityDescription(ZKURefCountedPtr<IZKPropertyMap> description) { mDescription = description; }
    void setRenderModel(ZKURefCountedConstPtr<IZKRModel> model) { mRenderModel = model; }
    ZKURefCountedPtr<IZKPropertyMap> const& getEntityDescription() const { return mDescription; }
    ZKURefCountedConstPtr<IZKRModel> const& getRenderModel() const { return mRenderModel; }

private:
    ZKURefCountedPtr<IZKPropertyMap> mDescription;
    ZKURefCountedConstPtr<IZKRModel> mRenderModel;
};
