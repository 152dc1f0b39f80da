/*
 * Checks the helpers that carry values between materials and the ops that take a material and
 * return the one to use in its place. A transferer copies listed parameters and textures, and a
 * replacer looks materials up in a map. A backup op wraps another op, here TintRed, and runs it on
 * a copy of the material; its restorer later writes the base's values back into that copy. Several
 * checks therefore compare pointers as well as values, to tell a copy from the original.
 */
#include "MaterialModeTestSupport.h"
#include "render/material/ZKRBackupParamMaterialOp.h"
#include "render/material/ZKRMaterialParamTransferer.h"
#include "render/material/ZKRMaterialReplacerOp.h"
#include "render/material/ZKRMaterialRestorerOp.h"

namespace
{
using Floats = std::vector<float>;

class ZKRMaterialOpsTest : public MaterialModeTest
{
protected:
    // The size is in bytes. With 16 the tint is four floats; with 4 it keeps its name but no
    // longer fits a transfer from the usual layout.
    ZKURefCountedPtr<ZKRMaterial> tinted(unsigned int tintSize = 16)
    {
        return material(layout({{"tintColor", tintSize}, {"AlphaRef", 4}, {"Big", 1024}}, {"DiffuseMap"}));
    }
};

// Tints every material it is given red.
class TintRed : public IZKRMaterialOp
{
public:
    // Writes into the material it is given and returns that same one, so a caller that wants the
    // original unchanged must pass a copy. The material must have tintColor, as the parameter is
    // used unchecked.
    ZKURefCountedPtr<IZKRMaterial> operate(ZKURefCountedPtr<IZKRMaterial> material) override
    {
        ++runs;
        Floats const red{1, 0, 0, 1};
        material->getParam(RALEffectSemantic("tintColor"))
            ->setValue(ZKRMaterialParamConstValue{red.data(), 16});
        return material;
    }
    // Counts the calls, which lets a test tell a reused result from a second run.
    int runs = 0;
};

TEST_F(ZKRMaterialOpsTest, TransfersSkipWhatIsMissingOrOfAnotherSize)
{
    ZKURefCountedPtr<ZKRMaterial> const source = tinted();
    ZKURefCountedPtr<ZKRMaterial> const narrow = tinted(4);
    ZKURefCountedPtr<ZKRMaterial> const plain =
        material(layout({{"AlphaRef", 4}, {"Big", 1024}}, {"DiffuseMap"}));
    ZKURefCountedPtr<IZKRTexture> const texture(new PixelTexture(2, 2));
    set(*source, "tintColor", {1, 2, 3, 4});
    set(*source, "AlphaRef", {0.5f});
    set(*source, "Big", Floats(256, 3.0f));
    ASSERT_TRUE(source->setTextureParam(0, texture.get()));

    ZKRMaterialParamTransferer transferer;
    // The entries that must be skipped come before AlphaRef, so its arrival shows that a skipped
    // entry does not end the transfer. The textures follow the same pattern, with the absent
    // NormalMap first.
    for (char const* semantic : {"Missing", "tintColor", "Big", "AlphaRef"})
    {
        transferer.addParamToTransfer(RALEffectSemantic(semantic));
    }
    transferer.addTextureToTransfer("NormalMap");
    transferer.addTextureToTransfer("DiffuseMap");
    for (ZKRMaterial* destination : {narrow.get(), plain.get()})
    {
        transferer.transfer(source, destination);
        EXPECT_EQ(floats(*destination, "AlphaRef"), Floats{0.5f});
        EXPECT_EQ(destination->getTexture(0), texture.get());
        Floats big(256, -1.0f);
        ZKRMaterialParamValue value{big.data(), 1024};
        destination->getParam(RALEffectSemantic("Big"))->getValue(value);
        EXPECT_EQ(big[0], 0.0f) << "larger than the buffer";
    }
    EXPECT_EQ(floats(*narrow, "tintColor"), Floats{0.0f}) << "4 bytes are not 16";

    // An empty source slot leaves the destination's texture.
    ZKURefCountedPtr<ZKRMaterial> const empty = tinted();
    transferer.transfer(empty, plain);
    EXPECT_EQ(plain->getTexture(0), texture.get());
}

TEST_F(ZKRMaterialOpsTest, ReplacerMapsByIdentityAndTheLastMappingWins)
{
    ZKURefCountedPtr<IZKRMaterial> const a = tinted();
    ZKURefCountedPtr<IZKRMaterial> const b = tinted();
    ZKURefCountedPtr<IZKRMaterial> const c = tinted();
    ZKRMaterialReplacerOp replacer;
    // The second mapping for the same key overwrites the first instead of adding an entry, so the
    // map stays at size one.
    replacer.registerMaterialMapping(a, b);
    replacer.registerMaterialMapping(a, c);
    EXPECT_EQ(replacer.operate(a), c);
    // A material without a mapping comes back as it is, even though b was once a target.
    EXPECT_EQ(replacer.operate(b), b);
    EXPECT_EQ(replacer.materialMap().size(), 1u);
}

TEST_F(ZKRMaterialOpsTest, BackupsChangeCopiesOnceAndTheRestorerPutsTheBaseValuesBack)
{
    ZKURefCountedPtr<IZKRMaterial> const base = tinted();
    set(*base, "tintColor", {0.5f, 0.5f, 0.5f, 1});
    TintRed tint;
    ZKRBackupParamMaterialOp backup(tint);
    backup.addParamToBackup(RALEffectSemantic("tintColor"));

    ZKURefCountedPtr<IZKRMaterial> const changed = backup.operate(base);
    ASSERT_NE(changed, base);
    // The second call finds the copy made for this base and does not run the wrapped op again.
    EXPECT_EQ(backup.operate(base), changed);
    EXPECT_EQ(tint.runs, 1);
    EXPECT_EQ(floats(*changed, "tintColor"), (Floats{1, 0, 0, 1}));
    EXPECT_EQ(floats(*base, "tintColor"), (Floats{0.5f, 0.5f, 0.5f, 1}));

    // Restoring works in place: the same copy is returned, now holding the base's tint.
    EXPECT_EQ(backup.getRestorer().operate(changed), changed);
    EXPECT_EQ(floats(*changed, "tintColor"), (Floats{0.5f, 0.5f, 0.5f, 1}));
    // A material the backup op never produced has no base to restore from and passes through.
    ZKURefCountedPtr<IZKRMaterial> const stranger = tinted();
    EXPECT_EQ(backup.getRestorer().operate(stranger), stranger);
}
} // namespace
