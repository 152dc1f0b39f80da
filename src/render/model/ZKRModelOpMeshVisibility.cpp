/*
 * Forwards the stored name and flag to the model; a null model comes back null.
 */
#include "render/model/ZKRModelOpMeshVisibility.h"

#include "render/IZKRModel.h"

ZKURefCountedPtr<IZKRModel> ZKRModelOpMeshVisibility::operate(ZKURefCountedPtr<IZKRModel> model)
{
    if (model)
    {
        model->setMeshVisible(mMeshName, mVisible);
    }
    return model;
}
