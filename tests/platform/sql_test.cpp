#include "platform/sql.h"

#include "platform/texts.h"
#include "support/full_disk.h"
#include "support/running_copy.h"
#include "support/tables.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Sql, FieldsKeepTypeAndWidthThroughQueries) {
    Database database;
    const Fields fields = parse_fields("code C(5), note C, price N(10,2), born D, d_update T");
    database.create_table("Drug", fields);
    add_rows(database, "drug", "code|born", {"007|20240131", "001|"});

    database.select_into("drug", "SELECT *, price + 1 AS more, code FROM drug ORDER BY code", {},
                         parse_fields("more N(8,1)"));

    const Fields kept = database.fields("DRUG");
    EXPECT_EQ(Fields(kept.begin(), kept.begin() + 5), fields);
    EXPECT_EQ(kept[5], (Field{"more", FieldType::number, 8, 1}));
    EXPECT_THAT(lines(database, "SELECT rowid, *, typeof(born) FROM drug"),
                ElementsAre("1|001||0|||1|001|text", "2|007||0|20240131||1|007|text"));
}

TEST(Sql, NamesAndConditionsCannotSmuggleStatements) {
    Database database;
    const TableName odd("a`; DROP TABLE b; --");
    database.create_table(odd, parse_fields("x C"));
    EXPECT_EQ(database.count(odd), 0);
    error_of([&] { database.count(odd, "1; DELETE FROM b"); });
    EXPECT_THAT(error_of([&] { database.count(odd, quote_name("y") + " = 'y'"); }), HasSubstr("no such column"));
}

TEST(Sql, AnInnerTransactionIsUndoneAlone) {
    Database database;
    database.create_table("t", parse_fields("x N"));
    Transaction outer(database);
    database.insert("t", {"x"}, {1});
    {
        const Transaction inner(database);
        database.insert("t", {"x"}, {2});
    }
    outer.commit();
    EXPECT_THAT(lines(database, "SELECT x FROM t"), ElementsAre("1"));
}

TEST(Sql, AFileHeldByAnotherProgramIsReportedAndStaysAsItWas) {
    const TemporaryFolder folder;
    const Path file = folder / "ข้อมูล 50%?#.sqlite";
    Database other(file, Access::write);
    other.create_table("t", parse_fields("x N"));
    add_rows(other, "t", "x", {"1", "2"});
    Statement reading = other.prepare("SELECT x FROM t");
    ASSERT_TRUE(reading.next());

    Database database;
    database.attach(file, "store", Access::write);
    const std::string message = error_of([&] {
        Transaction transaction(database);
        database.execute("DELETE FROM store.t");
        transaction.commit();
    });

    EXPECT_THAT(message, HasSubstr(platform_texts::tables_in_use));
    EXPECT_EQ(database.count({"t", "store"}), 2);
    EXPECT_TRUE(file_exists(file));
}

TEST(Sql, AFullDiskGivesItsRoomBackAtOnceAndLeavesNoJournal) {
    const TemporaryFolder folder;
    const Path file = folder / "store.sqlite";
    Database database;
    database.attach(file, "store", Access::write);
    database.create_table({"t", "store"}, parse_fields("x C"));
    add_rows(database, {"t", "store"}, "x", {"old"});
    const auto size = std::filesystem::file_size(file);
    // A cache of a few pages spills to the file long before the end, as a large store does with its own.
    database.execute("PRAGMA store.cache_size = 4");
    {
        const FullDisk disk(size + 300'000);
        const std::string message = error_of([&] {
            Transaction transaction(database);
            database.execute(R"(
                WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
                INSERT INTO store.t SELECT printf('%.2000c', 'x') FROM n)");
            transaction.commit();
        });
        EXPECT_THAT(message, HasSubstr("ดิสก์"));
        EXPECT_EQ(std::filesystem::file_size(file), size);
        EXPECT_FALSE(file_exists(Path(file) += "-journal"));
    }
    EXPECT_THAT(lines(database, "SELECT x FROM store.t"), ElementsAre("old"));
}

TEST(Sql, AStoreKilledWhileWritingLeavesNoJournalAtItsNextOpening) {
    // A cache of a few pages spills to the file, which the journal then must undo; a large one leaves the file as it
    // was, and the journal with its head still zero.
    for (const bool spills : {false, true}) {
        SCOPED_TRACE(spills);
        const TemporaryFolder folder;
        const Path file = folder / "data99001.sqlite";
        const Path journal = Path(file) += "-journal";
        {
            Database store(file, Access::write);
            store.execute_script(R"(
                CREATE TABLE t (x);
                WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
                INSERT INTO t SELECT printf('%.1000c', 'x') FROM n)");
        }
        RunningCopy writer({"store", to_text(file), spills ? "PRAGMA cache_size = 4" : "PRAGMA cache_size = -65536",
                            "BEGIN", "UPDATE t SET x = 'y'"});
        ASSERT_TRUE(file_exists(journal));
        if (!spills) {
            ASSERT_EQ(read_file(journal).substr(0, 12), std::string(12, '\0'));
            // The journal of a writer that still runs stays.
            EXPECT_EQ(Database(file, Access::read).count("t", "x = 'y'"), 0);
            EXPECT_TRUE(file_exists(journal));
        }
        writer.kill();

        Database store(file, Access::read);
        EXPECT_FALSE(file_exists(journal));
        EXPECT_EQ(store.count("t", "x <> 'y'"), 1000);
    }
}

TEST(Sql, AFunctionsFailureFailsTheStatement) {
    Database database;
    database.define_function("half", 1, Purity::pure, [](const Arguments& arguments) -> Value {
        if (arguments.text(0).empty()) {
            throw Error("ว่าง");
        }
        return arguments.value(0).number() / 2;
    });
    EXPECT_EQ(database.value("SELECT half('3')").number(), 1.5);
    EXPECT_THAT(error_of([&] { database.value("SELECT half(NULL)"); }), HasSubstr("ว่าง"));
}

}  // namespace
}  // namespace velmar::test
