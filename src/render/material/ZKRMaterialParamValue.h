#pragma once

// A caller's buffer that receives a material parameter's value: on entry its capacity in bytes;
// readers that copy a parameter whole set it to what they wrote, and to 0 when the buffer is too
// small for the value, which they then leave untouched.
struct ZKRMaterialParamValue
{
    void* data = nullptr;
    unsigned int size = 0;
};
