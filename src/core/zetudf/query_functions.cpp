#include "core/zetudf/query_functions.h"

namespace velmar {

void define_query_functions(Database& database, std::span<const QueryFunction> functions) {
    for (const QueryFunction& function : functions) {
        const auto call = [&database, query = std::string_view(function.query)](const Arguments& arguments) {
            Values texts;
            texts.reserve(arguments.size());
            for (std::size_t i = 0; i < arguments.size(); ++i) {
                texts.emplace_back(rtrim_view(arguments.text(i)));
            }
            const std::optional<Values> row = database.look_up(query, texts);
            return row ? row->front() : Value();
        };
        database.define_function(function.name, function.argument_count, Purity::reads_state, call);
    }
}

}  // namespace velmar
