/*
 * Drives the injury scanner's screen through two prebuilt actions, one for showing and hiding and
 * one for the distance. Each has a parameter vector that is rewritten in place before the action
 * is sent again. chooseTouchTarget only fills in the texts, so it has to run before
 * showScannerGUI(true) for them to go out with that action. Distances flow from updateScannerGUI
 * while scanner mode is on and a target is chosen.
 */
#include "ai/JVRScannerGUI.h"

#include "ai/JVRAllocBuckets.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/IZKEntity.h"
#include "entity/gameplay/ZKASymptom.h"
#include "entity/gameplay/ZKASymptomManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "ui/ZKUILocIDBuilder.h"

namespace
{
ZKStringToken const kJVRScannerLayout(JVRScannerGUI::kInjuryScannerLayout);

// Positions in mShowParameters, which must match the order of the appends in the constructor. The
// two slots after these are set there once and have no name here.
enum eJVRScannerShowParameter
{
    kJVRScannerShown = 0,
    kJVRScannerText = 1,
    kJVRScannerGUIFile = 2,
    kJVRScannerSound = 3,
};

// The type tag and T must agree, as later code reads the slots back with get<T>.
template <class T> void jvrScannerAppend(IZKPropertyVector& vector, ZKPropertyType type, T const& value)
{
    vector.addProperty(type, ZKPropertyValueFactory::private_create_calledFromMacro(JVRAllocBuckets::kAI, value));
}

// Returns null when no map could be created.
ZKURefCountedPtr<IZKPropertyMap> jvrScannerAction(ZKPropertyMapFactory& maps, char const* function,
                                                  ZKURefCountedPtr<IZKPropertyVector> const& parameters)
{
    ZKURefCountedPtr<IZKPropertyMap> action(maps.createPropertyMap(JVRAllocBuckets::kAI));
    if (action)
    {
        action->setProperty(kGUIActionToForceToken, ZKString(function), JVRAllocBuckets::kAI);
        action->setProperty(kGUIActionToForceParametersToken, parameters, JVRAllocBuckets::kAI);
    }
    return action;
}
} // namespace

JVRScannerGUI::JVRScannerGUI(ZKPropertyMapFactory& maps, ZKASymptomManager& symptoms, IZKUMessageHandler& handler,
                             ZKEntityHandle const& entity)
    : ZKAGUICommunicator(handler), mMaps(maps), mEntity(entity), mSymptoms(symptoms),
      mShowParameters(new (JVRAllocBuckets::kAI) ZKPropertyVector),
      mDistanceParameters(new (JVRAllocBuckets::kAI) ZKPropertyVector)
{
    // The order and types here are a contract with eJVRScannerShowParameter and the typed writes
    // further down. The first four values are placeholders that get overwritten later.
    jvrScannerAppend(*mShowParameters, kPropertyType_bool, true);
    jvrScannerAppend(*mShowParameters, kPropertyType_unicodestring, ZKUnicodeString());
    jvrScannerAppend(*mShowParameters, kPropertyType_unicodestring, ZKUnicodeString());
    jvrScannerAppend(*mShowParameters, kPropertyType_string, ZKString());
    jvrScannerAppend(*mShowParameters, kPropertyType_float, 0.01f);
    jvrScannerAppend(*mShowParameters, kPropertyType_UnsignedInt, mEntity.getGUID());
    jvrScannerAppend(*mDistanceParameters, kPropertyType_float, 0.0f);
    // Later changes are written to the vector and not to the action, so the action has to refer to
    // this vector and not to a copy.
    mShowAction = jvrScannerAction(mMaps, kShowScannerFunctionName, mShowParameters);
    mDistanceAction = jvrScannerAction(mMaps, kUpdateDistanceToTargetFunctionName, mDistanceParameters);
}

void JVRScannerGUI::chooseTouchTarget()
{
    ZKASymptom const& symptom = mSymptoms.generateMagicMomentSymptom();
    // The null symptom is recognised by address, not by content. Returning here leaves an earlier
    // target and its texts in place.
    if (&symptom == &kNullSymptom)
    {
        return;
    }
    // Only the address is kept, so the symptom must outlive its use here; clearTouchTarget resets
    // the pointer.
    mpSymptom = &symptom;
    mTargetBone = symptom.boneName;
    ZKUnicodeString text;
    ZKUILocIDBuilder::buildUIStringForLocID(symptom.name, text);
    (*mShowParameters)[kJVRScannerText]->get<ZKUnicodeString>() = text;
    (*mShowParameters)[kJVRScannerGUIFile]->get<ZKUnicodeString>() = symptom.guiFileName;
    (*mShowParameters)[kJVRScannerSound]->get<ZKString>() = symptom.soundName.getStr();
}

void JVRScannerGUI::clearTouchTarget()
{
    mTargetBone = ZKStringToken();
    mSymptoms.clearMagicMomentSymptom();
    mpSymptom = nullptr;
}

// Showing twice opens the layout again but sends no second action, and hiding what is already
// hidden does nothing. Texts changed while the scanner is up therefore wait for the next hide or
// show.
void JVRScannerGUI::showScannerGUI(bool show)
{
    if (show)
    {
        openGUI(kJVRScannerLayout, nullptr);
    }
    else if (mShown)
    {
        closeGUI(kJVRScannerLayout, nullptr);
    }
    if (show != mShown)
    {
        (*mShowParameters)[kJVRScannerShown]->get<bool>() = show;
        sendAction(kJVRScannerLayout, mShowAction);
        mShown = show;
    }
}

void JVRScannerGUI::updateScannerGUI()
{
    IZKEntity const* const animal = mEntity.getConst();
    if (!mScannerMode || mTargetBone.empty() || mpSymptom == nullptr || animal == nullptr)
    {
        return;
    }
    sendDistance(mpSymptom->getDistance(*animal, mScanPoint));
}

void JVRScannerGUI::setMedicalScanner(bool on)
{
    // Updates stop once the mode is off, so the last measured distance would stay on screen unless
    // kNoDistance replaced it. Only the change from on to off sends it.
    if (mScannerMode && !on)
    {
        sendDistance(ZKASymptom::kNoDistance);
    }
    mScannerMode = on;
}

void JVRScannerGUI::sendDistance(float distance)
{
    (*mDistanceParameters)[0]->get<float>() = distance;
    sendAction(kJVRScannerLayout, mDistanceAction);
}
