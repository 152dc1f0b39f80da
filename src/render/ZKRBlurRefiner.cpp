/*
 * Redraws a blur's own image into fresh captures, one per call.
 */
#include "render/ZKRBlurRefiner.h"

#include "render/ZKRScreenBlur.h"

ZKRBlurRefiner::~ZKRBlurRefiner()
{
    mBlur.updateScreenGrid(mRenderer);
    mBlur.flagBlurDirty();
}

void ZKRBlurRefiner::setupScreen()
{
    mBlur.updateScreenGrid(mRenderer);
    mBlur.flagBlurDirty();
    mScreenSetUp = true;
}

bool ZKRBlurRefiner::refineBlur()
{
    // Leaving here skips endBlurGenerate, which is called only after a begin that succeeded.
    if (!mBlur.beginBlurGenerate())
    {
        return false;
    }
    if (!mScreenSetUp)
    {
        setupScreen();
    }
    mBlur.drawBlurredImageOnScreen();
    mBlur.endBlurGenerate();
    return true;
}
