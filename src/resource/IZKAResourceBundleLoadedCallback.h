#pragma once

class IZKUResourceBundle;

// Told by a bundle factory when a bundle's package has been mounted.
class IZKAResourceBundleLoadedCallback
{
public:
    virtual ~IZKAResourceBundleLoadedCallback() = default;
    virtual void bundleLoaded(IZKUResourceBundle* bundle) = 0;
};
