#pragma once

// CORVELLAN_ADDRESS_SANITIZER is defined in a build under AddressSanitizer,
// by GCC or by clang: GCC says so with __SANITIZE_ADDRESS__, clang only
// through __has_feature. Tests that the sanitizers would make many times
// slower do less there.
#if defined(__SANITIZE_ADDRESS__)
#define CORVELLAN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVELLAN_ADDRESS_SANITIZER 1
#endif
#endif
