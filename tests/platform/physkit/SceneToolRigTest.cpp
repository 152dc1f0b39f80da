// The scene tool refuses rig descriptions it cannot write whole: it writes nothing and fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

TEST(SceneToolRigTest, BadMappersAndRagdollsWriteNothing)
{
    // A has two bones and B has one, so a single body is enough for a ragdoll on B but leaves Tip
    // uncovered on A.
    std::string const skeletons = R"(<skeleton name="A"><bone name="Root"/><bone name="Tip" parent="Root" t="0 1 0"/></skeleton>
<skeleton name="B"><bone name="Root"/></skeleton>)";
    struct Case
    {
        char const* what;
        char const* rig;
    } const cases[] = {
        {"mapper bone missing", R"(<mapper a="A" b="B"><simple a="Nose" b="Root"/></mapper>)"},
        {"mapper skeleton missing", R"(<mapper a="A" b="C"><simple a="Root" b="Root"/></mapper>)"},
        {"ragdoll bone without body", R"(<ragdoll skeleton="A"><body bone="Root" shape="sphere" centre="0 0 0" radius="0.1" mass="1"/></ragdoll>)"},
        {"ragdoll body of no shape", R"(<ragdoll skeleton="B"><body bone="Root" shape="cone" mass="1"/></ragdoll>)"},
        {"ragdoll joint on a missing bone",
         R"(<ragdoll skeleton="B"><body bone="Root" shape="sphere" centre="0 0 0" radius="0.1" mass="1"/><joint bone="Tail" twistAxis="0 0 1" planeAxis="1 0 0" cone="1" twist="0 0" plane="0 0"/></ragdoll>)"},
    };
    // The process id keeps test runs going on at the same time out of each other's folder.
    std::filesystem::path const folder = std::filesystem::temp_directory_path() / ("scenetool_rig_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::path const in = folder / "rig.xml";
        std::filesystem::path const out = folder / "rig.hkx";
        // The output path is the same for all cases, so a leftover file would make the check for
        // existence speak of an earlier case.
        std::filesystem::remove(out);
        // The unnamed stream closes at the end of this statement, which puts the whole XML on disk
        // before the tool starts.
        std::ofstream(in) << "<scene root=\"rig\">" << skeletons << c.rig << "</scene>";
        std::string const command = std::string(ZK_SCENETOOL) + " " + in.string() + " " + out.string() + " 2>/dev/null";
        // The exit status and the missing file are checked apart: a tool that fails after writing
        // half a file would pass the first check only.
        EXPECT_NE(std::system(command.c_str()), 0);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    std::filesystem::remove_all(folder);
}
