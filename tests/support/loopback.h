#pragma once

namespace velmar::test {

/// A socket that listens on a free port of 127.0.0.1. Once it is gone, nothing listens there.
class LoopbackSocket {
public:
    LoopbackSocket();
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int descriptor() const { return descriptor_; }
    int port() const { return port_; }

private:
    int descriptor_;
    int port_;
};

}  // namespace velmar::test
