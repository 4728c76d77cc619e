#pragma once

#include "core/context.h"
#include "core/zetudf/dates.h"

// The unit stores: the only lasting copy of the rows that have been through a check, one table s_<file> per file.
namespace velmar {

/// The 21-file store keeps the rows that passed; the 43-file store keeps all, with their results.
enum class Generation { f21, f43 };

/// `result` of a stored row that an export has covered.
constexpr int result_exported = 9;

Path store_file(const Context& context, Generation generation, std::string_view unit);
/// The unit code (`hospcode`, or the field named) of most rows of a table that meet the condition, the lowest of
/// equals; empty when no row has one.
std::string commonest_unit(Database& workspace, const TableName& table, std::string_view field = "hospcode",
                           std::string_view condition = "1");
TableName stored_table(const StoredTables& store, std::string_view file);
/// The 21-file store cuts the names of columns to ten characters: service_type is kept as service_ty.
std::string stored_column(Generation generation, std::string_view field);

/// The fields by which a row of the 21-file store is replaced. An Error for a name that is no file of the set.
Strings store_key21(std::string_view file);
/// The same for the 43-file store, from the table list's `ln_per`.
Strings store_key43(std::string_view ln_per);

/// Writes the working table `file` into the store, all or nothing: its rows replace the stored ones of equal key. Of
/// its own copies of one key the first that passed the check is kept; where none passed, the last that the check did
/// not mark as a copy, or else the last.
/// Columns are matched by name; a new store table takes those of the working table.
/// The stored copies get `d_process`, the time of the store run by which an export gathers them.
/// Gives the number of keys that the table holds more than once with a different content.
std::int64_t write_to_store(Workspace& workspace, const StoredTables& store, Generation generation,
                            std::string_view file, const Strings& key, std::string_view d_process);

/// Only adds the working rows that meet the condition; with `d_process` in place of theirs, unless it is empty.
void add_to_store(Workspace& workspace, const StoredTables& store, Generation generation, std::string_view file,
                  std::string_view condition, std::string_view d_process = {});
/// The same into the 21-file store, all or nothing. Of the new rows' copies of one key the first is kept, as by
/// `write_to_store`, and the number of keys whose copies differ in content is given.
std::int64_t add_new_keys_to_store(Workspace& workspace, const StoredTables& store, std::string_view file,
                                   std::string_view condition, const Strings& key, std::string_view d_process);

/// Sets `checked` on the working rows whose key the store holds in a row that passed, and gives their number.
std::int64_t mark_stored_rows(Workspace& workspace, const StoredTables& store, std::string_view file,
                              const Strings& key);

enum class DateBasis { processing, service };

/// Which stored rows an export is about.
struct ExportPeriod {
    Period period;
    DateBasis basis = DateBasis::processing;

    /// For a table whose service date is the field `date_n`; one without goes by the day on which it was stored.
    std::string condition(std::string_view date_n) const;
    /// The condition's parameters, ?1 and ?2.
    Values parameters() const { return {d2c(period.first), d2c(period.last)}; }
};

/// Marks every stored row of the period as exported.
void mark_exported(Workspace& workspace, const TableName& stored, const ExportPeriod& period, std::string_view date_n);

}  // namespace velmar
