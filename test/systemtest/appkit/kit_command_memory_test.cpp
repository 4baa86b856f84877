// What parsing one command costs in memory: the parts no handler reads are
// never made. Counts every allocation of this program (its own operator new).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "kit_command.h"

namespace {
// A running total of the bytes asked for. Freeing memory never lowers it, so it measures all
// allocation since the last reset, not the peak.
std::atomic<size_t> g_allocated{0};
}  // namespace

void *operator new(std::size_t size)
{
    g_allocated += size;
    // malloc(0) may return null, which the next check would take for a failure, so an empty
    // request asks for one byte.
    void *p = std::malloc(size != 0 ? size : 1);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace QOVA {
namespace AppExecFwk {
namespace {

const std::string REQUEST = "requ_kit";

TEST(KitCommandMemoryTest, ALongRunOfSeparatorsCostsLittle)
{
    KitHandlerMap handlers = {{"Key", [](int, int, int) {}}};
    const std::string separators(1 << 20, '_');
    struct Row {
        const char *name;
        std::string data;
        KitCommand::Kind plain;
        KitCommand::Kind terminating;
    };
    const Row rows[] = {
        {"separators only", separators, KitCommand::Kind::REJECTED, KitCommand::Kind::REJECTED},
        {"a known key first", "Key_1_2" + separators, KitCommand::Kind::RUN, KitCommand::Kind::RUN},
        {"terminate first", "TerminateAbility" + separators, KitCommand::Kind::REJECTED,
            KitCommand::Kind::TERMINATE},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Reset after the rows and the trace exist, so their megabyte strings do not count. Both
        // parsers then share one budget.
        g_allocated = 0;
        EXPECT_EQ(ParsePlainCommand(REQUEST, REQUEST, row.data, handlers).kind, row.plain);
        EXPECT_EQ(ParseTerminatingCommand(REQUEST, REQUEST, row.data, handlers).kind, row.terminating);
        // The limit is 65536 bytes against 1048576 separators, so one copy of the text, or one
        // stored piece per separator, would already exceed it.
        EXPECT_LT(g_allocated.load(), size_t{64} << 10);
    }
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
