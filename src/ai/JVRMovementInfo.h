/*
 * Declares the movement state that the AI writes and the movement code reads through
 * IZKMovementInfo. Targets are kept as slot types, not entities, so each getter follows whatever
 * the slot holds at that moment. Change tracking joins a flag, raised by setMoveMode, with the
 * last acknowledged target GUID.
 */
#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/IZKMovementInfo.h"

class ZKPerceptionInfoContainer;

// An animal's movement record over its perception slots: the move target mirrors into the
// "MoveTarget" slot; the start of the current move is the "LocomotionStartPoint" slot.
class JVRMovementInfo final : public IZKMovementInfo
{
public:
    explicit JVRMovementInfo(ZKURefCountedPtr<ZKPerceptionInfoContainer> perception);

    bool hasChanged() const override;
    void clearChanged() override;
    void setMoveTargetType(ePerceptionInfoTypes type) override;
    // Unlike the move target, this is neither mirrored into a slot nor counted as a change.
    void setAlignmentTargetType(ePerceptionInfoTypes type) override { mAlignmentTargetType = type; }
    bool hasMoveTarget() const override { return getMoveTargetAsEntity() != nullptr; }
    ZKUTransform getMoveTarget() const override;
    IZKEntity* getMoveTargetAsEntity() const override;
    ZKUTransform getAlignmentTarget() const override;
    void setMoveMode(ZKMovementModeTypes::eMovementModes mode) override;
    ZKMovementModeTypes::eMovementModes getMoveMode() const override { return mMoveMode; }
    ZKUVector3 getMoveStartPos() const override;
    bool isMoveStartPosValid() const override;
    // Duplicates are not filtered: a record added twice is listed twice and needs two removals.
    void addAnimalInfo(ZKPerceptionInfo* record) override { mAnimals.push_back(record); }
    void removeAnimalInfo(ZKPerceptionInfo* record) override;
    AnimalList const& getAnimalInfoVector() const override { return mAnimals; }

    ePerceptionInfoTypes getMoveTargetType() const { return mMoveTargetType; }
    ePerceptionInfoTypes getAlignmentTargetType() const { return mAlignmentTargetType; }

private:
    // The record in the slot; null for None or an empty slot.
    ZKPerceptionInfo* recordIn(ePerceptionInfoTypes slot) const;
    // The entity behind the slot's record; null when there is no record.
    IZKEntity* entityIn(ePerceptionInfoTypes slot) const;

    ZKURefCountedPtr<ZKPerceptionInfoContainer> mPerception;
    ZKMovementModeTypes::eMovementModes mMoveMode = ZKMovementModeTypes::kNoMovementMode;
    ePerceptionInfoTypes mMoveTargetType = ePerceptionInfo_None;
    ePerceptionInfoTypes mAlignmentTargetType = ePerceptionInfo_None;
    bool mChanged = false;
    // The target GUID at the last clearChanged. It starts at 0, so a first target with any other
    // GUID reads as a change.
    unsigned int mLastMoveTargetGUID = 0;
    AnimalList mAnimals;
};
