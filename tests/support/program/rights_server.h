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
};

}  // namespace velmar::test
