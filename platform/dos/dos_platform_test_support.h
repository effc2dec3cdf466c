#pragma once

// What the platform's tests share: reading the far end of a pipe or pseudo-terminal.

#include <string>

namespace lumo_test {

// What has reached the reading end so far, without waiting for more; the descriptor is left
// non-blocking.
std::string ReadArrived(int fd);

}  // namespace lumo_test
