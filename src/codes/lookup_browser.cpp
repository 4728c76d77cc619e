/*
 * Shows one stored list at a time from a result table and narrows it with SQL conditions.
 * `show_list` fills the table, a search lays its condition over the whole list, and the
 * restriction changes the whole list's own condition. Nothing counts as shown until the stored
 * query has succeeded; before that, searches and export do nothing.
 */
#include "codes/lookup_browser.h"

#include "core/table_export.h"
#include "core/zetudf/tables.h"

namespace velmar::codes {

LookupBrowser::LookupBrowser(Context& context) : context_(context) {
    context.workspace.close_all();
    opf(context, "l_chronictype", folders::lookup);
    opf(context, "l_lookup", folders::lookup);
}

void LookupBrowser::show_list(const Row& list) {
    shown_.reset();
    shows_search_ = false;
    whole_ = {"lookup_result"};
    context_.workspace.drop_table(whole_.table);
    ntable_ = lower(list.text("ntable"));
    if (open_once(context_, list.text("ntable"), folders::lookup)) {
        context_.workspace.select_into(whole_.table, list.text("csql"));
        shown_ = whole_;
    }
}

void LookupBrowser::search_code(std::string_view typed) {
    search("starts_with(code, ?1)", typed);
}

void LookupBrowser::search_text(std::string_view typed) {
    // The brackets around OR matter: `search` joins this text to the restriction with AND, and
    // without them a match in `thainame` would get past the restriction.
    search(ntable_ == "l_icd10" ? "?1 <> '' AND (instr(upper(name), ?1) OR instr(upper(thainame), ?1))"
                                : "?1 <> '' AND instr(upper(name), ?1)",
           typed);
}

void LookupBrowser::search(std::string_view condition, std::string_view typed) {
    if (shown_) {
        shown_ = Selection{whole_.table, fmt::format("{} AND {}", whole_.condition, condition), {upper(trim(typed))}};
        shows_search_ = true;
    }
}

void LookupBrowser::restrict_to_traditional(bool restricted) {
    const bool applies = restricted && (ntable_ == "l_icd9" || ntable_ == "l_icd10");
    whole_.condition = applies ? "starts_with(icdtype, 'แพทย์แผ')" : "1";
    // While a search is shown only `whole_` changes, so the restriction takes effect with the next
    // search.
    if (shown_ && !shows_search_) {
        shown_ = whole_;
    }
}

void LookupBrowser::export_list() {
    if (shown_) {
        export_to_excel(context_, whole_);
    }
}

}  // namespace velmar::codes
