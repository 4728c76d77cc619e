/*
 * Opens the tables of the drug catalogue and gives the means to read, describe and write its rows.
 * A `Drug` is a map from lower-case field name to value, and it passes from `drug_of` through
 * `TmtDescriber` to `DrugWriter`, which keeps its prepared statements for the next drug. Because
 * the map is sorted by name, field names and values come out in the same order in separate passes.
 */
#include "codes/catalogue.h"

namespace velmar::codes {
namespace {

// Runs while the first member, `context`, is initialised, so the other tables are closed before
// the four lists are opened. Were `context` declared after them, the closing would hit the lists
// themselves.
Context& with_tables_closed(Context& context) {
    context.workspace.close_all();
    return context;
}

std::optional<Row> first_row(Statement& query, const Values& parameters) {
    // The row is taken before the reset, which ends the query so that the statement can be bound
    // again for the next drug.
    std::optional<Row> row = query.bind(parameters).next() ? std::optional(query.row()) : std::nullopt;
    query.reset();
    return row;
}

Strings field_names(const Drug& drug) {
    Strings names;
    for (const auto& [name, value] : drug) {
        names.push_back(name);
    }
    return names;
}

}  // namespace

Drug drug_of(const Row& row) {
    Drug drug;
    for (std::size_t column = 0; column < row.names().size(); ++column) {
        drug[lower(row.names()[column])] = row[column];
    }
    return drug;
}

Catalogue::Catalogue(Context& program)
    : context(with_tables_closed(program)),
      l_drugtmt(program, "l_drugtmt", folders::lookup, Access::read),
      l_druglist(program, "l_druglist", folders::lookup, Access::read),
      l_drug24tmt(program, "l_drug24tmt", folders::lookup, Access::read),
      drug_catalog(program, "drug_catalog", folders::data, Access::write) {}

TmtDescriber::TmtDescriber(const Catalogue& catalogue) {
    if (!catalogue.l_drugtmt.exists()) {
        return;
    }
    // A product with contents 10, unit ml and dispensing unit bottle gives "10 ml bottle"; without
    // contents, the unit tablet gives "1 tablet". If the master list repeats a code, the first row
    // is used. An empty code matches nothing.
    product_ = catalogue.context.workspace.prepare(fmt::format(R"(
        SELECT tpucode AS tmtid, activein AS genericnam, tradename, dosageform, strength, manufactur,
               rtrim(iif(trim(contvalue) = '', '1', trim(contvalue) || ' ' || trim(contunit))
                     || ' ' || trim(dispunit)) AS content
        FROM {}
        WHERE tpucode = ? AND tpucode <> ''
        ORDER BY rowid)",
                                                               catalogue.l_drugtmt.table()));
}

void TmtDescriber::describe(Drug& drug, std::string_view tmt_code) {
    const std::optional<Row> product = product_ ? first_row(*product_, {trim(tmt_code)}) : std::nullopt;
    // The same seven fields are set whether or not the product is found, so drugs described in a
    // loop keep one set of fields, as `DrugWriter` needs.
    for (const char* field : {"tmtid", "genericnam", "tradename", "dosageform", "strength", "manufactur"}) {
        drug[field] = product ? product->text(field) : "";
    }
    drug["content"] = product ? product->text("content") : "1";
}

DrugWriter::DrugWriter(const Catalogue& catalogue)
    : workspace_(catalogue.context.workspace),
      table_(catalogue.drug_catalog.table()),
      fields_(workspace_.fields(table_)),
      first_with_code_(
          workspace_.prepare(fmt::format("SELECT rowid FROM {} WHERE hospdrugco = ? ORDER BY rowid", table_))),
      version_(workspace_.prepare(fmt::format(
          "SELECT 1 FROM {} WHERE hospdrugco = ? AND d_send = ? AND substr(dateeffect, 1, 8) = substr(?, 1, 8)",
          table_))) {}

void DrugWriter::insert(const Drug& drug) {
    // The statement is made from the first drug's field names. A later drug with other fields
    // would put its values under the wrong names.
    if (!insert_) {
        insert_ = workspace_.prepare_insert(table_, field_names(drug));
    }
    insert_->run(values_of(drug));
}

void DrugWriter::overwrite(std::int64_t record, const Drug& drug) {
    if (!overwrite_) {
        overwrite_ = workspace_.prepare(fmt::format("UPDATE {} SET ({}) = ({}) WHERE rowid = ?", table_,
                                                    quote_names(field_names(drug)), placeholders(drug.size())));
    }
    Values values = values_of(drug);
    // The record number goes last because its placeholder follows those of the fields: a drug of 3
    // fields binds 4 values. Fields that the drug lacks keep their stored values.
    values.emplace_back(record);
    overwrite_->run(values);
}

bool DrugWriter::put(const Drug& drug) {
    if (const std::optional<Row> stored = first_row(first_with_code_, {code_of(drug)})) {
        overwrite(stored->values().front().integer(), drug);
        return false;
    }
    insert(drug);
    return true;
}

bool DrugWriter::holds_version(const Drug& drug) {
    return first_row(version_, {code_of(drug), drug.at("d_send"), drug.at("dateeffect")}).has_value();
}

Values DrugWriter::values_of(const Drug& drug) const {
    Values values;
    for (const auto& [name, value] : drug) {
        // Each name must be a field of the catalogue table, as the field found is used without a
        // test.
        values.push_back(fitted(*find_field(fields_, name), value));
    }
    return values;
}

Value DrugWriter::code_of(const Drug& drug) const {
    // The code is cut to the field's width just as a stored one is, so an overlong code still
    // finds its row.
    return fitted(*find_field(fields_, "hospdrugco"), trim(drug.at("hospdrugco").text()));
}

}  // namespace velmar::codes
