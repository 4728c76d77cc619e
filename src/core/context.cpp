/*
 * Sets up the program's state, resets it for an import, and compares the configured unit with
 * others.
 */
#include "core/context.h"

#include "core/unit_config.h"
#include "core/zetudf/sql_functions.h"

namespace velmar {

Context::Context(Path program_folder, Dialogs& user) : dfPath(std::move(program_folder)), dialogs(user) {
    define_sql_functions(*this);
    read_unit_config(*this);
}

bool Context::unit_is(std::string_view code) const {
    // With `prefix`, the code "10" fits the unit "10001"; with `exact` it does not.
    return comparison == Comparison::prefix ? cf_pcucode.starts_with(code) : cf_pcucode == code;
}

bool Context::unit_is_provincial_office() const {
    return contains(cf_pcuname, "สสจ.") || contains(cf_pcuname, "สำนักงานสาธารณสุขจังหวัด");
}

void clear_mem(Context& context) {
    // Assigns only the Globals part, so the folder, workspace and comparison stay. The unit is
    // read afterwards, or it would be wiped too.
    static_cast<Globals&>(context) = {};
    context.workspace.close_all();
    read_unit_config(context);
}

}  // namespace velmar
