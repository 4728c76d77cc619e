/*
 * Reaches a stored table directly in its file and fits values to its fields. `table_` starts as
 * the bare name and gets its place in the file only after the table has been found.
 */
#include "codes/stored_list.h"

#include "core/texts.h"
#include "core/zetudf/tables.h"

namespace velmar::codes {

StoredList::StoredList(Context& context, std::string_view name, Folder folder, Access access) : table_(name) {
    if (!stored_table_exists(context, name, folder)) {
        context.dialogs.tell(core_texts::table_missing(name));
        return;
    }
    table_ = file_.emplace(context.workspace, context.dfPath.tables(folder), access).table(name);
    if (access == Access::write) {
        // A copy in memory would go stale.
        closetable(context, name);
    }
}

Value fitted(const Field& field, const Value& value) {
    if (field.type == FieldType::number) {
        // With two decimals, 12.346 is held as 12.35.
        return round_to(value.number(), field.decimals);
    }
    return cut_to_width(value.text(), field.width);
}

}  // namespace velmar::codes
