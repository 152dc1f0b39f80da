/*
 * Adds no logic of its own: the constructor hands the base a pointer to the ambientSrc member, and
 * the base's interpretSemantic writes through it.
 */
#pragma once
#include "render/device/SemanticInterpreterMaterialSource.h"

// Channel 0's ambient colour source.
class SemanticInterpreterAmbientMaterialSource : public SemanticInterpreterMaterialSource
{
public:
    explicit SemanticInterpreterAmbientMaterialSource(StringToEnumConverter const& converter)
        : SemanticInterpreterMaterialSource(converter, &RALGraphicsParametersWii::ChanControl::ambientSrc)
    {
    }
};
