#pragma once

#include <map>

#include "codes/stored_list.h"

// The unit's drug catalogue `drug_catalog`, and the national lists to which its drugs are mapped.
namespace velmar::codes {

/// Some or all fields of a catalogue row, by their names in lower case.
using Drug = std::map<std::string, Value, std::less<>>;

Drug drug_of(const Row& row);

/// The tables of a catalogue screen.
struct Catalogue {
    /// Closes every other table.
    explicit Catalogue(Context& program);

    Context& context;
    const StoredList l_drugtmt;
    const StoredList l_druglist;
    const StoredList l_drug24tmt;
    const StoredList drug_catalog;
};

/// Fills in the seven fields that the terminology knows better than the unit.
class TmtDescriber {
public:
    explicit TmtDescriber(const Catalogue& catalogue);

    /// A code that the master list lacks empties them, the code included, and leaves the content "1".
    void describe(Drug& drug, std::string_view tmt_code);

private:
    /// None when the master list is missing.
    std::optional<Statement> product_;
};

/// Writes any number of drugs that all have the fields of the first; a value is cut to its field.
class DrugWriter {
public:
    explicit DrugWriter(const Catalogue& catalogue);

    void insert(const Drug& drug);
    void overwrite(std::int64_t record, const Drug& drug);
    /// Overwrites the first row that has the drug's code, or else adds one. True when it added.
    bool put(const Drug& drug);
    /// Whether a row has the drug's code, approval time and effective day.
    bool holds_version(const Drug& drug);

private:
    Values values_of(const Drug& drug) const;
    Value code_of(const Drug& drug) const;

    Workspace& workspace_;
    TableName table_;
    Fields fields_;
    Statement first_with_code_;
    Statement version_;
    std::optional<Statement> insert_;
    std::optional<Statement> overwrite_;
};

}  // namespace velmar::codes
