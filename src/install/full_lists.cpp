/*
 * Replaces lookup lists with full ones made from tab-separated files. lay_full_lists first loads
 * every file it finds into a workspace table, then, in one transaction, runs the query of each
 * conversion whose files are all there. A folder may therefore hold just some of the files, and
 * lists without their files stay as they are. Each query runs to its end before the old list is
 * emptied.
 */
#include "install/full_lists.h"

#include <algorithm>

#include "core/code_lists.h"
#include "install/tab_file.h"
#include "install/texts.h"

namespace velmar::install {
namespace {

/// A list and the query that gives its rows; each of the files is a table of its own name.
struct Conversion {
    std::string list;
    // Given without the .tsv ending. Two conversions may name the same file, which is then loaded
    // once.
    Strings files;
    // Codes are cut or padded here to the list's form: district 1001 becomes 100100 in l_ampur,
    // while l_pcucode takes 01 from it as amp, and 02 as tum from subdistrict 100102.
    std::string query;
};

// In l_icd10 the || binds before the =, so chk_icd is N only when sex and all three age limits are
// empty. In l_drugtmt, "60 mL bottle" splits into 60, mL and bottle. "1 tablet" has no second
// space in it, so its measure is empty, the amount 1 is dropped and only tablet remains. "1
// prefilled syringe" would give prefilled as the measure, so such units are named as exceptions
// and stay whole.
const Conversion conversions[] = {
    {"l_prov", {"provinces"}, "SELECT code AS changwatco, name_th AS name FROM provinces"},
    {"l_ampur", {"districts"}, "SELECT code || '00' AS code, name_th AS name FROM districts"},
    {"l_tumbon", {"subdistricts"}, "SELECT code, name_th AS name FROM subdistricts"},
    {"l_nation", {"nationalities"}, "SELECT code, name_th AS name FROM nationalities"},
    {"l_pcucode", {"health_units"}, R"(
        SELECT code AS pcucode, name_th AS name, province AS prov, substr(district, 3, 2) AS amp,
               substr(subdistrict, 5, 2) AS tum, village AS moo
        FROM health_units)"},
    // The sample unit keeps its zone, so that the samples still go the whole way.
    {"l_hospital_Tulk", {"health_units", "provinces"}, R"(
        SELECT u.code AS hmain, p.health_zone AS Tulk_zone
        FROM health_units u JOIN provinces p ON p.code = u.province
        UNION ALL
        SELECT hmain, Tulk_zone FROM l_hospital_Tulk
        WHERE hmain = '99001' AND hmain NOT IN (SELECT code FROM health_units))"},
    {"l_icd10", {"icd10"}, R"(
        SELECT code, description AS desc_r, valid, sex,
               iif(agemin = '', 0, agemin) AS agemin, iif(agemax = '', 124, agemax) AS agemax,
               iif(agedmin = '', 'N', 'Y') AS ageduse, iif(agedmin = '', 0, agedmin) AS agedmin,
               iif(sex || agemin || agemax || agedmin = '', 'N', 'Y') AS chk_icd
        FROM icd10)"},
    {"l_icd9", {"procedures"}, "SELECT code, description AS desc_r, 'T' AS valid FROM procedures"},
    {"l_druglist", {"drugs24"}, R"(
        SELECT std_code, trim(drugname || ' ' || strength) AS item, regno, tradename, drugname, company AS findcomp,
               strength, dosage_form AS dgdsfnm, unit
        FROM drugs24)"},
    // A unit reads "1 tablet" or "60 mL bottle". The strengths stay among the ingredients.
    {"l_drugtmt", {"tmt"}, R"(
        WITH by_amount AS (
            SELECT *, substr(unit, 1, instr(unit, ' ') - 1) AS amount, substr(unit, instr(unit, ' ') + 1) AS rest
            FROM tmt),
        by_measure AS (
            SELECT *, iif(rest = 'unit dose' OR rest GLOB 'prefilled *', '',
                          substr(rest, 1, max(instr(rest, ' ') - 1, 0))) AS measure
            FROM by_amount)
        SELECT tmtid AS tpucode, fsn, ingredients AS activein, dosage_form AS dosageform, tradename,
               manufacturer AS manufactur, iif(amount = '1' AND measure = '', '', amount) AS contvalue,
               measure AS contunit, trim(substr(rest, length(measure) + 1)) AS dispunit
        FROM by_measure)"},
    {"l_icd10_asu", {"asu_diagnoses"}, "SELECT code AS icd10, upper(`group`) AS icdgroup FROM asu_diagnoses"},
    {"l_drugasu", {"antibiotics"}, "SELECT substr(code, 1, 19) AS std_code, name FROM antibiotics"},
    {"l_icd9ttm", {"ttm_procedures"}, R"(
        SELECT code, CASE lower(kind) WHEN 'massage' THEN 1 WHEN 'steam' THEN 2 WHEN 'compress' THEN 3 ELSE 0 END AS tmtype
        FROM ttm_procedures)"},
    {"l_icd10_snap", {"ttm_groups"}, "SELECT code, upper(`group`) AS snap FROM ttm_groups"},
    {"rp_dental36", {"dental_lines"}, "SELECT name AS rp_name, codes AS rp_icd, agemin, agemax FROM dental_lines"},
};

void load_files(Workspace& workspace, const Path& folder) {
    for (const Conversion& conversion : conversions) {
        for (const std::string& name : conversion.files) {
            const Path file = folder / (name + ".tsv");
            // Skips a file that was not supplied and one that an earlier conversion has already
            // loaded, as happens with health_units and provinces.
            if (!file_exists(file) || workspace.has_table(name)) {
                continue;
            }
            TabFile(file).load_into(workspace, name);
            // A file with a heading but no rows would otherwise empty the list it is meant to
            // fill. The error comes before the lookup tables are opened for writing.
            if (workspace.count(name) == 0) {
                throw Error(texts::no_rows(file));
            }
        }
    }
}

void replace_list(Workspace& workspace, const StoredTables& lookup, const Conversion& conversion) {
    const TableName list = lookup.table(conversion.list);
    // Must come before the DELETE, because the query for l_hospital_Tulk also reads the sample
    // unit from the old list.
    workspace.select_into("new_rows", conversion.query);
    workspace.execute(fmt::format("DELETE FROM {}", list));
    workspace.append(list, "new_rows");
    // The mark is set in the same transaction as the rows, so the two are committed together.
    mark_full_list(workspace, lookup, conversion.list);
}

}  // namespace

Strings lay_full_lists(const Path& folder, const ProgramFolder& program) {
    Workspace workspace;
    load_files(workspace, folder);

    const StoredTables lookup(workspace, program.tables(folders::lookup), Access::write);
    Transaction transaction(workspace);
    Strings replaced;
    for (const Conversion& conversion : conversions) {
        // With health_units but no provinces, l_pcucode is replaced and l_hospital_Tulk, which
        // needs both, is left alone.
        if (std::ranges::all_of(conversion.files, [&](const std::string& file) { return workspace.has_table(file); })) {
            replace_list(workspace, lookup, conversion);
            replaced.push_back(conversion.list);
        }
    }
    // A folder without a single usable list is reported as an error, not as a run that changed
    // nothing.
    if (replaced.empty()) {
        throw Error(texts::no_lists(folder));
    }
    transaction.commit();
    // The names come in the order of conversions, and only after the commit.
    return replaced;
}

}  // namespace velmar::install
