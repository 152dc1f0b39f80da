#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector3.h"
#include "core/message/ZKAGUICommunicator.h"
#include "core/string/ZKStringToken.h"

class IZKPropertyVector;
class ZKASymptom;
class ZKASymptomManager;
class ZKPropertyMapFactory;

// The medical scanner's overlay over one animal ("InjuryMagicMoment"): it names the ailment chosen
// from the animal's symptoms and, while the scanner is the active tool, how far the scan point is
// from the ailing bone. Its touch-reaction controller drives it.
class JVRScannerGUI final : public ZKAGUICommunicator
{
public:
    static constexpr char const* kInjuryScannerLayout = "InjuryMagicMoment";
    static constexpr char const* kShowScannerFunctionName = "showScanner";
    static constexpr char const* kUpdateDistanceToTargetFunctionName = "setScannerDistance";

    JVRScannerGUI(ZKPropertyMapFactory& maps, ZKASymptomManager& symptoms, IZKUMessageHandler& handler,
                  ZKEntityHandle const& entity);

    // Takes the animal's magic-moment symptom as the target and names it in the show parameters;
    // without one nothing changes.
    void chooseTouchTarget();
    void clearTouchTarget();
    // Showing opens the layout each time; the show action goes out only when the shown state changes.
    void showScannerGUI(bool show);
    // Sends the scan point's distance to the target while scanning a chosen target.
    void updateScannerGUI();
    // Leaving scanner mode sends the no-distance value once.
    void setMedicalScanner(bool on);
    void setScanPoint(ZKUVector3 const& point) { mScanPoint = point; }

    bool isShown() const { return mShown; }
    bool isMedicalScanner() const { return mScannerMode; }
    ZKStringToken const& getTouchTargetBone() const { return mTargetBone; }

private:
    void sendDistance(float distance);

    ZKPropertyMapFactory& mMaps;
    ZKEntityHandle mEntity;
    ZKASymptomManager& mSymptoms;
    ZKASymptom const* mpSymptom = nullptr;
    ZKStringToken mTargetBone;
    ZKURefCountedPtr<IZKPropertyMap> mShowAction;
    ZKURefCountedPtr<IZKPropertyVector> mShowParameters;
    ZKURefCountedPtr<IZKPropertyMap> mDistanceAction;
    ZKURefCountedPtr<IZKPropertyVector> mDistanceParameters;
    ZKUVector3 mScanPoint{0.0f, 0.0f, 0.0f};
    bool mScannerMode = false;
    bool mShown = false;
};
