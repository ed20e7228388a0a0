// SANE's test driver reads in a thread of its own, which sane_cancel stops; a reader stopped
// just as it ends keeps its 64 KiB buffer, a race inside the driver that the program cannot
// avoid. The driver is kept loaded after SANE ends, so that the leak checker can name it, and
// its own leaks are not reported. Linked into the tests that scan.
#include <sane/sane.h>

#include <dlfcn.h>

#include <string>

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libsane-test.so\n";
}

namespace {

// The drivers live in the folder "sane" beside the SANE library.
void *keepTestDriverLoaded()
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void *>(&sane_init), &info) || !info.dli_fname)
        return nullptr;
    std::string library = info.dli_fname;
    const std::string::size_type slash = library.rfind('/');
    if (slash == std::string::npos)
        return nullptr;
    const std::string driver = library.substr(0, slash) + "/sane/libsane-test.so.1";
    return dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE);
}

[[maybe_unused]] void *const kTestDriver = keepTestDriverLoaded();

} // namespace
