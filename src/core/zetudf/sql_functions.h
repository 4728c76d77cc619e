#pragma once

namespace velmar {

class Context;

/// Offers the library to the workspace's statements, and so to the rule conditions, under the library's own names.
/// In SQL a date is its text yyyymmdd, and the empty date is empty text.
void define_sql_functions(Context& context);

}  // namespace velmar
