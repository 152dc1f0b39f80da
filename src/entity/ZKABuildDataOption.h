#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKABuildDataVector.h"

class IZKPropertyMap;

// One item a build slot has held, with the build slots that item brought along.
class ZKABuildDataOption
{
public:
    explicit ZKABuildDataOption(ZKUResourceName const& item) : mItem(item) {}
    // From the saved form; the item name is checked by the caller (see readItemName).
    ZKABuildDataOption(ZKURefCountedPtr<IZKPropertyMap> const& form, IZKErrorHandler& errors);

    // The form's item name: false, with a report, for a name longer than 255 characters or one
    // the resource manager would refuse.
    static bool readItemName(IZKPropertyMap const& form, ZKUResourceName& out, IZKErrorHandler& errors);

    ZKURefCountedPtr<IZKPropertyMap> serialize() const;

    ZKUResourceName const& getItem() const { return mItem; }
    ZKABuildDataVector& getChildren() { return mChildren; }
    ZKABuildDataVector const& getChildren() const { return mChildren; }

    ZKABuildData* addChild(ZKABuildData const& data) { return mChildren.add(data); }
    bool removeChild(unsigned int guid) { return mChildren.remove(guid); }
    ZKABuildData const* getChild(ZKStringToken const& name) const { return mChildren.getChild(name); }
    ZKABuildData* getParentOf(unsigned int guid) { return mChildren.getParentOf(guid); }

private:
    ZKUResourceName mItem;
    ZKABuildDataVector mChildren;
};
