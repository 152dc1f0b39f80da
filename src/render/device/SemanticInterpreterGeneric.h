#pragma once
#include "core/string/ZKStringToken.h"
#include "render/device/ISemanticInterpreter.h"

// Copies a raw value into one field (or a run of adjacent fields) of the block.
class SemanticInterpreterGeneric : public ISemanticInterpreter
{
public:
    SemanticInterpreterGeneric(StringToEnumConverter const& converter, ZKStringToken const& name,
                               void* target, unsigned int width)
        : ISemanticInterpreter(converter), mName(name), mpTarget(target), mWidth(width)
    {
    }

    void interpretSemantic(RALGraphicsParametersWii& block) override;
    void readSemanticInterpretationData(ZKUXMLNode const*) override {}
    bool isGeneric() const override { return true; }

    ZKStringToken const& getName() const { return mName; }
    void* getTarget() const { return mpTarget; }
    unsigned int getWidth() const { return mWidth; }
    // Widens the copy to cover an adjacent run.
    void setWidth(unsigned int width) { mWidth = width; }

private:
    ZKStringToken mName;
    void* mpTarget;
    unsigned int mWidth;
};
