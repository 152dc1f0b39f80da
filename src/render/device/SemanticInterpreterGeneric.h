#pragma once
#include "core/string/ZKStringToken.h"
#include "render/device/ISemanticInterpreter.h"

// Copies a raw value into one field (or a run of adjacent fields) of the block: as many bytes as
// both the field and the value have. A packed colour field takes a 32-bit integer whose bytes from
// most to least significant are r, g, b, a.
class SemanticInterpreterGeneric : public ISemanticInterpreter
{
public:
    SemanticInterpreterGeneric(StringToEnumConverter const& converter, ZKStringToken const& name,
                               void* target, unsigned int width, bool packedColour = false)
        : ISemanticInterpreter(converter), mName(name), mpTarget(target), mWidth(width),
          mPackedColour(packedColour)
    {
    }

    void interpretSemantic(RALGraphicsParametersWii& block) override;
    void readSemanticInterpretationData(ZKUXMLNode const*) override {}
    bool isGeneric() const override { return true; }

    ZKStringToken const& getName() const { return mName; }
    void* getTarget() const { return mpTarget; }
    unsigned int getWidth() const { return mWidth; }
    bool isPackedColour() const { return mPackedColour; }
    void const* getData() const { return mpData; }
    // The bytes one interpretation copies.
    unsigned int getCopyWidth() const { return mWidth < mDataSize ? mWidth : mDataSize; }

private:
    ZKStringToken mName;
    void* mpTarget;
    unsigned int mWidth;
    bool mPackedColour;
};
