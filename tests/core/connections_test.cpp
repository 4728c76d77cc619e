/*
 * Checks the statements built from a local row and their way to a MariaDB server and back, then
 * the starting and stopping of the server program. Rows come from a small workspace table, a
 * builder turns one into text with parameters, and the sqx functions send it over the connection
 * held in the context. The local connection has to be opened before it can be used or copied to
 * ncon. Failures are told by return values, and a missing settings file by a dialog.
 */
#include "core/connections.h"

#include "core/remote_texts.h"
#include "core/settings.h"
#include "core/zetudf/remote_statements.h"
#include "platform/process.h"
#include "support/mariadb_server.h"
#include "support/program/program_test.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;

class Connections : public ProgramTest {
protected:
    // Record 1 has a blank date and 31 December 1900, record 2 has 1 January 1901 and a blank
    // name. The two dates lie on either side of the limit below which a date is sent as NULL.
    SourceRow person(std::int64_t record) {
        make_table("s", "born D, id C(3), name C(9), seen D", {"|1| สมศรี|19001231", "19010101|2||20241001"});
        return source_row(workspace, "s", record);
    }
};

TEST_F(Connections, BuildersSendOldDatesAndBlankTextsAsNull) {
    EXPECT_EQ(MysqlinFull(person(1), "t").text, "INSERT INTO t (born,id,name,seen) Values (NULL,?s.id,?s.name,NULL)");
    EXPECT_THAT(sqinFull(person(2), "t").parameters, ElementsAre("19010101", "2", "", "20241001"));
    // This builder differs from the one above: the old date is kept, the blank one becomes a null
    // value and the name loses its leading blank.
    EXPECT_EQ(sqlinMy(person(1), "t").text, "INSERT INTO t (born,id,name,seen) Values (?m.BORN,?m.ID,?m.NAME,?m.SEEN)");
    EXPECT_THAT(sqlinMy(person(1), "t").parameters, ElementsAre(Value(), "1", "สมศรี", "19001231"));
    // The key is left out of the SET part and stands in the condition alone.
    EXPECT_EQ(update_by_key(person(1), "t", "id").text,
              "UPDATE t SET BORN=?s.BORN,NAME=?s.NAME,SEEN=NULL WHERE id=?s.id");
    // A table name becomes part of the statement's text and cannot be a parameter, so a name with
    // other signs raises an error.
    EXPECT_EQ(error_of([&] { MysqlinFull(person(1), "t; DROP"); }), remote_texts::unusable_name("t; DROP"));
}

TEST_F(Connections, RowsTravelToTheLocalDatabaseAndBack) {
    const MariaDbServer server;
    const MysqlSettings& at = server.settings();
    Strings settings{"DBSERVER=" + at.host,
                     "DBUSER=" + at.user,
                     "DBPASSWORD=" + at.password,
                     "DBNAME=" + at.database,
                     "DBPORT=" + std::to_string(at.port),
                     "DBSTMT=set names tis620"};
    server.run("CREATE TABLE t (born DATE, id CHAR(3), name VARCHAR(9), seen DATE) CHARSET tis620");
    write_settings(context.dfPath.file("Velmar_local.ini"), settings);
    ASSERT_TRUE(dbconnect_localhost(context));
    EXPECT_EQ(sqx_local(context, sqlinMy(person(1), "t")), 1);
    // The calls without _local in their names use ncon, so it is pointed at the connection just
    // opened.
    context.ncon = context.ncon_local;
    EXPECT_EQ(Mysqlup(context, person(1), "t", "id"), 1);
    // A question mark inside quotes is text, not a parameter: ?a.b comes back unchanged while
    // ?m.id is filled with 1. The name has its leading blank again, which proves that the update
    // replaced the inserted value.
    EXPECT_EQ(sqx(context, {"SELECT name, '?a.b' AS mark, seen FROM t WHERE id = ?m.id", {"1"}}, "back"), 1);
    // A failed query returns -1 and leaves the earlier result in back, as the next check shows.
    EXPECT_EQ(sqx(context, {"SELECT nothing FROM t"}, "back"), -1);
    EXPECT_THAT(lines("SELECT * FROM back"), ElementsAre(" สมศรี|?a.b|"));

    // The addition belongs to the user name and must not act as a setting of its own. The
    // connection fails, and later local statements return -1 without a dialog.
    settings[1] += ";Database=mysql";
    write_settings(context.dfPath.file("Velmar_local.ini"), settings);
    EXPECT_FALSE(dbconnect_localhost(context));
    EXPECT_EQ(sqx_local(context, {"SELECT 1"}), -1);
    EXPECT_THAT(dialogs.take_texts(), ElementsAre());
}

TEST_F(Connections, AMissingFileIsTold) {
    remove_file(context.dfPath.file("zetnadrix.ini"));
    EXPECT_FALSE(dbconnect(context));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("ไม่พบแฟ้มข้อมูลระบบ (zetnadrix.ini)"));
}

TEST_F(Connections, OnlyTheServerBesideTheProgramIsStopped) {
    mysql_start(context);
    const Path other = folder / "mysqld";
    // A copy of sleep under the server's file name makes a process that differs from the real one
    // by its folder. It has to outlive the checks, hence the 20 seconds. A result of 1 means that
    // it was still running.
    copy_file(Path("/bin/sleep"), other);
    start_program(other, {"20"});
    mysql_stop(context);
    EXPECT_EQ(stop_program(other), 1);
}

}  // namespace
}  // namespace velmar::test
