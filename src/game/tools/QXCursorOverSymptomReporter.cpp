/*
 * Each update looks up the symptom manager of the brush's target and keeps the symptom it gives
 * for the brush's position. The other methods work on that result, so they are only as fresh as
 * the last update.
 */
#include "game/tools/QXCursorOverSymptomReporter.h"

#include "entity/gameplay/ZKASymptom.h"
#include "entity/gameplay/ZKASymptomManager.h"
#include "entity/gameplay/ZKASymptomManagerMap.h"
#include "game/tools/QXBrushState.h"

void QXCursorOverSymptomReporter::update()
{
    // Resetting first keeps an early return from leaving the previous animal's symptom to be
    // cleared.
    mpSymptom = nullptr;
    mpManager = nullptr;
    mOnSymptom = false;
    if (!mBrush.touching || mBrush.target == nullptr)
    {
        return;
    }
    mpManager = mManagers.getSymptomManagerForEntity(mBrush.target);
    if (mpManager == nullptr)
    {
        return;
    }
    mpSymptom = &mpManager->getSymptom(mBrush.position);
    mOnSymptom = mpSymptom->getDistance(*mBrush.target, mBrush.position) == 0.0f;
}

void QXCursorOverSymptomReporter::clearSymptomUnderCursor()
{
    if (mpSymptom != nullptr && mpManager != nullptr)
    {
        mpManager->clearSymptom(*mpSymptom);
    }
}

bool QXCursorOverSymptomReporter::isSymptomUnderCursorCleared() const
{
    return mpSymptom == nullptr || mpSymptom->name.empty();
}
