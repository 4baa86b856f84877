// The base-library variant each peer bundle carries, as the built files
// export it: only libQuillane has wctomb, mbtowc and getQvVeskVersion of
// its own, and of the peers only libOstrelServiceA has the positional
// formatted output.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

// True when the library defines `symbol` itself (not one it depends on, such
// as the C library for wctomb).
bool DefinesOwn(void *library, const std::string &path, const char *symbol)
{
    void *address = dlsym(library, symbol);
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return false;
    }
    char defining[PATH_MAX];
    char wanted[PATH_MAX];
    return realpath(info.dli_fname, defining) != nullptr && realpath(path.c_str(), wanted) != nullptr &&
        std::string(defining) == wanted;
}

TEST(ServicePeerExportsTest, EachBundleCarriesItsVariant)
{
    struct Row {
        const char *library;
        bool positional;  // vsnprintfp_s
        bool extras;      // wctomb, mbtowc, getQvVeskVersion
    };
    const Row rows[] = {
        {"libOstrelServiceA.so", true, false},
        {"libQuillane.so", false, true},
        {"libOstrelServiceB.so", false, false},
        {"libOstrelServiceC.so", false, false},
        {"libOstrelServiceD.so", false, false},
        {"libOstrelServiceE.so", false, false},
        {"libOstrelServiceF.so", false, false},
        {"libOstrelServiceG.so", false, false},
        {"libOstrelServiceH.so", false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.library);
        const std::string path = std::string(TEST_BUNDLE_DIR) + "/" + row.library;
        void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        EXPECT_EQ(DefinesOwn(library, path, "vsnprintfp_s"), row.positional);
        EXPECT_TRUE(DefinesOwn(library, path, "vsnprintf_s"));
        for (const char *extra : {"wctomb", "mbtowc", "getQvVeskVersion"}) {
            EXPECT_EQ(DefinesOwn(library, path, extra), row.extras) << extra;
        }
    }
}

}  // namespace
