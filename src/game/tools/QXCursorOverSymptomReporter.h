#pragma once

class ZKASymptom;
class ZKASymptomManager;
class ZKASymptomManagerMap;
struct QXBrushState;

// Finds, each frame the scanner rests on an animal, the animal's symptom nearest the scanner (its
// magic-moment symptom when it has one) and whether the scanner is within that symptom's radius.
class QXCursorOverSymptomReporter
{
public:
    QXCursorOverSymptomReporter(QXBrushState const& brush, ZKASymptomManagerMap& managers)
        : mBrush(brush), mManagers(managers)
    {
    }

    void update();
    // Clears the symptom under the cursor through its animal's manager, when both exist.
    void clearSymptomUnderCursor();
    // No symptom, or its manager's null symptom (no active one).
    bool isSymptomUnderCursorCleared() const;

    // Null unless the brush touches an animal with a symptom manager.
    ZKASymptom const* getSymptomUnderCursor() const { return mpSymptom; }
    bool isOnSymptom() const { return mOnSymptom; }

private:
    QXBrushState const& mBrush;
    ZKASymptomManagerMap& mManagers;
    ZKASymptom const* mpSymptom = nullptr;
    ZKASymptomManager* mpManager = nullptr;
    bool mOnSymptom = false;
};
