#pragma once
#include "flashkit/GFxState.h"
#include "flashkit/GRenderer.h"

// The renderer movies draw through, with the kit's rendering flags and the tolerance, in pixels, to
// which curves are flattened.
class GFxRenderConfig : public GFxState
{
public:
    explicit GFxRenderConfig(GRenderer* renderer = nullptr, unsigned flags = 0)
        : GFxState(State_RenderConfig), mRenderer(renderer), mFlags(flags)
    {
    }
    void SetRenderer(GRenderer* renderer) { mRenderer = GPtr<GRenderer>(renderer); }
    GRenderer* GetRenderer() const { return mRenderer.GetPtr(); }
    void SetRenderFlags(unsigned flags) { mFlags = flags; }
    unsigned GetRenderFlags() const { return mFlags; }
    void SetMaxCurvePixelError(float error) { mMaxCurvePixelError = error; }
    float GetMaxCurvePixelError() const { return mMaxCurvePixelError; }

private:
    GPtr<GRenderer> mRenderer;
    unsigned mFlags;
    float mMaxCurvePixelError = 1.0f;
};
