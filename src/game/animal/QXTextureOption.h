#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"

class QXActiveTextureLayerSet;

// A texture option of the animal-editor data (a texture package); null for no option.
class QXTextureOption
{
public:
    explicit QXTextureOption(ZKURefCountedConstPtr<IZKPropertyMap> option) : mOption(std::move(option)) {}

    // Appends every (layer, description) pair of its "EditorTextureList"; nothing without one.
    void outputUnsorted(QXActiveTextureLayerSet& set) const;

private:
    ZKURefCountedConstPtr<IZKPropertyMap> mOption;
};
