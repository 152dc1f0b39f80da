#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKRModel;

// An operation on a model; the caller keeps the model it returns from then on.
class IZKRModelOp
{
public:
    virtual ~IZKRModelOp() = default;
    virtual ZKURefCountedPtr<IZKRModel> operate(ZKURefCountedPtr<IZKRModel> model) = 0;
};
