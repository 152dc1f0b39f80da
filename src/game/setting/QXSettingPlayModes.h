#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "game/app/registry/QXSettingMode.h"

#include <functional>
#include <map>

class IZKPropertyMap;
class ZKPropertyKey;

// The ways a setting can be played, from its "PlayModes": entering a mode runs its "Activate"
// operators, leaving it its "Deactivate" operators, and every change is announced. A setting
// without play modes does not listen at all.
class QXSettingPlayModes : public ZKUListener
{
public:
    QXSettingPlayModes(IZKPropertyMap const& settingMap, IZKUMessageHandler& bus);
    // The current mode is left first, so its operators can undo what they did.
    ~QXSettingPlayModes() override;

    void processMessage(ZKUMessage const& message) override;
    QXSettingMode getCurrentMode() const { return mCurrentMode; }

private:
    using ModeMaps = std::map<QXSettingMode, ZKURefCountedPtr<IZKPropertyMap>, std::less<QXSettingMode>,
                              ZKAllocator<std::pair<QXSettingMode const, ZKURefCountedPtr<IZKPropertyMap>>,
                                          kAllocBucketGeneral>>;

    void requestMode(QXSettingMode mode);
    void deactivateLastMode();
    // Applies every operator held under key, in order, to the mode's map.
    static void performOperation(IZKPropertyMap& modeMap, ZKPropertyKey const& key);
    ZKURefCountedPtr<IZKPropertyMap> modeMap(QXSettingMode mode) const;

    ModeMaps mModes;
    QXSettingMode mCurrentMode = kSettingModeUnspecified;
};
