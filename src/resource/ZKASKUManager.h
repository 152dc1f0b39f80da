#pragma once
#include "resource/IZKUSKUManager.h"

// The SKU folders of the console build, from the user settings, lower-cased.
class ZKASKUManager : public IZKUSKUManager
{
public:
    // An empty default with a non-empty list becomes the list's last SKU.
    ZKASKUManager(ZKUnicodeString const& defaultSKU, StringList const& skus);

    bool findFullFilenameWithSKUs(ZKUnicodeString& name, StringList const& extensions,
                                  IZKUResourceManager const& manager) const override;
    void convertFilenameToIncludeDefaultSKUs(ZKUnicodeString& name) const override;
    void removeSKUsFromFilename(ZKUnicodeString& name) const override;
    void appendLeafSKU(ZKUnicodeString& name, ZKUnicodeString const& leaf) const override;
    void extractLeafSKU(ZKUnicodeString const& name, ZKUnicodeString& leaf) const override;
    void constructFilenameUsingSKUs(ZKUnicodeString const& name, ZKUnicodeString const& root,
                                    ZKUnicodeString const& leaf, ZKUnicodeString& out) const override;
    StringList const& SKUs() const override { return mSKUs; }

    ZKUnicodeString const& getDefaultSKU() const { return mDefaultSKU; }

private:
    bool isSKU(char16_t const* text, unsigned long length) const;

    ZKUnicodeString mDefaultSKU;
    StringList mSKUs;
};
