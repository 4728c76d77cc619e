/*
 * Keeps the catalogue rows on screen in the working table `tmp_drug_map`, together with one detail
 * row for the current drug. The filters and searches all end in `rebuild`, which replaces the
 * working table and forgets the current row. `move_to` then fills the detail row from the
 * catalogue, the terminology and the list, and `take_tmt` and `take_ndc24` change list and detail
 * together. Nothing here writes to the catalogue itself.
 */
#include "codes/catalogue_list.h"

#include "codes/coded_values.h"
#include "codes/texts.h"
#include "core/zetudf/dates.h"

namespace velmar::codes {
namespace {

constexpr std::size_t name_width = 254;

struct RequiredItem {
    std::string field;
    const std::string& complaint;
};

/// A row may be sent when all of these are filled.
const RequiredItem required_items[] = {
    {"productcat", texts::no_productcat}, {"ised", texts::no_ised},
    {"updateflag", texts::no_updateflag}, {"datechange", texts::no_datechange},
    {"dateupdate", texts::no_dateupdate}, {"dateeffect", texts::no_dateeffect},
};

// Gives one line for each unfilled item, in the order of the table above; an empty result means
// that the drug may be sent.
std::string missing_items(const Drug& drug) {
    std::string lines;
    for (const RequiredItem& item : required_items) {
        if (is_blank(drug.at(item.field).text())) {
            lines += item.complaint + "\n";
        }
    }
    return lines;
}

std::string condition_of(Presence presence, std::string_view is_present) {
    // SQLite yields 1 or 0 for a comparison, so for `tmtid` the choice `with` becomes "(tmtid <>
    // '') = 1" and the opposite choice "(tmtid <> '') = 0". For `all` the condition is a plain 1,
    // which holds for each row.
    return presence == Presence::all ? "1" : fmt::format("({}) = {:d}", is_present, presence == Presence::with);
}

}  // namespace

CatalogueList::CatalogueList(const Catalogue& catalogue, DetailKey key)
    : catalogue_(catalogue),
      workspace_(catalogue.context.workspace),
      key_(key),
      detail_fields_(workspace_.fields(catalogue.drug_catalog.table())) {
    // Must wait until `detail_fields_` is filled, since `rebuild` makes an empty detail row from
    // it.
    list_all();
}

void CatalogueList::list_all() {
    rebuild("1");
}

void CatalogueList::sh_list(const CatalogueFilter& filter) {
    rebuild(join({"hospdrugco <> ''", condition_of(filter.ndc24, "length(trim(ndc24)) = 24"),
                  condition_of(filter.tmtid, "tmtid <> ''"), condition_of(filter.d_send, "drug.d_send <> ''")},
                 " AND "));
}

void CatalogueList::search_name(std::string_view typed) {
    // Finds the typed text anywhere in the name, whereas `search_code` compares only the
    // beginning. Both sides are put in upper case, so "para" finds "Paracetamol".
    rebuild("instr(upper(dname), upper(?))", {trim(typed)});
}

void CatalogueList::search_code(std::string_view typed) {
    rebuild("starts_with(upper(hospdrugco), upper(?))", {trim(typed)});
}

// The condition becomes part of the SQL text, so anything typed by the user has to come in through
// `parameters`, as the two searches do. The column `send` starts at 0, so each rebuild drops the
// ticks.
void CatalogueList::rebuild(std::string_view condition, const Values& parameters) {
    // Record numbers belong to one filling of the working table; an old one could point to a
    // different drug after the rebuild.
    current_.reset();
    sd_catalog_ = empty_drug();
    const std::string query = fmt::format(R"(
        SELECT hospdrugco, dname, unitprice, ndc24, tmtid, source, datethai(d_send) AS d_send, updateflag, 0 AS send,
               ised, datechange, dateupdate, dateeffect, productcat
        FROM {} drug
        WHERE {}
        ORDER BY hospdrugco, rowid)",
                                          catalogue_.drug_catalog.table(), condition);
    workspace_.select_into(rows().table, query, parameters, parse_fields("d_send C(10), send N(1)"));
}

std::int64_t CatalogueList::count() const {
    return workspace_.count(rows().table);
}

// The new row does not become the current one; that takes a call of `move_to` with the number
// returned.
std::int64_t CatalogueList::append() {
    return workspace_.value("INSERT INTO tmp_drug_map DEFAULT VALUES RETURNING rowid").integer();
}

void CatalogueList::set(std::int64_t record, std::string_view field, const Value& value) {
    workspace_.execute(fmt::format("UPDATE tmp_drug_map SET {} = ? WHERE rowid = ?", quote_name(field)),
                       {fitted(*find_field(workspace_.fields(rows().table), field), value), record});
}

