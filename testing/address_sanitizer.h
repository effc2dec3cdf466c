#pragma once

// LUMO_ADDRESS_SANITIZER is defined in a build with the address sanitizer, whichever compiler
// made it: the tests that limit the address space or ask for impossible sizes skip there, as
// the sanitizer reserves terabytes of address space and ends the process on a failed request.

#if defined(__SANITIZE_ADDRESS__)
#define LUMO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMO_ADDRESS_SANITIZER 1
#endif
#endif
