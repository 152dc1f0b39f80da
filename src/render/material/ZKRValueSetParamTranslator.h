#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/material/IZKRParamTranslator.h"

#include <map>
#include <vector>

class ZKRParamApplier;

// Turns one small value into a whole group of fixed parameter values: the value selects a set
// by index, and every applier of that set writes its value. Reading finds the set the block holds.
class ZKRValueSetParamTranslator : public IZKRParamTranslator
{
public:
    ZKRValueSetParamTranslator() = default;
    ZKRValueSetParamTranslator& operator=(ZKRValueSetParamTranslator const&) = delete;
    ~ZKRValueSetParamTranslator() override;

    // Writes the selected set; a value that selects no set writes nothing.
    void applyParam(RALEffectSemantic const& semantic, ZKRMaterialParamConstValue const& value,
                    ZKRMaterialParamDataBlock const& block) const override;
    // The value of the highest set whose appliers all find their bytes in the block; none leaves
    // the buffer as it is.
    void getParamValue(RALEffectSemantic const& semantic, ZKRMaterialParamValue& value,
                       ZKRMaterialParamDataBlock const& block) const override;
    void linkToEffectParams(ZKREffect& effect) override;
    bool isActive(RALEffectSemantic const&) const override { return true; }

    // Takes the applier over and appends it to the set of that index, made on first use.
    void addParamApplier(unsigned int index, ZKRParamApplier* applier);
    // The set index a value selects; false when the value is too short for the kind.
    virtual bool getParamSetIndex(ZKRMaterialParamConstValue const& value, unsigned int& index) const = 0;
    // Writes the value that selects the set index.
    virtual void getValueForSetIndex(unsigned int index, ZKRMaterialParamValue& value) const = 0;

    unsigned int numSets() const { return static_cast<unsigned int>(mSets.size()); }

protected:
    // Copies every applier, bytes and link.
    ZKRValueSetParamTranslator(ZKRValueSetParamTranslator const& other);

private:
    using Appliers = std::vector<ZKRParamApplier*, ZKAllocator<ZKRParamApplier*, kCloneBucket>>;
    using Sets = std::map<unsigned int, Appliers, std::less<unsigned int>,
                          ZKAllocator<std::pair<unsigned int const, Appliers>, kCloneBucket>>;

    Sets mSets;
};