void CatalogueList::move_to(std::int64_t record) {
    const Row row = listed(record);
    current_ = record;
    sd_catalog_ = stored_drug(row);
    TmtDescriber(catalogue_).describe(sd_catalog_, row.text("tmtid"));
    // The list has the last word on these three fields. It may hold values not yet saved, and
    // `describe` has just emptied `tmtid` if the master list lacks the code.
    for (const char* field : {"ndc24", "tmtid", "dname"}) {
        sd_catalog_[field] = row[field];
    }
}

Row CatalogueList::listed(std::int64_t record) const {
    return workspace_.rows("SELECT * FROM tmp_drug_map WHERE rowid = ?", {record}).at(0);
}

Drug CatalogueList::stored_drug(const Row& listed) const {
    Selection same{catalogue_.drug_catalog.table(), "hospdrugco = ?", {listed["hospdrugco"]}};
    if (key_ == DetailKey::version) {
        // These fields tell apart several rows with one code. They can be compared because
        // `rebuild` copies them unchanged, unlike `d_send`, which it converts for display.
        for (const char* field : {"updateflag", "dateeffect", "datechange"}) {
            same.condition += fmt::format(" AND {} = ?", field);
            same.parameters.push_back(listed[field]);
        }
    }
    if (const std::optional<Row> stored = workspace_.first_row(same.query(), same.parameters)) {
        return drug_of(*stored);
    }
    // A row that was added to the list starts from what has been typed into it.
    Drug drug = empty_drug();
    drug["hospdrugco"] = listed["hospdrugco"];
    drug["unitprice"] = listed["unitprice"];
    return drug;
}

// Gives each catalogue field a blank value, so that later look-ups with `at`, as in `show_data`
// and `missing_items`, find their key even for a drug that is not stored.
Drug CatalogueList::empty_drug() const {
    Drug drug;
    for (const Field& field : detail_fields_) {
        drug[lower(field.name)] = fitted(field, {});
    }
    return drug;
}

PanelTexts CatalogueList::show_data() const {
    const auto text = [this](const char* field) { return sd_catalog_.at(field).text(); };
    const auto date = [&](const char* field) { return datethai(text2date(text(field))); };
    return {
        .productcat = show_display(product_categories, text("productcat")),
        .ised = show_display(essential_drug_categories, text("ised")),
        .updateflag = show_display(update_flags, text("updateflag")),
        .datechange = date("datechange"),
        .dateupdate = date("dateupdate"),
        .dateeffect = date("dateeffect"),
    };
}

void CatalogueList::tick(std::int64_t record, bool ticked) {
    // The check reads the catalogue row, not the list, so values that are not saved do not count.
    // If `ised` and `dateeffect` are blank there, `send` becomes 0 and the message has two lines.
    // Removing a tick needs no check.
    const std::string missing = ticked ? missing_items(stored_drug(listed(record))) : "";
    set(record, "send", ticked && missing.empty());
    if (!missing.empty()) {
        catalogue_.context.dialogs.tell(texts::not_ready(missing));
    }
}

// Applies the same required items to the columns of the working table, without a message; rows
// that lack one keep the tick they had. A new required item must therefore also be selected in
// `rebuild`.
void CatalogueList::tick_all_ready() {
    Strings filled;
    for (const RequiredItem& item : required_items) {
        filled.push_back(fmt::format("trim({}) <> ''", item.field));
    }
    workspace_.execute("UPDATE tmp_drug_map SET send = 1 WHERE " + join(filled, " AND "));
}

void CatalogueList::take_tmt(const std::string& tpucode) {
    set(current_.value(), "tmtid", tpucode);
    // Brings the other terminology fields of the detail row into line with the new code. Without a
    // current row, `value()` above throws before anything is changed.
    TmtDescriber(catalogue_).describe(sd_catalog_, tpucode);
}

void CatalogueList::take_ndc24(const std::string& std_code) {
    set(current_.value(), "ndc24", std_code);
    sd_catalog_["ndc24"] = std_code;
}

// Takes the first word of the drug's name: "ABCD 500 mg" gives "ABCD", and a name without a space
// is taken whole. A word of length 253 is still returned, one of 254 gives an empty text.
std::string st_tradname(std::string_view dname) {
    const std::string_view word = dname.substr(0, dname.find(' '));
    // A word that fills the whole field may have been cut.
    return length(word) < name_width ? std::string(word) : "";
}

}  // namespace velmar::codes
