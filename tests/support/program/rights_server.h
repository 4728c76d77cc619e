#pragma once

#include "support/http_server.h"
#include "support/program/program_test.h"

namespace velmar::test {

/// The rights services on loopback, named in the program's services.ini, with the batch login "batch".
class RightsServer : public HttpServer {
public:
    explicit RightsServer(const Context& context);

    /// Queues the reply to one call of an operation; each record is the content of a `return` element.
    void answer(std::string_view operation, const Strings& records);
    /// The same with `count` copies of a whole `return` element, built in place, as a long list's reply may be
    /// hundreds of megabytes.
    void answer(std::string_view operation, std::string_view record, std::size_t count);
};

}  // namespace velmar::test
