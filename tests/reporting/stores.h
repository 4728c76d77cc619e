#pragma once

#include <map>

#include "core/working_tables.h"
#include "core/zetudf/tables.h"
#include "reporting/records.h"
#include "support/screens/screen_test.h"

namespace velmar::test {

inline const std::string sample_unit_entry = "99001 โรงพยาบาลตัวอย่าง";

/// Small hand-made stores of either generation, with the real structures.
class StoreTest : public ScreenTest {
protected:
    /// Gives its name. The file and its columns are named as in the 43 files, so that a row stands for the same facts
    /// in both generations. Unless given, the row has passed, and its citizen number is "C" and its pid.
    std::string make_working_table(const std::string& file, std::string_view columns, const Strings& rows,
                                   const std::string& unit = "99001") {
        std::string name = in_generation(file);
        const std::string structure = (is_21() ? "st_" : "st23_") + name;
        opf(context, structure, is_21() ? Folder{"Struc18/2556"} : folders::struc43_23);
        ctmpfile(workspace, structure, name);
        Strings fields = split(columns, '|');
        std::ranges::transform(fields, fields.begin(), [this](const auto& field) { return in_generation(field); });
        add_rows(workspace, name, join(fields, "|"), rows);
        for (const auto& [field, value] :
             {std::pair<std::string, std::string>{in_generation("hospcode"), "'" + unit + "'"},
              {"cid", "'C' || pid"},
              {"pro_result", "1"}}) {
            if (workspace.has_field(name, field) && std::ranges::count(fields, field) == 0) {
                workspace.execute(fmt::format("UPDATE {} SET {} = {}", name, field, value));
            }
        }
        return name;
    }

    void store(const std::string& file, std::string_view columns, const Strings& rows,
               const std::string& unit = "99001") {
        const std::string name = make_working_table(file, columns, rows, unit);
        const StoredTables tables(workspace, store_file(context, generation, unit), Access::write);
        // Each call replaces the unit's rows of the file, and keeps rows that the tests give twice.
        const TableName stored = stored_table(tables, name);
        const char* taking_part = generation == Generation::f21 ? "pro_result = 1" : "1";
        if (workspace.has_table(stored)) {
            workspace.execute(fmt::format("DELETE FROM {} WHERE {} IN (SELECT {} FROM {} WHERE {})", stored,
                                          in_generation("hospcode"), in_generation("hospcode"), TableName(name),
                                          taking_part));
        }
        add_to_store(workspace, tables, generation, name, taking_part);
        closetable(context, name);
    }

    /// Replaces the rows of a lookup.
    void list(const std::string& lookup, std::string_view columns, const Strings& rows) {
        Database file(context.dfPath.tables(folders::lookup), Access::write);
        file.execute("DELETE FROM " + lookup);
        add_rows(file, lookup, columns, rows);
    }

    reporting::Records records() { return {context, generation, "99001"}; }

    Strings rows_of(const Selection& rows, std::string_view columns = {}) {
        return lines(rows.query(columns), rows.parameters);
    }

    bool is_21() const { return generation == Generation::f21; }

    Generation generation = Generation::f43;

private:
    std::string in_generation(const std::string& name) const {
        const std::map<std::string, std::string> names21{
            {"diagnosis_opd", "diag"}, {"procedure_opd", "proced"}, {"drug_opd", "drug"},
            {"newborn", "pp"},         {"hospcode", "pcucode"},     {"servplace", "service_type"},
            {"procedcode", "proced"},  {"provider", "serv_per"},    {"serviceprice", "servpric"},
            {"drugprice", "drugpric"}, {"ancplace", "aplace"},      {"ancresult", "ancres"}};
        return is_21() && names21.contains(name) ? names21.at(name) : name;
    }
};

/// For what must come out the same in both generations.
class BothStores : public StoreTest, public testing::WithParamInterface<Generation> {
protected:
    BothStores() { generation = GetParam(); }
};

inline const auto both_generations = testing::Values(Generation::f21, Generation::f43);

inline std::string generation_name(const testing::TestParamInfo<Generation>& info) {
    return info.param == Generation::f21 ? "f21" : "f43";
}

}  // namespace velmar::test
