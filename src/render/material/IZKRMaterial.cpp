/*
 * Passes a callback's data to the parameter its record names, using the handle lookup that derived
 * materials supply.
 */
#include "render/material/IZKRMaterial.h"

#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKRMaterialCB.h"
#include "render/material/ZKRMaterialParamConstValue.h"

bool IZKRMaterial::setCallbackDataParam(ZKRMaterialCB::Parameter const& parameter, void const* data)
{
    if (!parameter.active)
    {
        return false;
    }
    IZKRMaterialParam* param = getParamByHandle(parameter.handle);
    if (param == nullptr)
    {
        return false;
    }
    // The pointer carries no length, so data must hold at least parameter.size bytes.
    param->setValue(ZKRMaterialParamConstValue{data, parameter.size});
    return true;
}
