/*
 * Carries whole byte vectors between memory, named files and stdio streams, and makes a socket
 * file for tests of a failing open. WrittenText builds on WrittenBytes, which rewinds and reads
 * the stream to its end, so the stream must be seekable and open for reading too.
 */
#include "testing/file_bytes.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace lumo_test {

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The flush forces buffered bytes out while the result can still be returned; a failure first
    // met in the destructor would go unreported.
    return static_cast<bool>(out.flush());
}

Bytes WrittenBytes(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    Bytes bytes;
    // c is an int so that a byte of 255 stays distinct from EOF.
    for (int c; (c = std::fgetc(file)) != EOF;) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    return bytes;
}

std::string WrittenText(std::FILE* file) {
    const Bytes bytes = WrittenBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

std::FILE* OpenBytes(const Bytes& bytes) {
    std::FILE* file = std::tmpfile();
    if (!bytes.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    }
    std::rewind(file);
    return file;
}

bool MakeSocketFile(const std::string& path) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The terminating zero is copied too, so the path must be shorter than sun_path: with 108
    // bytes, 107 characters fit.
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // bind refuses a name that already exists.
    unlink(path.c_str());  // left by an earlier run
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);  // the socket file stays
    return bound;
}

}  // namespace lumo_test
