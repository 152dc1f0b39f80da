#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKAGUICommunicator.h"
#include "entity/ZKController.h"
#include "property/keys/ZKNeedTypeEnum.h"

class IZKBehaviorComponent;
class IZKCurrentSettingPropertyMapFetcher;
class IZKPropertyMap;
class IZKPropertyVector;
class ZKUVector2;
class ZKWorldToScreenCalculator;

// Shows an animal's inner state over it on the tool-well panel: while the trust display is on, its
// screen position with trust, baselines, energy and needs every frame ("showTrustLevel"); the magic-
// moment solicit icon while the animal asks for one. Keeps the graph's "IsDay" with the time of day
// (held during challenges, except when forced) and writes its "PersonalitySpeed" once.
class JVREmotionController final : public ZKController
{
public:
    // The display point stands this far above the head bone.
    static constexpr float kHeadOffset = 0.25f;

    JVREmotionController(IZKUMessageHandler& handler, unsigned int id, unsigned int guid,
                         IZKPropertyMap const& variableTable, ZKURefCountedPtr<IZKBehaviorComponent> graph,
                         ZKWorldToScreenCalculator const& projector, IZKCurrentSettingPropertyMapFetcher const& setting);
    // Hides an open solicit icon.
    ~JVREmotionController() override;

    void processMessage(ZKUMessage const& message) override;
    void update() override;

    bool isTrustDisplayOn() const { return mTrustDisplayOn; }
    bool isSolicitDisplayOn() const { return mSolicitDisplayOn; }

private:
    struct Action
    {
        ZKURefCountedPtr<IZKPropertyMap> map;
        ZKURefCountedPtr<IZKPropertyVector> parameters;
    };

    void updateOverEntityDisplays();
    void updateTrustDisplay(ZKUVector2 const& screen);
    void enableMagicMomentSolicitDisplay(bool on);
    ZKUVector2 displayPosition() const;
    void setIsDay(bool day);
    void handleSetVariable(ZKUMessage const& message);
    static Action makeAction(char const* function);

    ZKWorldToScreenCalculator const& mProjector;
    ZKAGUICommunicator mGUI;
    ZKURefCountedPtr<IZKBehaviorComponent> mGraph;
    unsigned int mGUID;
    Action mTrust;
    Action mSolicitShow;
    Action mSolicitHide;
    float const* mpTrust;
    float const* mpTrustBaseline;
    float const* mpEnergy;
    float const* mpHunger;
    float const* mpPlay;
    float const* mpRest;
    ZKNeedTypeEnum::eNeedTypeEnum const* mpTopNeed;
    bool const* mpInWater;
    bool const* mpAllowMagicMomentsInWater;
    bool mTrustDisplayOn : 1 = false;
    bool mSolicitDisplayOn : 1 = false;
    bool mInChallenge = false;
    bool mIsDay = true;
    IZKCurrentSettingPropertyMapFetcher const& mSetting;
};
