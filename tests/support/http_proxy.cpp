/*
 * Accepts one client at a time on the proxy's thread, reads the request's head, records its first
 * line and connects to one of two loopback ports. A CONNECT request is answered by the proxy
 * itself, while the head of any other is forwarded unchanged; after that, bytes are relayed both
 * ways until one side ends. The recorded lines are shared with the test's thread under a mutex.
 */
#include "support/http_proxy.h"

#include <array>
#include <csignal>
#include <optional>

#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velmar::test {
namespace {

/// How long either side may be silent before the proxy gives up on both.
constexpr int patience_ms = 10'000;

class Connection {
public:
    explicit Connection(int descriptor) : descriptor_(descriptor) {}
    ~Connection() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Reads one byte at a time so that nothing after the blank line is taken from the socket. A
// request body, or the first bytes inside a tunnel, stay there for relay to pass on.
std::optional<std::string> read_head(int connection) {
    std::string head;
    pollfd waiting{.fd = connection, .events = POLLIN};
    for (char byte = 0; !head.ends_with("\r\n\r\n"); head += byte) {
        if (poll(&waiting, 1, patience_ms) != 1 || recv(connection, &byte, 1, 0) != 1) {
            return std::nullopt;
        }
    }
    return head;
}

int connect_to(int port) {
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

bool send_all(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with an error; without it SIGPIPE could
        // end the test program.
        const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

/// Passes the bytes each way until either side hangs up or both are silent too long.
void relay(int client, int server) {
    std::array<pollfd, 2> sides{{{.fd = client, .events = POLLIN}, {.fd = server, .events = POLLIN}}};
    std::array<char, 1 << 16> buffer{};
    while (poll(sides.data(), sides.size(), patience_ms) > 0) {
        for (std::size_t side = 0; side < sides.size(); ++side) {
            // A hang-up or an error also sets revents, though only POLLIN was asked for. The recv
            // below then reports it as 0 or less, and the relay ends.
            if (sides[side].revents == 0) {
                continue;
            }
            const ssize_t got = recv(sides[side].fd, buffer.data(), buffer.size(), 0);
            if (got <= 0 || !send_all(sides[1 - side].fd, {buffer.data(), static_cast<std::size_t>(got)})) {
                return;
            }
        }
    }
}

}  // namespace

// The thread starts while the object is being constructed, so thread_ has to stay the last member:
// serve uses the socket, the ports, the mutex and the lines at once.
HttpProxy::HttpProxy(int plain_port, int secure_port)
    : plain_port_(plain_port), secure_port_(secure_port), thread_(&HttpProxy::serve, this) {}

HttpProxy::~HttpProxy() {
    // Makes the waiting accept4 fail, which ends the loop in serve. The join still waits for a
    // connection in progress, which lasts until a side hangs up or patience_ms passes in silence.
    shutdown(socket_.descriptor(), SHUT_RDWR);
    thread_.join();
}

std::string HttpProxy::url() const {
    return fmt::format("http://127.0.0.1:{}", socket_.port());
}

std::vector<std::string> HttpProxy::request_lines() const {
    const std::scoped_lock lock(mutex_);
    return lines_;
}

void HttpProxy::serve() {
    for (int accepted = 0; (accepted = accept4(socket_.descriptor(), nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        const Connection client(accepted);
        const std::optional<std::string> head = read_head(client.descriptor());
        if (!head) {
            continue;
        }
        const bool tunnel = head->starts_with("CONNECT ");
        {
            const std::scoped_lock lock(mutex_);
            lines_.push_back(head->substr(0, head->find("\r\n")));
        }
        // The server is reached before a tunnel is confirmed, so a client never gets the 200 for a
        // port that refuses the connection; it just sees its own connection close.
        const Connection server(connect_to(tunnel ? secure_port_ : plain_port_));
        if (server.descriptor() < 0 || !send_all(tunnel ? client.descriptor() : server.descriptor(),
                                                 tunnel ? "HTTP/1.1 200 Connection established\r\n\r\n" : *head)) {
            continue;
        }
        relay(client.descriptor(), server.descriptor());
    }
}

}  // namespace velmar::test
