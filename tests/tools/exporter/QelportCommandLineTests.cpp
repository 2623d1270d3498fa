// The Qelport program: arguments, export modes, exit codes and messages.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/tools/exporter/ExporterTestHelpers.h"

namespace {

using exporter_test::FixturePath;
using exporter_test::ReadText;
using exporter_test::RunQelport;
using exporter_test::ScratchFolder;
namespace fs = std::filesystem;

// Runs Qelport as a separate process and checks its exit code, its messages and the files it
// leaves. RunQelport captures the output inside the test's scratch folder and removes those
// captures before returning, so Names() lists just what the program or the test put there. The
// failures tested give 1 for bad arguments, 2 for a failed import, 3 for a bad key range and 4 for
// a failed write.
const char* const kExtensions[] = {".vmsh", ".skel", ".anim"};

TEST(QelportCommandLineTest, TooFewArgs) {
    ScratchFolder scratch;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{FixturePath("two_meshes.obj")}}) {
        const auto run = RunQelport(scratch, arguments);
        EXPECT_EQ(run.exitCode, 1);
        // This message is expected on standard output, unlike the other errors tested here, which
        // are read from standard error.
        EXPECT_EQ(run.out, "Too Few Args\n");
    }
    EXPECT_TRUE(scratch.Names().empty());
}

// An output base without a file name would write hidden ".vmsh" files: refused before anything is read.
TEST(QelportCommandLineTest, OutputBaseThatNamesNoFileIsRefused) {
    ScratchFolder scratch;
    // Covers an empty base, a trailing slash and the two dot names. The final check on Names()
    // also shows that "sub" is not created along the way.
    for (const std::string& base : {std::string(), scratch.File("sub/"), scratch.File("."), std::string("..")}) {
        const auto run = RunQelport(scratch, {FixturePath("two_meshes.obj"), base});
        EXPECT_EQ(run.exitCode, 1) << base;
        EXPECT_EQ(run.err, "The output base \"" + base +
                               "\" names no file\nUsage: Qelport sourcePath outputBase [exportMode [startKey [endKey]]]\n")
            << base;
    }
    EXPECT_TRUE(scratch.Names().empty());
}

