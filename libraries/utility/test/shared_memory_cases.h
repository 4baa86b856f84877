// Shared-memory tests, compiled once against each message variant: over the
// stand-in device (fake_ashmem_device.h), over this machine as it is (no
// device), and with the client library stubs on the library path (in a copy
// of the test program started with LD_LIBRARY_PATH set).
#ifndef QOVA_TEST_SHARED_MEMORY_CASES_H
#define QOVA_TEST_SHARED_MEMORY_CASES_H

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fake_ashmem_device.h"
#include "log_capture.h"
#include "utility/shared_memory.h"
#include "utility/shared_memory_device.h"

// RunInChild copies this list, with some entries left out, to build the environment of the child
// process.
extern char **environ;

namespace {

using QOVA::Ashmem;
using QOVA::sptr;
using QOVA::PeloraDFX::LogCapture;
using Texts = std::vector<std::string>;

#ifdef UTILITY_COMPACT_MESSAGES
// Selects more than message texts: the compact variant also skips the boot-id file when opening
// and logs no CheckValid line, so several expectations below branch on it.
constexpr bool kCompact = true;
#else
constexpr bool kCompact = false;
#endif

// The message of this variant.
std::string Msg(const std::string &full, const std::string &compact) { return kCompact ? compact : full; }

// Logged when the client library cannot be loaded. That probe comes before the device is opened,
// so this text leads the expected lists.
const std::string kNoClient = "Failed to open libashmemd_client.so";
const std::string kDevice = QOVA::ASHMEM_DEVICE_PATH;
const std::string kBootIdFile = QOVA::ASHMEM_BOOT_ID_PATH;

// The two layers log one after the other. A failed open gives this text and then kCreateFailed,
// while a failure after the open gives only the latter.
const std::string kOpenFailed = Msg("AshmemCreate: Failed to exec AshmemOpen fd = -1", "Failed to exec AshmemOpen");
const std::string kCreateFailed =
    Msg("CreateAshmem: Failed to exec AshmemCreate, fd= -1", "Failed to exec AshmemCreate");

// The boot id as the library reads it, "" when this machine has none.
std::string BootId()
{
    std::ifstream file(kBootIdFile);
    std::string id((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Strips the newline at the end of the file. The cast is needed because isspace is undefined
    // for negative char values. A missing file yields no characters and so an empty id.
    while (!id.empty() && isspace(static_cast<unsigned char>(id.back()))) {
        id.pop_back();
    }
    return id;
}

// What the library opens without the client library when `deviceWithBootId`
// ("/dev/ashmem<boot id>") does or does not open.
Texts OpeningOrder(bool deviceWithBootId)
{
    if (kCompact) {
        return {kDevice};
    }
    std::string id = BootId();
    // Without an id there is no suffixed path to try, so the plain device follows at once.
    if (id.empty()) {
        return {kBootIdFile, kDevice};
    }
    if (deviceWithBootId) {
        return {kBootIdFile, kDevice + id};
    }
    return {kBootIdFile, kDevice + id, kDevice};
}

// Takes an explicit size because data in a region has no terminating null.
std::string Text(const void *data, size_t size) { return std::string(static_cast<const char *>(data), size); }

class SharedMemory : public testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the lists of opened and closed
    // descriptors start afresh. Tests that need other knobs install a device of their own.
    FakeAshmem::Installed device_;
};

TEST(SharedMemoryWithoutDevice, CreationFailsCleanly)
{
    if (access(kDevice.c_str(), F_OK) == 0) {
        GTEST_SKIP() << "this machine has a shared-memory device";
    }
    LogCapture capture;
    EXPECT_LT(QOVA::AshmemCreate("region", 4096), 0);
    EXPECT_EQ(capture.Texts(), (Texts{kNoClient, Msg("AshmemOpenLocked: fd is invalid, fd = -1", "fd is invalid"),
                                      kOpenFailed}));

    capture.Clear();
    EXPECT_EQ(Ashmem::CreateAshmem("region", 4096), nullptr);
    // The texts run from the innermost step outwards: the probe, the open, AshmemCreate, then
    // CreateAshmem. The direct call above ends one text earlier.
    EXPECT_EQ(capture.Texts(), (Texts{kNoClient, Msg("AshmemOpenLocked: fd is invalid, fd = -1", "fd is invalid"),
                                      kOpenFailed, kCreateFailed}));

    capture.Clear();
    EXPECT_EQ(QOVA::ProbeAshmemFdFunction(), nullptr);
    EXPECT_EQ(capture.Texts(), Texts{kNoClient});
    EXPECT_LT(QOVA::AshmemGetSize(-1), 0);
    EXPECT_LT(QOVA::AshmemSetProt(-1, PROT_READ), 0);
}

TEST_F(SharedMemory, InvalidParametersOpenNothing)
{
    struct Case {
        const char *name;
        int32_t size;
        const char *message;
    };
    // A null name, a zero size and a negative size are refused before the client library is even
    // probed, so each case logs a single text and opens nothing.
    const Case kCases[] = {
        {nullptr, 4096, "CreateAshmem: Parameter is invalid, size= 4096"},
        {"region", 0, "CreateAshmem: Parameter is invalid, size= 0"},
        {"region", -5, "CreateAshmem: Parameter is invalid, size= -5"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.message);
        LogCapture capture;
        EXPECT_EQ(Ashmem::CreateAshmem(c.name, c.size), nullptr);
        EXPECT_EQ(capture.Texts(), Texts{Msg(c.message, "Parameter is invalid")});
    }
    EXPECT_TRUE(device_.Opened().empty());
}

// deviceWithBootId repeats for OpeningOrder what the knobs tell the device; the two must agree or
// the expected paths will be wrong.
struct OpeningCase {
    const char *name;
    FakeAshmem::Knobs knobs;
    bool deviceWithBootId;
};

TEST(SharedMemoryOpening, OrderOfTheDevicePaths)
{
    FakeAshmem::Knobs withBootId;
    withBootId.bootIdDevice = true;
    FakeAshmem::Knobs unreadableBootId;
    unreadableBootId.bootIdReadable = false;
    const OpeningCase kCases[] = {
        {"plain device", {}, false},
        {"device named by boot id", withBootId, true},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        FakeAshmem::Installed device(c.knobs);
        LogCapture capture;
        int fd = QOVA::AshmemCreate("region", 4096);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(device.Opened(), OpeningOrder(c.deviceWithBootId));
        EXPECT_EQ(capture.Texts(), Texts{kNoClient});  // probed again on every call
        EXPECT_EQ(device.RegionOf(fd).name, "region");
        EXPECT_EQ(device.RegionOf(fd).size, 4096u);
    }

    // An unreadable boot-id file: straight to the plain device.
    FakeAshmem::Installed device(unreadableBootId);
    EXPECT_GE(QOVA::AshmemCreate("region", 4096), 0);
    // OpeningOrder has no parameter for an unreadable file, so the list is spelled out. The full
    // variant still tries the file first, then has no id to append.
    EXPECT_EQ(device.Opened(), kCompact ? Texts{kDevice} : (Texts{kBootIdFile, kDevice}));
}

TEST(SharedMemoryOpening, FailingSteps)
{
    // A failure after the open must give the descriptor back, hence closed is 1 in those cases; it
    // is 0 where no descriptor was ever obtained.
    struct Case {
        const char *name;
        FakeAshmem::Knobs knobs;
        Texts messages;  // after the client-library probe
        size_t closed;   // descriptors the failure closed
    };
    FakeAshmem::Knobs absent, fstatFails, regular, zeroDevice, nameFails, sizeFails;
    absent.present = false;
    fstatFails.failFstat = true;
    regular.regularFile = true;
    zeroDevice.zeroDevice = true;
    nameFails.failSetName = true;
    sizeFails.failSetSize = true;
    const std::string mode = std::to_string(S_IFREG | 0600);
    const std::string charMode = std::to_string(S_IFCHR | 0600);
    // A character device with device number 0 is refused by the same check as a regular file, so
    // only the mode in the text differs. The name and size cases fail after a good open and
    // therefore lack kOpenFailed.
    const Case kCases[] = {
        {"no device", absent, {Msg("AshmemOpenLocked: fd is invalid, fd = -1", "fd is invalid"), kOpenFailed}, 0},
        {"fstat fails",
         fstatFails,
         {Msg("AshmemOpenLocked: Failed to exec fstat, ret = -1", "Failed to exec fstat"), kOpenFailed},
         1},
        {"not a character device",
         regular,
         {Msg("AshmemOpenLocked: stat status is invalid, st_mode = " + mode, "stat status is invalid"), kOpenFailed},
         1},
        {"device number 0",
         zeroDevice,
         {Msg("AshmemOpenLocked: stat status is invalid, st_mode = " + charMode, "stat status is invalid"),
          kOpenFailed},
         1},
        {"set name fails",
         nameFails,
         {Msg("AshmemCreate: Failed to set name, name= region, ret= -1", "Failed to exec ioctl")},
         1},
        {"set size fails", sizeFails, {Msg("AshmemCreate: Failed to set size, size= 4096", "Failed to exec ioctl")}, 1},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        FakeAshmem::Installed device(c.knobs);
        LogCapture capture;
        EXPECT_EQ(Ashmem::CreateAshmem("region", 4096), nullptr);
        // For a failing fstat this builds four texts: the probe, the fstat error, kOpenFailed and
        // kCreateFailed. For a failing size it builds three.
        Texts expected{kNoClient};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        expected.push_back(kCreateFailed);
        EXPECT_EQ(capture.Texts(), expected);
        EXPECT_EQ(device.Closed().size(), c.closed);
        for (int fd : device.Closed()) {
            EXPECT_FALSE(device.IsOpen(fd));
        }
    }
}

TEST(SharedMemoryOpening, InterruptedCallsAreRepeated)
{
    FakeAshmem::Knobs knobs;
    knobs.interrupts = 3;  // the first opens and fstat
    FakeAshmem::Installed device(knobs);
    int fd = QOVA::AshmemCreate("region", 4096);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(device.RegionOf(fd).name, "region");
    EXPECT_EQ(device.RegionOf(fd).size, 4096u);

    // Creation has used up the first interruptions, so the counter is set again before each call.
    // Size and protection requests must also be repeated until they get through.
    FakeAshmem::Device().interruptsLeft = 2;
    EXPECT_EQ(QOVA::AshmemGetSize(fd), 4096);
    FakeAshmem::Device().interruptsLeft = 2;
    EXPECT_EQ(QOVA::AshmemSetProt(fd, PROT_READ), 0);
    EXPECT_EQ(device.RegionOf(fd).protMask, PROT_READ);
}

TEST_F(SharedMemory, NameLength)
{
    // With its terminating null this name takes 256 bytes and just fits. One character more needs
    // 257 and is refused, not cut short.
    const std::string longest(255, 'n');
    int fd = QOVA::AshmemCreate(longest.c_str(), 4096);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(device_.RegionOf(fd).name, longest);

    const std::string tooLong(256, 'n');
    LogCapture capture;
    EXPECT_EQ(QOVA::AshmemCreate(tooLong.c_str(), 4096), -1);
    EXPECT_EQ(capture.Texts(),
              (Texts{kNoClient, Msg("AshmemCreate: Failed to exec strcpy_s, name= " + tooLong + ", ret= 162",
                                    "Failed to exec strcpy_s")}));
    // The device is already open when the name is copied, so the refused name must not leave that
    // descriptor behind.
    ASSERT_EQ(device_.Closed().size(), 1u);
    EXPECT_FALSE(device_.IsOpen(device_.Closed()[0]));

    // No name: nothing is named, the size is still set.
    int unnamed = QOVA::AshmemCreate(nullptr, 100);
    ASSERT_GE(unnamed, 0);
    EXPECT_EQ(device_.RegionOf(unnamed).name, "");
    // The size comes back as it was set, not rounded up to a whole page.
    EXPECT_EQ(QOVA::AshmemGetSize(unnamed), 100);
}

TEST_F(SharedMemory, CreateMapWriteRead)
{
    sptr<Ashmem> ashmem = Ashmem::CreateAshmem("region", 4096);
    ASSERT_NE(ashmem, nullptr);
    EXPECT_EQ(ashmem->GetAshmemSize(), 4096);
    // A new region allows all three kinds of access; SetProtection can later only take rights
    // away.
    EXPECT_EQ(ashmem->GetProtection(), PROT_READ | PROT_WRITE | PROT_EXEC);

    LogCapture capture;
    // A region that is created but not yet mapped refuses both directions; creation alone gives no
    // address to copy to or from.
    EXPECT_FALSE(ashmem->WriteToAshmem("x", 1, 0));
    EXPECT_EQ(ashmem->ReadFromAshmem(1, 0), nullptr);
    EXPECT_EQ(capture.Texts(),
              (Texts{"WriteToAshmem: invalid input or not map", "ReadFromAshmem: invalid input or not map"}));

    ASSERT_TRUE(ashmem->MapReadAndWriteAshmem());
    EXPECT_TRUE(ashmem->WriteToAshmem("hello", 5, 10));
    const void *read = ashmem->ReadFromAshmem(5, 10);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Text(read, 5), "hello");
    // ReadFromAshmem returns a pointer into the mapping and not a copy, so offsets show up as
    // distances. A read of size 0 at offset 0 gives the start of the mapping.
    EXPECT_EQ(static_cast<const char *>(read) - static_cast<const char *>(ashmem->ReadFromAshmem(0, 0)), 10);
    EXPECT_FALSE(ashmem->WriteToAshmem(nullptr, 1, 0));

    // Pointers handed out earlier are invalid from here on. The descriptor stays open until
    // CloseAshmem, after which the size query fails.
    ashmem->UnmapAshmem();
    EXPECT_EQ(ashmem->ReadFromAshmem(5, 10), nullptr);
    ashmem->CloseAshmem();
    EXPECT_LT(ashmem->GetAshmemSize(), 0);
    EXPECT_EQ(device_.Closed().size(), 1u);
}

TEST_F(SharedMemory, Bounds)
{
    sptr<Ashmem> ashmem = Ashmem::CreateAshmem("region", 4096);
    ASSERT_NE(ashmem, nullptr);
    ASSERT_TRUE(ashmem->MapReadAndWriteAshmem());
    // Large enough for the biggest accepted write. The cases with larger sizes rely on being
    // refused before any byte is read from this buffer.
    const std::string data(4096, 'd');
    struct Case {
        int32_t size, offset;
        bool ok;
        const char *invalid;  // the full library's message, null when none
    };
    // A range must start at or after 0 and end at or before 4096: 10 bytes at 4086 end exactly
    // there, 11 bytes end at 4097 and fail. In the last case the sum wraps to -2 in 32 bits, so a
    // check on the plain sum would let it through.
    const Case kCases[] = {
        {4096, 0, true, nullptr},
        {1, 4095, true, nullptr},
        {10, 4086, true, nullptr},
        {11, 4086, false, "CheckValid: , invalid parameter, size = 11, memorySize_ = 4096, offset = 4086"},
        {2, 4095, false, "CheckValid: , invalid parameter, size = 2, memorySize_ = 4096, offset = 4095"},
        {4097, 0, false, "CheckValid: , invalid parameter, size = 4097, memorySize_ = 4096, offset = 0"},
        {0, 4097, false, "CheckValid: , invalid parameter, size = 0, memorySize_ = 4096, offset = 4097"},
        {-1, 0, false, "CheckValid: , invalid parameter, size = -1, memorySize_ = 4096, offset = 0"},
        {0, -1, false, "CheckValid: , invalid parameter, size = 0, memorySize_ = 4096, offset = -1"},
        {4096, 4096, false, "CheckValid: , invalid parameter, size = 4096, memorySize_ = 4096, offset = 4096"},
        {INT32_MAX, INT32_MAX, false,
         "CheckValid: , invalid parameter, size = 2147483647, memorySize_ = 4096, offset = 2147483647"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(testing::Message() << c.size << "@" << c.offset);
        LogCapture capture;
        EXPECT_EQ(ashmem->WriteToAshmem(data.data(), c.size, c.offset), c.ok);
        EXPECT_EQ(ashmem->ReadFromAshmem(c.size, c.offset) != nullptr, c.ok);
        Texts expected;
        // Write and read each run the range check, so a refused case logs four texts in the full
        // variant and two in the compact one.
        if (!c.ok) {
            if (!kCompact) {
                expected.push_back(c.invalid);
            }
            expected.push_back("WriteToAshmem: invalid input or not map");
            if (!kCompact) {
                expected.push_back(c.invalid);
            }
            expected.push_back("ReadFromAshmem: invalid input or not map");
        }
        EXPECT_EQ(capture.Texts(), expected);
    }

    // Nothing to copy at the very end: the range is valid, the copy into no
    // room is refused.
    LogCapture capture;
    EXPECT_FALSE(ashmem->WriteToAshmem(data.data(), 0, 4096));
    EXPECT_EQ(capture.Texts(), Texts{"WriteToAshmem: Failed to memcpy, ret = 34"});
    // This pointer is one past the end of the mapping: it may be compared but never read through.
    EXPECT_NE(ashmem->ReadFromAshmem(0, 4096), nullptr);
    ashmem->UnmapAshmem();
    ashmem->CloseAshmem();
}

TEST_F(SharedMemory, ProtectionChanges)
{
    sptr<Ashmem> ashmem = Ashmem::CreateAshmem("region", 4096);
    ASSERT_NE(ashmem, nullptr);

    // A read-only mapping cannot be written, only read.
    ASSERT_TRUE(ashmem->MapReadOnlyAshmem());
    LogCapture capture;
    // The region's mask still permits writing at this point; it is the read-only mapping that
    // makes the write fail.
    EXPECT_FALSE(ashmem->WriteToAshmem("x", 1, 0));
    EXPECT_EQ(capture.Texts(), Texts{"WriteToAshmem: invalid input or not map"});
    EXPECT_NE(ashmem->ReadFromAshmem(1, 100), nullptr);
    ashmem->UnmapAshmem();

    // A writable mapping stops taking writes once the device mask drops write.
    ASSERT_TRUE(ashmem->MapReadAndWriteAshmem());
    EXPECT_TRUE(ashmem->WriteToAshmem("ab", 2, 0));
    // The existing mapping is not replaced. The write below is refused all the same, and "ab"
    // still standing shows that no byte of "cd" got through.
    EXPECT_TRUE(ashmem->SetProtection(PROT_READ));
    EXPECT_EQ(ashmem->GetProtection(), PROT_READ);
    EXPECT_FALSE(ashmem->WriteToAshmem("cd", 2, 0));
    EXPECT_EQ(Text(ashmem->ReadFromAshmem(2, 0), 2), "ab");
    ashmem->UnmapAshmem();

    // The mask cannot grow again, and a writable mapping is refused.
    EXPECT_FALSE(ashmem->SetProtection(PROT_READ | PROT_WRITE));
    // Drops whatever the refused steps above have logged, so that only the text of the failed
    // mapping is compared.
    capture.Clear();
    EXPECT_FALSE(ashmem->MapReadAndWriteAshmem());
    EXPECT_EQ(capture.Texts(), Texts{"Failed to exec mmap"});
    ASSERT_TRUE(ashmem->MapReadOnlyAshmem());
    EXPECT_EQ(Text(ashmem->ReadFromAshmem(2, 0), 2), "ab");

    // No access at all: nothing can be read.
    EXPECT_TRUE(ashmem->SetProtection(0));
    EXPECT_EQ(ashmem->ReadFromAshmem(1, 0), nullptr);
    ashmem->UnmapAshmem();
    ashmem->CloseAshmem();
}

TEST_F(SharedMemory, SecondMappingSeesTheData)
{
    int fd = QOVA::AshmemCreate("shared", 8192);
    ASSERT_GE(fd, 0);
    // Two objects share one descriptor but map it separately. Offset 5000 lies 904 bytes into the
    // second 4096-byte page, so the check reaches beyond the first page.
    sptr<Ashmem> writer = new Ashmem(fd, 8192);
    sptr<Ashmem> reader = new Ashmem(fd, 8192);
    ASSERT_TRUE(writer->MapReadAndWriteAshmem());
    ASSERT_TRUE(reader->MapReadOnlyAshmem());
    const std::string message = "seen through the other mapping";
    ASSERT_TRUE(writer->WriteToAshmem(message.data(), static_cast<int32_t>(message.size()), 5000));
    const void *seen = reader->ReadFromAshmem(static_cast<int32_t>(message.size()), 5000);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(Text(seen, message.size()), message);
    // Different addresses for the same offset show that there really are two mappings and that the
    // data passed through the region.
    EXPECT_NE(seen, writer->ReadFromAshmem(static_cast<int32_t>(message.size()), 5000));

    reader->UnmapAshmem();
    writer->UnmapAshmem();
    // Both objects hold the same descriptor number, so just one of them closes it.
    writer->CloseAshmem();
}

TEST_F(SharedMemory, CloseForgetsEvenWithoutClosing)
{
    // Descriptor 0 is never closed, but the object forgets size and mapping.
    int fd = QOVA::AshmemCreate("region", 4096);
    ASSERT_GE(fd, 0);
    Ashmem onZero(0, 4096);
    onZero.CloseAshmem();
    EXPECT_TRUE(device_.Closed().empty());
    // F_GETFD gives -1 for a descriptor that is not open. The check needs a test program that was
    // started with descriptor 0 open.
    EXPECT_NE(fcntl(0, F_GETFD), -1);

    // Closing a mapped object forgets the mapping without unmapping it.
    sptr<Ashmem> mapped = new Ashmem(fd, 4096);
    ASSERT_TRUE(mapped->MapReadAndWriteAshmem());
    // Fetched before the close, because the object returns null afterwards. The mapping outlives
    // the object's knowledge of it, so the test has to unmap it by this address.
    const void *address = mapped->ReadFromAshmem(0, 0);
    mapped->CloseAshmem();
    EXPECT_EQ(device_.Closed(), std::vector<int>{fd});
    EXPECT_EQ(mapped->ReadFromAshmem(0, 0), nullptr);
    EXPECT_EQ(munmap(const_cast<void *>(address), 4096), 0);
}

// The client-library cases run in a copy of this program whose library path
// holds one stub; here they skip.
bool InClientChild() { return getenv("QOVA_ASHMEMD_CHILD") != nullptr; }

// Runs `test` of ClientLibraryChild in a copy of this program with the stub
// directory `stub` on the library path; true when it ran and passed.
::testing::AssertionResult RunInChild(const std::string &test, const std::string &stub)
{
    // mkstemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char outputPath[] = "/tmp/ashmemd_child_XXXXXX";
    int output = mkstemp(outputPath);
    if (output < 0) {
        return ::testing::AssertionFailure() << "mkstemp: " << strerror(errno);
    }
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; ++e) {
        // Drops the old library path so that only the one added below counts, and the GTEST_
        // settings because an inherited filter or shard could keep the child from running its
        // test. 16 and 6 are the lengths of the two prefixes.
        if (strncmp(*e, "LD_LIBRARY_PATH=", 16) != 0 && strncmp(*e, "GTEST_", 6) != 0) {
            env.emplace_back(*e);
        }
    }
    env.push_back(std::string("LD_LIBRARY_PATH=") + ASHMEMD_STUB_ROOT + "/" + stub);
    env.push_back("QOVA_ASHMEMD_CHILD=1");
    // These pointers refer into the strings of env, which must not change or go away before the
    // spawn. The list has to end with a null pointer.
    std::vector<char *> envp;
    for (auto &e : env) {
        envp.push_back(&e[0]);
    }
    envp.push_back(nullptr);
    // The loader reads LD_LIBRARY_PATH when a program starts, so changing it in this process would
    // come too late; the same executable is started again instead.
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=ClientLibraryChild." + test;
    char *argv[] = {&self[0], &filter[0], nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    pid_t pid = -1;
    // posix_spawn returns the error number and does not report it through errno, hence
    // strerror(spawned) further down.
    int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output);
    int status = 0;
    if (spawned == 0) {
        // The child must have ended before the file is read, or its output could be incomplete.
        waitpid(pid, &status, 0);
    }
    std::ifstream file(outputPath);
    std::stringstream text;
    text << file.rdbuf();
    unlink(outputPath);
    if (spawned != 0) {
        return ::testing::AssertionFailure() << "posix_spawn: " << strerror(spawned);
    }
    // The exit status alone is not enough: gtest also ends with 0 when the filter matches nothing
    // or the test is skipped. Requiring one passed test catches a misspelled name too.
    bool passed = text.str().find("[  PASSED  ] 1 test.") != std::string::npos;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !passed) {
        return ::testing::AssertionFailure() << "child failed:\n" << text.str();
    }
    return ::testing::AssertionSuccess();
}

