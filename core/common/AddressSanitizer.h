#pragma once
// Whether this build runs under the address sanitizer: gcc says so with
// __SANITIZE_ADDRESS__, clang only through __has_feature. Code that poisons
// memory it keeps, or asks the sanitizer to report, includes the interface
// only when DICE_ADDRESS_SANITIZED is set.

#if defined(__SANITIZE_ADDRESS__)
#define DICE_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DICE_ADDRESS_SANITIZED 1
#endif
#endif
