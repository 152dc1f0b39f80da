/*
 * Checks how the material names stored with a scene mesh are turned into one engine material per
 * mesh section. The fixture installs a system layer and a default material globally, fills a fake
 * resource manager with four named materials, and its load() runs the loader and reduces the
 * result to labels. The labels tell the outcomes apart: a material found by model path plus
 * lower-cased name, a copy of the default, or none. The manager also records the names requested,
 * so the tests can check what was asked as well as what came back.
 */
#include "render/scene/ZKGHKXMaterialLoader.h"
#include "core/platform/SALWii.h"
#include "render/material/FakeMaterial.h"
#include "render/material/MaterialFileTestSupport.h"
#include "render/material/ZKRDefaultMaterial.h"
#include "render/scene/KitRecords.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// A material with texture slots that remembers what was set in them; its clones are new
// materials of the same slots.
class SlotMaterial : public FakeMaterial
{
public:
    explicit SlotMaterial(std::string label) : label(std::move(label)) {}
    bool setTextureParam(unsigned int slot, IZKRTexture const* texture) override
    {
        // at() throws for slot 2 and above, so a loader that ignores numTextures() fails the test
        // instead of writing past the end.
        textures.at(slot) = texture;
        return true;
    }
    unsigned int numTextures() const override { return static_cast<unsigned int>(textures.size()); }
    // The changed label is how the tests tell a copy from the shared default itself; the copy
    // starts with two empty slots, as textures are not carried over.
    ZKURefCountedPtr<IZKRMaterial> clone() const override { return new SlotMaterial("copy of " + label); }

    std::string label;
    std::vector<IZKRTexture const*> textures = std::vector<IZKRTexture const*>(2, nullptr);
};

// Materials by name, the missing texture, and every name asked for.
class MaterialResources : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        std::u16string const text(name.getStr().c_str());
        // Recorded before the type is looked at, so texture requests are in the list too, and so
        // are names that are not found.
        requests.push_back(text);
        if (type == IZKRTexture::getStaticResourceType())
            return text == u"textures/missing" ? missing.get() : nullptr;
        auto found = materials.find(text);
        return found != materials.end() ? found->second.get() : nullptr;
    }
    std::map<std::u16string, ZKURefCountedPtr<SlotMaterial>> materials;
    ZKURefCountedPtr<NamedTexture> missing = new NamedTexture(u"textures/missing");
    mutable std::vector<std::u16string> requests;
};

// A null material also gives "none", since dynamic_cast of a null pointer is null.
std::string labelOf(ZKURefCountedPtr<IZKRMaterial> const& material)
{
    auto const* slot = dynamic_cast<SlotMaterial const*>(material.get());
    return slot != nullptr ? slot->label : "none";
}

class ZKGHKXMaterialLoaderTest : public ::testing::Test
{
protected:
    ZKGHKXMaterialLoaderTest()
    {
        SAL::setInstance(&mSal);
        ZKRDefaultMaterial::set(new SlotMaterial("default"));
        for (char16_t const* name : {u"Models/Exhibit/coat", u"Models/Exhibit/eyes", u"Models/Exhibit/claws",
                                     u"Models/Exhibit/animal"})
            resources.materials[name] =
                new SlotMaterial(std::string(name, name + std::u16string(name).size()));
    }
    ~ZKGHKXMaterialLoaderTest() override
    {
        // Both settings are global: left in place, the default and the pointer to mSal would
        // outlive this fixture.
        ZKRDefaultMaterial::clear();
        SAL::setInstance(nullptr);
    }

    std::vector<std::string> load(hkxMesh* mesh, char16_t const* modelPath = u"Models/Exhibit/")
    {
        ZKGHKXMaterialLoader::Materials out;
        loader.loadMaterialsForHavokMesh(mesh, ZKUnicodeString(modelPath), resources, out);
        std::vector<std::string> labels;
        for (auto const& material : out)
            labels.push_back(labelOf(material));
        return labels;
    }

    SALWii mSal;
    KitRecords records;
    MaterialResources resources;
    // Stands above loader because members are built in declaration order and loader is built from
    // it.
    RecordingErrorHandler errors;
    ZKGHKXMaterialLoader const loader{errors};
};

std::string narrow(std::u16string const& s)
{
    return std::string(s.begin(), s.end());
}
} // namespace

TEST_F(ZKGHKXMaterialLoaderTest, SubMaterialsNameTheSectionsOnlyWhenThereIsOneForEach)
{
    hkxMaterial* multi = records.material(
        "ANIMAL", {records.material("Coat"), records.material("EYES"), records.material("claws")});
    EXPECT_EQ(
        load(records.mesh({multi, multi, multi})),
        (std::vector<std::string>{"Models/Exhibit/coat", "Models/Exhibit/eyes", "Models/Exhibit/claws"}));
    // Three sub-materials cannot be matched to four sections, so each section falls back to the
    // parent's own name, ANIMAL.
    EXPECT_EQ(load(records.mesh({multi, multi, multi, multi})),
              std::vector<std::string>(4, "Models/Exhibit/animal"));
    // Only the kit name was lower-cased: the model path kept its capitals.
    EXPECT_EQ(narrow(resources.requests.front()), "Models/Exhibit/coat");
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(ZKGHKXMaterialLoaderTest, UnknownMissingOrOverlongNamesGiveACopyOfTheDefault)
{
    // Three embedded textures against the two slots of SlotMaterial: the third has nowhere to go.
    hkxMaterial* unknown = records.material("Grass", {}, 3);
    hkxMaterial* escaping = records.material("../../../../etc/passwd");
    // The path "Models/Exhibit/" has 15 characters, so with these 250 the full name comes to 265.
    hkxMaterial* longName = records.material(records.text(std::string(250, 'a')));
    std::vector<std::string> const labels = load(records.mesh({unknown, nullptr, escaping, longName}));
    EXPECT_EQ(labels, std::vector<std::string>(4, "copy of default"));

    // Embedded textures show as the missing texture on the copy's slots, as far as it has slots.
    ZKGHKXMaterialLoader::Materials out;
    loader.loadMaterialsForHavokMesh(records.mesh({unknown}), ZKUnicodeString(u"m/"), resources, out);
    auto const& copy = dynamic_cast<SlotMaterial const&>(*out.at(0));
    EXPECT_EQ(copy.textures,
              (std::vector<IZKRTexture const*>{resources.missing.get(), resources.missing.get()}));

    // The path and name together fill more than the 255 characters of their buffer: refused, not
    // cut, and reported.
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].find("longer than 255 characters"), std::string::npos) << errors.reports[0];
    for (std::u16string const& request : resources.requests)
        EXPECT_LT(request.size(), 256u);
}
