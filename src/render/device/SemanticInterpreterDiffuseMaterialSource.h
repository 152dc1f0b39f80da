/*
 * Adds no logic of its own: the constructor gives the base a pointer to the materialSrc member,
 * and the base's interpretSemantic sets that field.
 */
#pragma once
#include "render/device/SemanticInterpreterMaterialSource.h"

// Channel 0's material (diffuse) colour source.
class SemanticInterpreterDiffuseMaterialSource : public SemanticInterpreterMaterialSource
{
public:
    explicit SemanticInterpreterDiffuseMaterialSource(StringToEnumConverter const& converter)
        : SemanticInterpreterMaterialSource(converter, &RALGraphicsParametersWii::ChanControl::materialSrc)
    {
    }
};
