#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKChainRecognizer.h"
#include "input/ZKSwipeStrengthValidator.h"

class IIALInputState;
class IZKPropertyMap;
class IZKPropertyMapOperator;
class IZKUTimekeeper;
class IZKWorldTouchFactory;

// Play-fighting: an animal that attacks the player (SetAttackingEntity {"FirstEntity"}) is fended
// off by a chain of swipes of the remote stronger than "MinSwipeStrength", and each full chain runs
// "Operator" on the animal. The chain must exceed n swipes, n growing with the animal's size:
// int(m x (1 + s) + 0.5), at least 1, m its "AttackSwipeCountModifier" (1.0) and s where its
// "EntityScale" lies between the baby or adult scale bounds (0 when they are equal).
class QXAttackAnimalHandler : public IZKAInputHandler, public ZKUListener
{
public:
    // The configuration also gives the chain's "MinChainLength" and "Timeout".
    QXAttackAnimalHandler(IZKUMessageHandler& bus, IZKWorldTouchFactory const& factory, IZKUTimekeeper const& time,
                          IIALInputState const& input, ZKURefCountedConstPtr<IZKPropertyMap> const& config);
    ~QXAttackAnimalHandler() override;
    QXAttackAnimalHandler(QXAttackAnimalHandler const&) = delete;
    QXAttackAnimalHandler& operator=(QXAttackAnimalHandler const&) = delete;

    void processMessage(ZKUMessage const& message) override;
    void activate() override {}
    // A chain half done is forgotten.
    void deactivate() override { mChain.reset(); }
    void update() override;
    // Where the attacker's scale lies between its bounds, 0 to 1.
    float determineAnimalScaleAsPercentage() const;

private:
    ZKEntityHandle mAttacker;
    ZKSwipeStrengthValidator mValidator;
    ZKURefCountedPtr<IZKPropertyMap> mParameters;
    ZKURefCountedPtr<IZKPropertyMapOperator> mOperator;
    ZKChainRecognizer mChain;
};
