#pragma once
#include "entity/IZKRayPickOutputFinder.h"

class QXCursorRayPicker;

// The nearest of a cursor ray picker's hits that every operator accepts.
class QXRayPickOutputFinder : public IZKRayPickOutputFinder
{
public:
    explicit QXRayPickOutputFinder(QXCursorRayPicker const& picker) : mPicker(picker) {}

    ZKRayPickOutput const* findRayPickOutput(Operators const& operators) const override;

private:
    QXCursorRayPicker const& mPicker;
};
