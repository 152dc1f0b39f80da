#pragma once
#include "core/string/ZKUnicodeString.h"
#include "resource/IZKUResourceBundle.h"

// A bundle's name, package path, load state and the keys of the resources loaded from it.
class ZKAResourceBundle : public IZKUResourceBundle
{
public:
    // Takes ownership of resourceIDs.
    ZKAResourceBundle(ZKUnicodeString const& id, ZKUnicodeString const& fileName, ResourceIDs* resourceIDs);
    ~ZKAResourceBundle() override;
    ZKAResourceBundle(ZKAResourceBundle const&) = delete;
    ZKAResourceBundle& operator=(ZKAResourceBundle const&) = delete;

    ZKUnicodeString const& getFilename() const override { return mFileName; }
    ZKUnicodeString const& getBundleID() const override { return mBundleID; }
    ResourceIDs& getResourceIDs() override { return *mpResourceIDs; }
    // Duplicates are kept: a key listed twice is held twice.
    void addResourceID(ZKUResourceKey const& key) override { mpResourceIDs->push_back(key); }
    LoadState getLoadState() const override { return mLoadState; }
    void setLoadState(LoadState state) override { mLoadState = state; }

private:
    ZKUnicodeString mBundleID;
    ZKUnicodeString mFileName;
    LoadState mLoadState = kCreated;
    ResourceIDs* mpResourceIDs;
};
