/*
 * Checks how the patch tables in the program folder are worked into the code lists at a start. The
 * fixture holds both table files open for writing, fills lists and patches with a few codes, runs
 * refresh_code_lists and reads the keys back. Repeated runs must change nothing more, and a patch
 * that cannot be used must not keep the others from being applied.
 */
#include "core/code_lists.h"

#include "core/texts.h"
#include "support/program/program_test.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;

class Refresh : public ProgramTest {
protected:
    // Empties the table before adding, so that the shipped rows cannot decide a patch's test. The
    // columns that are not named stay without a value from here.
    void set_rows(const StoredTables& file, std::string_view table, std::string_view columns, const Strings& rows) {
        workspace.execute(fmt::format("DELETE FROM {}", file.table(table)));
        add_rows(workspace, file.table(table), columns, rows);
    }
    Strings listed(std::string_view list, std::string_view key) {
        return lines(Selection{lookup.table(list)}.query(key));
    }

    const StoredTables lookup{workspace, context.dfPath.tables(folders::lookup), Access::write};
    const StoredTables patches{workspace, context.dfPath.tables(folders::program), Access::write};
};

TEST_F(Refresh, TheFirstStartMissesNothingAndTheSecondChangesNothing) {
    const std::string lists = read_file(context.dfPath.tables(folders::lookup));
    refresh_code_lists(context);
    // The file is compared byte by byte, so even a rewrite with equal rows could show up.
    // Comparing inside EXPECT_TRUE keeps the binary content out of a failure's output.
    EXPECT_TRUE(read_file(context.dfPath.tables(folders::lookup)) == lists);
    EXPECT_THAT(dialogs.take_texts(), ElementsAre());
}

TEST_F(Refresh, EachPatchAppliesByItsOwnTest) {
    set_rows(lookup, "l_druglist", "std_code", {"OLD", "GONE"});
    set_rows(patches, "drug_ttm_571126_1", "std_code", {"T1"});
    set_rows(patches, "drug_ttm_571126_2", "std_code", {"T2"});
    // Unlike its two neighbours, this patch lists codes to take out: GONE disappears while T1 and
    // T2 are added.
    set_rows(patches, "drug_ttm_571126_0", "std_code", {"GONE"});
    set_rows(lookup, "l_icd9", "code", {"A1"});
    // This patch is tested as a whole: A1 is present, so A2 is not added either. The patch
    // new_icd10 is tested row by row, so C2 comes in beside the known C1.
    set_rows(patches, "icd10tm_571127", "code", {"A1", "A2"});
    set_rows(patches, "icd9cm_571127", "code", {"B1"});
    set_rows(lookup, "l_icd10", "code", {"C1"});
    set_rows(patches, "new_icd10", "code", {"C1", "C2"});
    set_rows(lookup, "l_pcucode", "pcucode", {"11111", "30001"});
    // 11111 gives way to 22222, which pcucode_new also brings and which must still appear once.
    set_rows(patches, "pcucode_replaced", "obsolete|successor", {"11111|22222"});
    // The first column is the code whose absence lets the row in. 30001 exists, so 30002 stays
    // out. 40001 is missing, so both its rows are added, which means that adding 40001 must not
    // spoil the test for 40002.
    set_rows(patches, "pcucode_fixed", "when_missing|pcucode", {"30001|30002", "40001|40001", "40001|40002"});
    set_rows(patches, "pcucode_new", "pcucode", {"22222", "50000"});

    refresh_code_lists(context);
    // The second run would double the added codes if a patch did not look at what the list already
    // holds.
    refresh_code_lists(context);

    EXPECT_THAT(listed("l_druglist", "std_code"), ElementsAre("OLD", "T1", "T2"));
    EXPECT_THAT(listed("l_icd9", "code"), ElementsAre("A1", "B1"));
    EXPECT_THAT(listed("l_icd10", "code"), ElementsAre("C1", "C2"));
    EXPECT_THAT(listed("l_pcucode", "pcucode"), ElementsAre("22222", "30001", "40001", "40002", "50000"));
}

TEST_F(Refresh, GoesOnPastAMissingOrBrokenPatch) {
    // Three things are spoiled: one patch is gone, one has a wrong column and the data folder is
    // removed. Just the missing table is told to the user, and the catalogue must be there again
    // afterwards, which shows that the work went on.
    workspace.drop_table(patches.table("new_icd10"));
    make_table(patches.table("icd9cm_571127"), "wrong C", {"x"});
    std::filesystem::remove_all(context.dfPath.path(folders::data));

    refresh_code_lists(context);

    EXPECT_THAT(dialogs.take_texts(), ElementsAre(core_texts::table_missing("new_icd10").text));
    EXPECT_TRUE(StoredTables(workspace, context.dfPath.tables(folders::data), Access::read).has("drug_catalog"));
}

}  // namespace
}  // namespace velmar::test
