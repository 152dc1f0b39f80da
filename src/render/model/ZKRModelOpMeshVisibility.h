#pragma once
#include "core/string/ZKStringToken.h"
#include "render/model/IZKRModelOp.h"

// Shows or hides every mesh of one name (an animal's attachment meshes, say).
class ZKRModelOpMeshVisibility : public IZKRModelOp
{
public:
    ZKRModelOpMeshVisibility(ZKStringToken const& meshName, bool visible)
        : mMeshName(meshName), mVisible(visible)
    {
    }

    // The same model.
    ZKURefCountedPtr<IZKRModel> operate(ZKURefCountedPtr<IZKRModel> model) override;

private:
    ZKStringToken mMeshName;
    bool mVisible;
};
