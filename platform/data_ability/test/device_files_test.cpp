// Device files: the path rule, each device's root and what the device
// writes there.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "device.h"
#include "device_files.h"

namespace QOVA {
namespace {

using AppExecFwk::DeviceFiles;

bool Exists(const std::string &path)
{
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

// An unopened file reads as "", the same as an empty one, so Exists is needed to tell them apart.
// Zeros in the content are kept.
std::string Read(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DeviceFiles, ThePathRule)
{
    struct Case {
        const char *name;
        std::string path;
        bool valid;
    };
    // The limit is 4095 characters with the leading slash: 1 + 4094 passes, 1 + 4095 does not. The
    // NUL case gives its length, 11, because the literal alone would end at the zero.
    const Case cases[] = {
        {"plain", "/system/vendor/test.txt", true},
        {"one segment", "/x", true},
        {"dots inside a name", "/a/..b/c.", true},
        {"relative", "relative.txt", false},
        {"empty", "", false},
        {"root alone", "/", false},
        {"empty segment", "/system//test.txt", false},
        {"trailing slash", "/system/", false},
        {"dot", "/system/./test.txt", false},
        {"dot dot", "/system/../x", false},
        {"dot dot last", "/system/..", false},
        {"NUL", std::string("/system/a\0b", 11), false},
        {"longest", "/" + std::string(4094, 'a'), true},
        {"too long", "/" + std::string(4095, 'a'), false},
    };
    // HostPath gives "" while no device runs, so the valid cases need this one.
    Platform::Device device;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeviceFiles::IsValidPath(c.path), c.valid);
        EXPECT_EQ(DeviceFiles::HostPath(c.path), c.valid ? device.GetFileRoot() + c.path : "");
    }
}

TEST(DeviceFiles, EachDeviceHasAFreshRootRemovedAtItsEnd)
{
    EXPECT_EQ(DeviceFiles::HostPath("/system/vendor/test.txt"), "") << "no device runs";
    // Declared outside the block so that the path can still be checked after the device is gone.
    std::string root;
    {
        Platform::Device device;
        root = device.GetFileRoot();
        ASSERT_TRUE(Exists(root));
        EXPECT_NE(root.find("qova-device-"), std::string::npos);
        ASSERT_TRUE(device.PutFile("/system/vendor/test.txt", std::string("hello\nworld\0!", 13)));
        const std::string host = DeviceFiles::HostPath("/system/vendor/test.txt");
        EXPECT_EQ(host, root + "/system/vendor/test.txt");
        EXPECT_EQ(Read(host), std::string("hello\nworld\0!", 13)) << "written as given";
        ASSERT_TRUE(device.PutFile("/system/vendor/test.txt", ""));
        EXPECT_EQ(Read(host), "");
        {
            // The newest device answers.
            Platform::Device newer;
            EXPECT_NE(newer.GetFileRoot(), root);
            EXPECT_EQ(DeviceFiles::HostPath("/a"), newer.GetFileRoot() + "/a");
        }
        // With the newer device destroyed, the older one answers again.
        EXPECT_EQ(DeviceFiles::HostPath("/a"), root + "/a");
        EXPECT_FALSE(device.PutFile("/system/../escape", "x"));
        EXPECT_FALSE(device.PutFile("relative.txt", "x"));
        EXPECT_TRUE(device.RemoveFile("/system/vendor/test.txt"));
        EXPECT_FALSE(device.RemoveFile("/system/vendor/test.txt"));
        EXPECT_FALSE(Exists(host));
        // Leaves a file behind so that the check below covers removing a root that is not empty.
        ASSERT_TRUE(device.PutFile("/system/app/test.txt", "kept until the end"));
    }
    EXPECT_FALSE(Exists(root)) << "removed with everything in it";
}

TEST(DeviceFiles, QovaDeviceRootNamesARootThatIsKept)
{
    // mkdtemp writes the chosen name over the Xs, so this must be a writable array.
    char name[] = "/tmp/qova-given-root-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string given = name;
    ASSERT_EQ(setenv("QOVA_DEVICE_ROOT", given.c_str(), 1), 0);
    {
        Platform::Device device;
        EXPECT_EQ(device.GetFileRoot(), given);
        ASSERT_TRUE(device.PutFile("/x/y.txt", "y"));
    }
    // Devices made later in the same program would otherwise get this root too.
    unsetenv("QOVA_DEVICE_ROOT");
    EXPECT_EQ(Read(given + "/x/y.txt"), "y");
    // The device leaves a named root alone, so the test clears it, innermost first because rmdir
    // takes only empty directories.
    std::remove((given + "/x/y.txt").c_str());
    rmdir((given + "/x").c_str());
    rmdir(given.c_str());
}

}  // namespace
}  // namespace QOVA