// A model of lines only is written with its vertices and no triangle, and said to have none.
TEST(QelportCommandLineTest, ModelWithoutTrianglesIsReported) {
    ScratchFolder scratch;
    const std::string base = scratch.File("wire");
    auto run = RunQelport(scratch, {FixturePath("wire.obj"), base, "1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "'" + FixturePath("wire.obj") +
                           "' has no triangles: the model file holds its 4 vertices and no triangle\n");
    EXPECT_TRUE(fs::exists(base + ".vmsh"));
    run = RunQelport(scratch, {FixturePath("two_meshes.obj"), base, "1"});
    EXPECT_EQ(run.err, "");
}

// Each mode creates exactly its files; the others keep what they held.
TEST(QelportCommandLineTest, ExportModeSelectsTheFiles) {
    struct Case {
        std::string mode;  // empty: not given
        bool model, skeleton, animation;
    };
    const Case cases[] = {{"", true, true, true},     {"0", true, true, true},   {"1", true, false, false},
                          {"2", false, true, false},  {"3", false, false, true}, {"4", false, false, false},
                          {"-1", false, false, false}, {"+2", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode '" + c.mode + "'");
        ScratchFolder scratch;
        const std::string base = scratch.File("out");
        for (const char* extension : kExtensions) std::ofstream(base + extension) << "old";
        std::vector<std::string> arguments = {FixturePath("skinned.gltf"), base};
        if (!c.mode.empty()) arguments.push_back(c.mode);
        const auto run = RunQelport(scratch, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const bool selected[] = {c.model, c.skeleton, c.animation};
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(ReadText(base + kExtensions[f]) != "old", selected[f]) << kExtensions[f];
        }
    }
}

TEST(QelportCommandLineTest, StartKeyWithoutEndKeyWritesTheWholeAnimation) {
    ScratchFolder scratch;
    const std::string whole = scratch.File("whole");
    const std::string started = scratch.File("started");
    ASSERT_EQ(RunQelport(scratch, {FixturePath("skinned.gltf"), whole, "3"}).exitCode, 0);
    // A start key of 2 alone has no effect: the output must match the uncut export byte for byte.
    ASSERT_EQ(RunQelport(scratch, {FixturePath("skinned.gltf"), started, "3", "2"}).exitCode, 0);
    EXPECT_EQ(ReadText(whole + ".anim"), ReadText(started + ".anim"));
}

TEST(QelportCommandLineTest, FailedImportWritesNothing) {
    ScratchFolder scratch;
    const std::string missing = scratch.File("no-such-model.obj");
    const auto run = RunQelport(scratch, {missing, scratch.File("out")});
    EXPECT_EQ(run.exitCode, 2);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the reason after it open.
    EXPECT_EQ(run.err.rfind("Error parsing '" + missing + "': '", 0), 0u) << run.err;
    EXPECT_TRUE(scratch.Names().empty());
}

// Sources and number arguments that are refused before anything is written: a pipe (whose open
// would wait for a writer for ever), a folder, vertex values that are not finite, and number
// arguments that are no whole numbers.
TEST(QelportCommandLineTest, RefusedInputWritesNothing) {
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    struct Case {
        std::string label;
        std::string source;  // the text of an .obj file, or "pipe" / "folder"
        std::vector<std::string> numbers;
        int exitCode;
        std::string reason;
    };
    const Case cases[] = {
        {"pipe", "pipe", {}, 2, "not a regular file"},
        {"folder", "folder", {}, 2, "Is a directory"},
        {"huge position", "v 1e999 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", {}, 2,
         "vertex 0 has a position that is not a finite number"},
        {"infinite position", "v 0 0 0\nv 1 0 0\nv 0 -inf 0\nf 1 2 3\n", {}, 2,
         "vertex 2 has a position that is not a finite number"},
        {"nan normal", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvn nan 0 1\nf 1//1 2//2 3//1\n", {}, 2,
         "vertex 1 has a normal that is not a finite number"},
        {"mode abc", triangle, {"abc"}, 1, "exportMode \"abc\" is not a whole number"},
        {"mode 2abc", triangle, {"2abc"}, 1, "exportMode \"2abc\" is not a whole number"},
        {"empty mode", triangle, {""}, 1, "exportMode \"\" is not a whole number"},
        {"start key 1x", triangle, {"3", "1x", "2"}, 1, "startKey \"1x\" is not a whole number"},
        {"end key -", triangle, {"3", "0", "-"}, 1, "endKey \"-\" is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder scratch;
        const std::string source = scratch.File("source.obj");
        if (c.source == "pipe") {
            ASSERT_EQ(mkfifo(source.c_str(), 0600), 0);
        } else if (c.source == "folder") {
            fs::create_directory(source);
        } else {
            std::ofstream(source) << c.source;
        }
        const std::string base = scratch.File("out");
        std::vector<std::string> arguments = {source, base};
        arguments.insert(arguments.end(), c.numbers.begin(), c.numbers.end());
        const auto run = RunQelport(scratch, arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        const std::string expected =
            c.exitCode == 2 ? "Error parsing '" + source + "': '" + c.reason + "'\n"
                            : c.reason + "\nUsage: Qelport sourcePath outputBase [exportMode [startKey [endKey]]]\n";
        EXPECT_EQ(run.err, expected);
        for (const char* extension : kExtensions) EXPECT_FALSE(fs::exists(base + extension)) << extension;
    }
}

// A file the source names (here its material library) that is a pipe counts as missing: the
// import goes on without it instead of waiting for a writer.
TEST(QelportCommandLineTest, PipeNamedByTheSourceIsPassedOver) {
    ScratchFolder scratch;
    ASSERT_EQ(mkfifo(scratch.File("materials.mtl").c_str(), 0600), 0);
    std::ofstream(scratch.File("source.obj")) << "mtllib materials.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const auto run = RunQelport(scratch, {scratch.File("source.obj"), scratch.File("out"), "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(scratch.File("out.vmsh")));
}

TEST(QelportCommandLineTest, BadKeyRangeWritesNothing) {
    ScratchFolder scratch;
    // Hip has 4 position keys; Spine has one position key, so any cut past key 1 breaks it.
    const auto run = RunQelport(scratch, {FixturePath("skinned.gltf"), scratch.File("out"), "0", "0", "3"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "Bad key range 0 to 3: end key 3 is past the 1 rotation keys of node 1\n");
    // Mode 0 also asks for the model and skeleton, so an empty folder shows that the range is
    // checked before any of them is written.
    EXPECT_TRUE(scratch.Names().empty());

    // The model alone needs no key range.
    EXPECT_EQ(RunQelport(scratch, {FixturePath("skinned.gltf"), scratch.File("out"), "1", "0", "3"}).exitCode, 0);
}

TEST(QelportCommandLineTest, FailedWriteExitsNonZero) {
    ScratchFolder scratch;
    // The folder "absent" is never created, so opening the first output file fails.
    const std::string base = scratch.File("absent/out");
    auto run = RunQelport(scratch, {FixturePath("two_meshes.obj"), base});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.err, "Error writing '" + base + ".vmsh': 'No such file or directory'\n");

    // Opening /dev/full succeeds but writing to it reports a full disk, so this reaches the write
    // error rather than the open error. Mode 2 makes the linked skeleton the only output.
    fs::create_symlink("/dev/full", scratch.File("full.skel"));
    run = RunQelport(scratch, {FixturePath("skinned.gltf"), scratch.File("full"), "2"});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.err, "Error writing '" + scratch.File("full.skel") + "': 'write failed: No space left on device'\n");
}

}  // namespace
