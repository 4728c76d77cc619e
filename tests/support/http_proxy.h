#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback.h"

namespace velmar::test {

/// A web proxy on loopback, in a thread of its own, that records the first line of each request. It passes a plain
/// request on to one server, and a tunnel asked with CONNECT to another, whatever host either names.
class HttpProxy {
public:
    HttpProxy(int plain_port, int secure_port);
    ~HttpProxy();

    /// "http://127.0.0.1:port".
    std::string url() const;
    std::vector<std::string> request_lines() const;

private:
    void serve();

    LoopbackSocket socket_;
    int plain_port_;
    int secure_port_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::thread thread_;
};

}  // namespace velmar::test
