// What the program's helper processes (the picture decoder, the scanner) have in common: where
// their programs are, and the options a build under AddressSanitizer gives them.
#pragma once

#include <QProcessEnvironment>
#include <QString>

// Whether this build runs under AddressSanitizer, which reserves terabytes of address space for
// its shadow memory: such a program cannot run under an address-space limit, and its own
// allocator limits stand in.
#if defined(__SANITIZE_ADDRESS__)
#define KINSHEET_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KINSHEET_ADDRESS_SANITIZER 1
#endif
#endif

namespace kinsheet {

// The helper program named by the environment variable (another helper may be named for trying
// one out), else the one of that name beside the running program.
QString HelperProgram(const char *variable, const QString &name);

// The system environment with options added to AddressSanitizer's.
QProcessEnvironment EnvironmentWithSanitizerOptions(const QString &options);

} // namespace kinsheet
