#pragma once

#include "core/context.h"
#include "store_export/unit_store.h"

namespace velmar::reporting {

/// What a report reads: one unit's rows of either generation, and the lookups. It never writes to them.
///
/// Its queries name the views of records.cpp (person, service, diag, l_icd10, ...), which have the same columns in both
/// generations, so that a report is written once. A table that is missing reads as an empty one. Besides its fields,
/// each view has `record`, the row's place in its table, and a patient's rows have `who`: the field by which the
/// generation tells persons apart.
class Records {
public:
    /// A unit's store, which stays open while this object lives, whatever other screens open or close.
    Records(Context& context, Generation generation, std::string unit);
    /// The working tables of the 21-file check.
    explicit Records(Context& context);

    Workspace& workspace() const { return workspace_; }
    Generation generation() const { return generation_; }
    const std::string& unit() const { return unit_; }

    bool has(std::string_view view) const;
    /// An Error when the table is missing: for a lookup without which every figure would be a false 0.
    void require(std::string_view view) const;
    /// The name of the table behind the view, for messages.
    std::string table_name(std::string_view view) const;
    /// The table itself, for a list of all its fields. An Error when it is missing.
    TableName table(std::string_view view) const;
    /// The width of a field; 0 when it has none.
    int width(std::string_view view, std::string_view column) const;

    // As those of Database. A query cannot begin with a WITH of its own.
    Rows rows(std::string_view query, const Values& parameters = {}) const;
    Selection select_into(const TableName& table, std::string_view query, const Values& parameters = {},
                          const Fields& computed = {}) const;
    /// The same with an index, for the inner side of a join. Left to itself, SQLite may misjudge a subquery's size and
    /// scan the other table once for each of its rows.
    void select_indexed(const TableName& table, const Strings& key, std::string_view query,
                        const Values& parameters = {}) const;

private:
    std::optional<TableName> find(std::string_view view) const;
    std::string with_views(std::string_view query) const;

    Workspace& workspace_;
    Generation generation_ = Generation::f21;
    std::string unit_;
    std::optional<StoredTables> store_;
    std::optional<StoredTables> lookups_;
};

// Pieces of SQL that the reports share.

/// Of the person `p`.
constexpr std::string_view full_name = "trim(p.prename) || trim(p.name) || '  ' || trim(p.lname)";
constexpr std::string_view plain_name = "trim(p.name) || '  ' || trim(p.lname)";
/// The visit comes under the universal-coverage right.
constexpr std::string_view uc_right = "instype = '0100'";
constexpr std::string_view thai_procedure = "substr(procedcode, 4, 2) = '78'";
constexpr std::string_view herbal_drug = "substr(didstd, 1, 1) = '4'";

/// A stored yyyymmdd as dd/mm/yyyy of the Buddhist era. Unlike datethai it leaves a day or month "00" as it is.
std::string thai_date(std::string_view column);

/// The rows with their position, from 1, in the further column `no`.
Selection numbered(Selection rows);

}  // namespace velmar::reporting
