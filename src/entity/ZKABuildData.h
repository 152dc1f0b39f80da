#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class IZKErrorHandler;
class IZKPropertyMap;
class IZKPropertyVector;
class ZKABuildDataOption;

// A build slot of an exhibit: the item chosen in it among the items it has held, each option
// keeping the slots its item brought along. Choosing an earlier item again brings its slots back.
class ZKABuildData
{
public:
    static constexpr int kNoOption = -1;

    ZKABuildData(ZKStringToken name, unsigned int guid, ZKUResourceName const& item, unsigned int parentGUID,
                 bool itemsRemembered, bool previewRoot);
    // Copies as copyBuildData does: the current item only, no other option and no children.
    ZKABuildData(ZKABuildData const& other);
    // From the saved form: GUIDs 0, items remembered, no preview. An "IntValue" that names no read
    // option gives no current option.
    ZKABuildData(ZKURefCountedPtr<IZKPropertyMap> const& form, IZKErrorHandler& errors);
    ZKABuildData& operator=(ZKABuildData const&) = delete;
    ~ZKABuildData();

    void copyBuildData(ZKABuildData const& other);
    // Makes the option of this item current, appending one when the slot never held it.
    void setItemResourceName(ZKUResourceName const& item);
    // The current item, or the invalid name when none is chosen.
    ZKUResourceName const& getItemResourceName() const;
    // Null when no option is chosen.
    ZKABuildDataOption* getCurrentOption() const;

    ZKABuildData* addChild(ZKABuildData const& data);
    // Empties this slot when the GUID is its own, else the nested slot of that GUID.
    bool removeChild(unsigned int guid);
    // No current item; the options go too unless items are remembered.
    void remove();
    ZKABuildData const* getChild(ZKStringToken const& name) const;
    ZKABuildData* getParentOf(unsigned int guid);
    void clearOptions();

    ZKURefCountedPtr<IZKPropertyMap> serialize() const;
    // The current option first (index 0), then every other option that has children.
    ZKURefCountedPtr<IZKPropertyVector> serializeOptions(int& currentIndex) const;
    // Appends the options of the forms; returns the new index of the form at formIndex, or
    // kNoOption when that form was skipped or is not there.
    int unserializeOptions(ZKURefCountedPtr<IZKPropertyVector> const& forms, int formIndex,
                           IZKErrorHandler& errors);

    ZKStringToken const& getName() const { return mName; }
    unsigned int getGUID() const { return mGUID; }
    void setGUID(unsigned int guid) { mGUID = guid; }
    unsigned int getParentGUID() const { return mParentGUID; }
    int getCurrentOptionIndex() const { return mCurrentOption; }
    unsigned long getNumOptions() const { return mOptions.size(); }
    bool areItemsRemembered() const { return mItemsRemembered; }
    bool isPreviewRoot() const { return mPreviewRoot; }

private:
    ZKStringToken mName;
    unsigned int mGUID = 0;
    int mCurrentOption = kNoOption;
    std::vector<ZKABuildDataOption*, ZKAllocator<ZKABuildDataOption*, kAllocBucketGeneral>> mOptions;
    unsigned int mParentGUID = 0;
    bool mItemsRemembered = true;
    bool mPreviewRoot = false;
};
