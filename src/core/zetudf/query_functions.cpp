#include "core/zetudf/query_functions.h"

namespace velmar {

void define_query_function(Database& database, const std::string& name, int argument_count, std::string query) {
    const auto call = [&database, query = std::move(query)](const Arguments& arguments) {
        Values texts;
        texts.reserve(arguments.size());
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            texts.emplace_back(rtrim_view(arguments.text(i)));
        }
        const std::optional<Values> row = database.look_up(query, texts);
        return row ? row->front() : Value();
    };
    database.define_function(name, argument_count, Purity::reads_state, call);
}

void define_query_functions(Database& database, std::span<const QueryFunction> functions) {
    for (const QueryFunction& function : functions) {
        define_query_function(database, function.name, function.argument_count, function.query);
    }
}

}  // namespace velmar
