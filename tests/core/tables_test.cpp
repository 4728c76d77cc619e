/*
 * Exercises the workspace and the helpers that fill it: opening tables and stores, building a
 * table from a stored structure, splitting text into rows, and packing archives. Failures come in
 * two forms, and the tests keep them apart. Some calls return false and leave a message in
 * dialogs, while others throw, which error_of turns into text. Tables live in the shared workspace
 * under their bare names until close_all.
 */
#include "core/zetudf/tables.h"

#include "core/texts.h"
#include "core/zetudf/archives.h"
#include "support/program/program_test.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using Tables = ProgramTest;

TEST_F(Tables, AStatementOnAMissingTableGivesTheSystemsMessageWithTheReasonNoted) {
    const Message missing = core_texts::table_missing("PERSON");
    workspace.note_missing("PERSON", "เหตุ");
    // The query inside the function fails while the outer statement runs, and text and title must
    // come through that nesting unchanged. The expected name is PERSON, as noted, although both
    // queries write person.
    workspace.define_function("persons", 0, Purity::reads_state,
                              [&](const Arguments&) { return workspace.value("SELECT 1 FROM person"); });
    for (const char* query : {"SELECT pid FROM person", "SELECT persons()"}) {
        try {
            workspace.rows(query);
            ADD_FAILURE() << query;
        } catch (const Error& failure) {
            EXPECT_EQ(failure.what(), missing.text + "\nเหตุ");
            EXPECT_EQ(failure.title(), missing.title);
        }
    }
    // Prepared while the table was there, and run after it was closed.
    workspace.execute("CREATE TABLE person (pid TEXT)");
    Statement prepared = workspace.prepare("SELECT pid FROM person");
    workspace.execute("DROP TABLE person");
    // The reason noted at the start still applies, even though the table was created and dropped
    // in between.
    EXPECT_EQ(error_of([&] { prepared.run(); }), missing.text + "\nเหตุ");

    // Closing the tables also forgets the noted reasons, so the message ends after its first part.
    // It now spells the name as the query does, without the schema.
    workspace.close_all();
    EXPECT_EQ(error_of([&] { workspace.rows("SELECT pid FROM main.Person"); }),
              core_texts::table_missing("Person").text);
}

TEST_F(Tables, OpfOpensAfreshAndReportsWhatIsMissing) {
    ASSERT_TRUE(opf(context, "L_PROV", {"LOOKUP"}));
    const auto provinces = workspace.count("l_prov");
    // Emptying the open table must not reach its file: opening it again brings back the same
    // number of rows.
    workspace.execute("DELETE FROM l_prov");
    ASSERT_TRUE(opf(context, "l_prov", folders::lookup));
    EXPECT_EQ(workspace.count("l_prov"), provinces);

    EXPECT_FALSE(opf(context, "L_None", folders::lookup));
    EXPECT_FALSE(opff(context, "l_prov", {"nowhere"}));
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre("ไม่พบแฟ้มข้อมูล  L_None กรุณาตรวจสอบ", "ไม่พบแฟ้มข้อมูล  l_prov กรุณาตรวจสอบ"));
    // Looking for a table in a folder that isn't there must not create the folder.
    EXPECT_FALSE(folder_exists(context.dfPath.path({"nowhere"})));
}

TEST_F(Tables, AStoreOpenedForReadingCannotBeChangedAndClosesWithAllTables) {
    const Path file = context.dfPath.store43("99001");
    make_table(workspace.open_store(file, Access::write).table("s_person"), "pid C(5)", {"1"});

    // Opening the file again for reading takes the place of the writable opening above. No handle
    // is kept, and s_person is still reached by its name.
    workspace.open_store(file, Access::read);
    EXPECT_THAT(lines("SELECT pid FROM s_person"), ElementsAre("1"));
    error_of([&] { workspace.execute("DELETE FROM s_person"); });

    workspace.close_all();
    EXPECT_FALSE(workspace.is_open("s_person"));
    error_of([&] { lines("SELECT pid FROM s_person"); });
}

TEST_F(Tables, AUnitCodeCannotLeadOutOfTheStores) {
    // The unit code becomes part of a file path, so a parent folder, either kind of slash and a
    // drive are refused.
    for (const char* unit : {"", "..", "1/../2", "1\\2", "C:"}) {
        error_of([&] { context.dfPath.store21(unit); });
        error_of([&] { context.dfPath.store43(unit); });
    }
}

TEST_F(Tables, CtempBuildsFromTheStructure) {
    const StoredTables structures(workspace, context.dfPath.tables(folders::struc18), Access::write);
    // The first word of the name column becomes the field, so "PID person number" gives pid. ctemp
    // then appends errcode, d_process and sourcefile, which the structure doesn't hold.
    make_table(structures.table("st_trial"), "name C, type C, width N", {"PID person number|C|13", "PRICE|N|8"});

    ctemp(context, "trial");

    EXPECT_EQ(workspace.fields("trial"),
              parse_fields("pid C(13), price N(8), errcode C(250), d_process T, sourcefile C(30)"));
}

TEST_F(Tables, TextsSplitIntoRows) {
    // A separator at the start yields an empty first row, blanks around B2 go, and the 300 letters
    // are cut to 250.
    explode2cursor(workspace, ',', ",A1, B2 ," + std::string(300, 'x'), "pieces");
    EXPECT_THAT(lines("SELECT cvar FROM pieces"), ElementsAre("", "A1", "B2", std::string(250, 'x')));

    // The cut falls after the marker's first character, so "<" stays at the end of one piece and
    // "return>" opens the next. The closing tag doesn't match. The rows of the call before are
    // replaced, not added to.
    explode2cursor2(workspace, "<return>", "head<return>a</return> <return>b</return>", "pieces");
    EXPECT_THAT(lines("SELECT cvar FROM pieces"), ElementsAre("head<", "return>a</return> <", "return>b</return>"));
}

TEST_F(Tables, ArchivesTellOfMissingNamesAndFailures) {
    write_file(folder / "a.txt", "one");
    ASSERT_TRUE(azip(context, folder / "set.zip", folder / "a.txt"));
    // The file is changed after packing, so reading "one" later proves that unpacking overwrites
    // it.
    write_file(folder / "a.txt", "changed");
    ASSERT_TRUE(aunzip(context, folder / "set.zip", folder.path()));
    EXPECT_EQ(read_file(folder / "a.txt"), "one");

    EXPECT_FALSE(azip(context, "", folder / "a.txt"));
    EXPECT_FALSE(aunzip(context, folder / "none.zip", folder.path()));
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(core_texts::zip_not_named, core_texts::zip_not_found(folder / "none.zip")));
    // A missing source and a file that isn't an archive throw, unlike the two calls above, which
    // return false with a message.
    error_of([&] { azip(context, folder / "set.zip", folder / "none.txt"); });
    error_of([&] { aunzip(context, folder / "a.txt", folder.path()); });
}

}  // namespace
}  // namespace velmar::test
