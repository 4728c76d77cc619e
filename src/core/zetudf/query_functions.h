#pragma once

#include <span>

#include "platform/sql.h"

namespace velmar {

/// A function of the library that is one look-up in the open tables. The query always gives one row of one cell,
/// and names the arguments, which reach it as texts, ?1, ?2 and so on. It must use the last of them.
struct QueryFunction {
    const char* name;
    int argument_count;
    const char* query;
};

/// A query is prepared at the function's first call, and sees the tables as they stand at each call.
/// A table that is not open fails the statement that made the call.
void define_query_functions(Database& database, std::span<const QueryFunction> functions);
void define_query_function(Database& database, const std::string& name, int argument_count, std::string query);

}  // namespace velmar
