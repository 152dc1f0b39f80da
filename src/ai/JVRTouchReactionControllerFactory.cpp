/*
 * Gathers what a touch-reaction controller needs from an animal's properties, checks it, and only
 * then creates the symptom manager, the symptom generator and the controller, in that order, since
 * each is used by what comes after it. Components are held by counted pointers, while the tuning
 * and touch values are bound as raw pointers that the controller keeps reading, so the properties
 * behind them must outlive it. Each failure is reported and ends in a null result.
 */
#include "ai/JVRTouchReactionControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRTouchReactionController.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/gameplay/ZKASymptomGeneratorControllerFactory.h"
#include "entity/gameplay/ZKASymptomManagerMap.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

namespace
{
float const kJVRTouchDefaultPettingCycleTime = 1.0f;
// Serves for both zones and types. As a zone, 0 means untouched, so a slot without its zone
// property can never become the active one.
int const kJVRTouchNoValue = 0;
ZKUVector3 const kJVRTouchNoPoint{0.0f, 0.0f, 0.0f};

// Returns a pointer, not a value, so that the controller sees later writes to the property. The
// address of the fallback may be returned and kept as well, so it must be a constant that outlives
// the controller, never a temporary.
template <class T> T const* jvrTouchRead(IZKPropertyMap const& map, ZKPropertyKey const& key, T const& fallback)
{
    T const* const found = map.getPropertyPointerConst<T>(key);
    return found != nullptr ? found : &fallback;
}

// For the pointer types used here, an absent property and one holding an empty pointer both give
// an empty pointer, so one test covers both.
template <class T> T jvrTouchHeld(IZKEntity const& animal, ZKPropertyKey const& key)
{
    T const* const held = animal.getCheckedPointer<T>(key);
    return held != nullptr ? *held : T();
}
} // namespace

IZKController* JVRTouchReactionControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                                   ZKURefCountedPtr<IZKPropertyMap> description)
{
    IZKEntity* const animal = entity.operator->();
    if (animal == nullptr)
    {
        mErrors.report("Touch reactions: no controller for an entity that no longer exists");
        return nullptr;
    }
    JVRTouchReactionController::Parts parts{};
    parts.graph = jvrTouchHeld<ZKURefCountedPtr<IZKBehaviorComponent>>(*animal, kBehaviorComponentToken);
    parts.info = jvrTouchHeld<ZKURefCountedPtr<IZKTouchReactionInfo>>(*animal, kTouchReactionInfoToken);
    parts.table = jvrTouchHeld<ZKURefCountedPtr<JVRBodyPartTranslationTable>>(*animal, kBodyPartTranslationTableToken);
    auto const table = jvrTouchHeld<ZKURefCountedPtr<IZKPropertyMap>>(*animal, kVariableTableToken);
    auto const touches = jvrTouchHeld<ZKURefCountedPtr<IZKPropertyMap>>(*animal, kTouchVariablesToken);
    // The chain stops at the first absence: an animal lacking both graph and table is reported for
    // "BehaviorComponent" alone.
    char const* const missing = !parts.graph   ? "BehaviorComponent"
                                : !parts.info  ? "TouchReactionInfo"
                                : !parts.table ? "BodyPartTranslationTable"
                                : !table       ? "VariableTable"
                                : !touches     ? "TouchVariables"
                                               : nullptr;
    if (missing != nullptr)
    {
        ZKString text;
        text.printf("Touch reactions of %s: no controller without its \"%s\"", animal->getName().getStr().c_str(),
                    missing);
        mErrors.report(text.c_str());
        return nullptr;
    }
    parts.pettingCycleTime = jvrTouchRead(*table, kpettingCycleTimeToken, kJVRTouchDefaultPettingCycleTime);
    ZKPropertyKey const* const zones[] = {&kTouchZone0Token, &kTouchZone1Token, &kTouchZone2Token, &kTouchZone3Token};
    ZKPropertyKey const* const types[] = {&kTouchType0Token, &kTouchType1Token, &kTouchType2Token, &kTouchType3Token};
    ZKPropertyKey const* const positions[] = {&kTouchPosition0Token, &kTouchPosition1Token, &kTouchPosition2Token,
                                              &kTouchPosition3Token};
    for (int slot = 0; slot < JVRTouchReactionController::kNumTouchSlots; ++slot)
    {
        parts.slots.zones[slot] = jvrTouchRead(*touches, *zones[slot], kJVRTouchNoValue);
        parts.slots.types[slot] = jvrTouchRead(*touches, *types[slot], kJVRTouchNoValue);
        parts.slots.positions[slot] = jvrTouchRead(*touches, *positions[slot], kJVRTouchNoPoint);
    }
    ZKURefCountedPtr<IZKPropertyVector> const targets = animal->getPropertyVector(kTouchTargetsToken, nullptr);
    // Created after the checks above, so their early returns leave no manager behind. Once the
    // controller exists, its destructor gives the manager back.
    ZKASymptomManager* const symptoms = mSymptomManagers.createSymptomManager(handler, animal, targets.get());
    if (symptoms == nullptr)
    {
        mErrors.report("Touch reactions: no storage for a symptom manager");
        return nullptr;
    }
    ZKASymptomGeneratorControllerFactory generators(*symptoms, mTime);
    // The generator works on the manager just made. Ownership passes to the controller, which
    // deletes it before letting the manager go.
    IZKController* const generator = generators.createController(handler, entity, description);
    JVRTouchReactionController::Services const services{mTime, mSymptomManagers, *symptoms, mErrors, mpReports};
    return new (JVRAllocBuckets::kControllers)
        JVRTouchReactionController(handler, mGUIDs.generateID(), entity, parts, services, generator);
}
