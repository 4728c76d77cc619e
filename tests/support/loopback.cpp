/*
 * Binds to port 0 of the loopback address, so that the system picks a free port, then reads the
 * chosen number back with getsockname and keeps the socket listening until destruction.
 */
#include "support/loopback.h"

#include <stdexcept>

#include <netinet/in.h>
#include <unistd.h>

namespace velmar::test {

LoopbackSocket::LoopbackSocket() : descriptor_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* general = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(descriptor_, general, size) != 0 || listen(descriptor_, 16) != 0 ||
        getsockname(descriptor_, general, &size) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    port_ = ntohs(address.sin_port);
}

LoopbackSocket::~LoopbackSocket() {
    close(descriptor_);
}

}  // namespace velmar::test
