/*
 * Finds health units by code or name and adds the names of their district and province. Both
 * searches share one query and differ only in its condition; unit_of turns a resulting row into a
 * Unit.
 */
#include "core/unit_list.h"

#include "core/zetudf/tables.h"

namespace velmar {
namespace {

// The condition becomes part of the SQL, so typed text must come in through placeholders. District
// codes are joined: prov 10 and amp 05 look up 100500. A missing name gives an empty text, not
// null.
std::string units_where(std::string_view condition) {
    return fmt::format(R"(
        SELECT u.pcucode AS pcucode_a,
               u.name AS pcuname,
               coalesce((SELECT name FROM l_ampur WHERE code = u.prov || u.amp || '00'), '') AS pcu_amp,
               coalesce((SELECT name FROM l_prov WHERE changwatco = u.prov), '') AS pcu_prov,
               u.*
        FROM l_pcucode u
        WHERE {}
        ORDER BY u.rowid)",
                       condition);
}

}  // namespace

void open_unit_lists(Context& context) {
    for (const char* list : {"l_pcucode", "l_ampur", "l_prov"}) {
        open_once(context, list, folders::lookup);
    }
}

std::optional<Unit> first_unit_beginning_with(Context& context, std::string_view code) {
    open_unit_lists(context);
    const auto row = context.workspace.first_row(units_where("starts_with(u.pcucode, ?)"), {trim(code)});
    return row ? std::optional(unit_of(*row)) : std::nullopt;
}

Selection search_units(Context& context, UnitSearch search, std::string_view typed) {
    open_unit_lists(context);
    // The numbered ?1 lets one bound value serve both the test for empty text and the match.
    const char* condition = search == UnitSearch::code_begins_with ? "?1 <> '' AND starts_with(u.pcucode, ?1)"
                                                                   : "?1 <> '' AND instr(u.name, ?1)";
    context.workspace.select_into("list_pcu", units_where(condition), {upper(trim(typed))});
    return {"list_pcu"};
}

Unit unit_of(const Row& row) {
    return {row.text("pcucode_a"), row.text("pcuname"), row.text("pcu_prov")};
}

}  // namespace velmar
