/*
 * Checks DBF files both ways: a query's rows written out and read back, and files made by a helper
 * loaded into or appended to a table. The fixture gives each test a database and one file of its
 * own, which a later write replaces.
 */
#include "platform/table_files.h"
#include "platform/texts.h"
#include "support/table_files.h"
#include "support/tables.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;

class Dbf : public testing::Test {
protected:
    void write(std::string_view sql) {
        Statement query = database.prepare(sql);
        write_dbf(query, file);
    }

    TemporaryFolder folder;
    Path file = folder / "ยา.dbf";
    Database database;
};

TEST_F(Dbf, WritesTheFieldsAsDeclared) {
    database.create_table("t", parse_fields("name C(8), price N(8,2), born D, seen T"));
    write("SELECT * FROM t");
    EXPECT_THAT(read_dbf(file), ElementsAre("NAME|PRICE|BORN|SEEN"));

    add_rows(database, "t", "name|price|born|seen", {" สมชาย|12.5|20240229|20240419105230", "007|-3||"});
    write("SELECT * FROM t");
    EXPECT_THAT(dbf_fields(file), ElementsAre("NAME C(8)", "PRICE N(8,2)", "BORN D(8)", "SEEN C(14)"));
    EXPECT_THAT(read_dbf(file),
                ElementsAre("NAME|PRICE|BORN|SEEN", " สมชาย|12.5|2024-02-29|20240419105230", "007|-3||"));
}

TEST_F(Dbf, FieldsGiveWayToTheirValues) {
    database.create_table("t", parse_fields("a C(2), b C, c N(3), d N(3), e D"));
    // C needs 9 characters with 3 decimals, so N(3) becomes N(9,3); x is no number and month 13 no
    // date, so D and E become text.
    add_rows(database, "t", "a|b|c|d|e", {"abcd|ยา|12345.678|x|20241399", "a||-1|5|20240101"});
    write("SELECT *, 0.1 + 0.2 AS f, 1234567890123456789 AS g, NULL AS h FROM t");
    EXPECT_THAT(dbf_fields(file),
                ElementsAre("A C(4)", "B C(2)", "C N(9,3)", "D C(3)", "E C(8)", "F N(3,1)", "G N(19,0)", "H C(1)"));
    EXPECT_EQ(read_dbf(file).at(1), "abcd|ยา|12345.678|x|20241399|0.3|1234567890123456789|");

    // 128 zero bytes give 256 hex digits, more than the one-byte length of a field can count.
    EXPECT_EQ(error_of([this] { write("SELECT hex(zeroblob(128)) AS note"); }),
              platform_texts::dbf_value_too_long("note"));
}

TEST_F(Dbf, CutNamesStayDistinct) {
    // Names are cut to 10 characters: date_serv_b becomes DATE_SERV_, which is taken, and
    // DATE_SERV2 belongs to the third column, so it gets DATE_SERV3.
    write("SELECT 1 AS date_serv_a, 2 AS date_serv_b, 3 AS date_serv2, 4 AS x, 5 AS X, count(*)");
    EXPECT_EQ(read_dbf(file).front(), "DATE_SERV_|DATE_SERV3|DATE_SERV2|X|X2|COUNT___");
}

TEST_F(Dbf, LoadsEveryKindOfFieldAndSkipsDeletedRows) {
    make_dbf(file, "name C(6), memo M(4), n N(6,2), d D, t T, i I, b B, y Y, l L",
             {"สมชาย||1.50|20240229|20240419235959|-7|0.125|12.3456|T", "*gone|||||0|0|0|F", "007|||||0|0|0|?"});
    DbfReader reader(read_file(file), "member");
    // The row marked * is deleted and not counted; load_dbf makes table t itself.
    EXPECT_EQ(load_dbf(database, "t", reader), 2);
    EXPECT_THAT(lines(database, "SELECT name, n, d, t, i, b, y, l FROM t"),
                ElementsAre("สมชาย|1.5|20240229|20240419235959|-7|0.125|12.3456|1", "007|0|||0|0|0|0"));
}

TEST_F(Dbf, AppendsByName) {
    make_dbf(file, "other C(1), name C(6), date_admitted T, hn N(5)", {"x|ab cd|20240419105230|42"});
    // Columns are matched by name, not place: other is dropped, absent gets 0, and name is cut to
    // 3 characters.
    database.create_table("t", parse_fields("hn C(9), name C(3), date_admitted D, absent N"));
    DbfReader reader(file);
    append_dbf(database, "t", reader);
    EXPECT_THAT(lines(database, "SELECT * FROM t"), ElementsAre("42|ab|20240419|0"));
}

TEST_F(Dbf, ADamagedTableIsAnError) {
    make_dbf(file, "name C(20)", {"a", "b"});
    const std::string sound = read_file(file);
    // Bytes 32 to 63 describe the first field, so 40 bytes cut into it; byte 48 is its length,
    // which 0x7F turns from 20 into 127.
    for (const std::string& bytes : {std::string(), std::string(20'000, 'x'), sound.substr(0, 40),
                                     sound.substr(0, sound.size() - 5), std::string(sound).replace(48, 1, "\x7F")}) {
        EXPECT_EQ(error_of([&] { DbfReader(bytes, "a.dbf").next(); }), platform_texts::dbf_damaged("a.dbf"));
    }
}

}  // namespace
}  // namespace velmar::test
