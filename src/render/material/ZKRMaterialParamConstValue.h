#pragma once

// A value given to a material parameter: the caller's bytes and their count.
struct ZKRMaterialParamConstValue
{
    void const* data = nullptr;
    unsigned int size = 0;
};
