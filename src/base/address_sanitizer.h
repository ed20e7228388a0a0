// Whether this build runs under AddressSanitizer, which reserves terabytes of address space for
// its shadow memory: such a program cannot run under an address-space limit, and its own
// allocator limits stand in.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define KINSHEET_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KINSHEET_ADDRESS_SANITIZER 1
#endif
#endif
