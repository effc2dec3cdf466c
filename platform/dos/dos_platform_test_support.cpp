/*
 * Gathers a descriptor's waiting bytes in 256-byte pieces until read gives zero at the end or -1
 * when none wait.
 */
#include "platform/dos/dos_platform_test_support.h"

#include <fcntl.h>
#include <unistd.h>

namespace lumo_test {

std::string ReadArrived(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

}  // namespace lumo_test