TEST(ClientLibrary, EntryPointGivesTheDescriptor)
{
    // The first argument must equal the name of a ClientLibraryChild test, since it becomes the
    // child's filter.
    EXPECT_TRUE(RunInChild("EntryPointGivesTheDescriptor", "ashmemd_entry"));
}

TEST(ClientLibrary, MissingEntryPoint) { EXPECT_TRUE(RunInChild("MissingEntryPoint", "ashmemd_noentry")); }

TEST(ClientLibraryChild, EntryPointGivesTheDescriptor)
{
    if (!InClientChild()) {
        GTEST_SKIP() << "runs in the copy started by ClientLibrary";
    }
    FakeAshmem::Installed device;
    QOVA::AshmemOpenFdFunction entry = QOVA::ProbeAshmemFdFunction();
    ASSERT_NE(entry, nullptr);
    int probed = entry();
    ASSERT_GE(probed, 0);
    // The entry point hands over an open descriptor, and this direct call makes the test
    // responsible for closing it.
    close(probed);

    LogCapture capture;
    sptr<Ashmem> ashmem = Ashmem::CreateAshmem("client", 4096);
    ASSERT_NE(ashmem, nullptr);
    // An empty log means the probe succeeded, as otherwise kNoClient would stand here.
    EXPECT_TRUE(capture.Texts().empty());
    EXPECT_TRUE(device.Opened().empty());  // neither the boot id nor the device
    ASSERT_TRUE(ashmem->MapReadAndWriteAshmem());
    EXPECT_TRUE(ashmem->WriteToAshmem("abc", 3, 0));
    EXPECT_EQ(Text(ashmem->ReadFromAshmem(3, 0), 3), "abc");
    ashmem->UnmapAshmem();
    ashmem->CloseAshmem();

    // A negative descriptor from the entry point: the plain device.
    setenv("ASHMEMD_STUB_RESULT", "-1", 1);
    EXPECT_GE(QOVA::AshmemCreate("client", 4096), 0);
    unsetenv("ASHMEMD_STUB_RESULT");
    // Only the plain device is opened, in both variants: once the entry point has been found, the
    // boot-id file is not consulted even if its descriptor is unusable.
    EXPECT_EQ(device.Opened(), Texts{kDevice});
    EXPECT_TRUE(capture.Texts().empty());
}

TEST(ClientLibraryChild, MissingEntryPoint)
{
    if (!InClientChild()) {
        GTEST_SKIP() << "runs in the copy started by ClientLibrary";
    }
    FakeAshmem::Installed device;
    LogCapture capture;
    // Created twice to show that a failed lookup is not remembered: the message and the whole
    // opening order both appear once per call.
    EXPECT_GE(QOVA::AshmemCreate("region", 4096), 0);
    EXPECT_GE(QOVA::AshmemCreate("region", 4096), 0);
    EXPECT_EQ(capture.Texts(),
              (Texts{"Failed to obtain address of openFdFunction", "Failed to obtain address of openFdFunction"}));
    Texts twice = OpeningOrder(false);
    // A separate copy is needed because a vector must not be given a range of its own elements to
    // insert.
    Texts once = twice;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(device.Opened(), twice);
    EXPECT_EQ(QOVA::ProbeAshmemFdFunction(), nullptr);
}

}  // namespace

#endif  // QOVA_TEST_SHARED_MEMORY_CASES_H
