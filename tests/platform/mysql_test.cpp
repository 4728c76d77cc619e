#include "platform/mysql.h"

#include "platform/texts.h"
#include "support/loopback.h"
#include "support/mariadb_server.h"
#include "support/tables.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Mysql : public testing::Test {
protected:
    MariaDbServer server;
    MysqlConnection connection{server.settings()};
};

TEST_F(Mysql, ValuesOfEveryTypeTravelBothWays) {
    connection.execute(R"(CREATE TABLE t (name VARCHAR(20), n BIGINT, price DECIMAL(8,2), x DOUBLE, born DATE,
                                          seen DATETIME, note TEXT))");
    const std::string note = join(Strings(3000), "ยา");
    const Values full{"ไทย'; --\\", 9007199254740993, 12.5, 0.1, "20240229", "20240419105230", note};
    MysqlStatement insert = connection.prepare("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const Values& row : {full, Values(7), full}) {
        EXPECT_EQ(insert.run(row), 1);
    }
    EXPECT_THAT(server.run("SELECT name, n, price, born, seen FROM t LIMIT 1"),
                ElementsAre("ไทย'; --\\|9007199254740993|12.50|2024-02-29|2024-04-19 10:52:30"));

    MysqlStatement query = connection.query("SELECT * FROM t");
    EXPECT_EQ(query.fields().front(), (Field{"name", FieldType::text, 20}));
    EXPECT_EQ(query.fields()[2].decimals, 2);
    EXPECT_EQ(Fields(query.fields().begin() + 4, query.fields().end()), parse_fields("born D, seen T, note C"));
    for (const Values& row : {full, Values(7), full}) {
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.values(), row);
    }
    EXPECT_EQ(query.text_view(2), "12.50");
    EXPECT_FALSE(query.next());

    EXPECT_EQ(connection.execute("UPDATE t SET born = '0000-00-00' WHERE name LIKE ?", {"ไทย%"}), 2);
    EXPECT_EQ(connection.value("SELECT born FROM t"), Value(""));
    EXPECT_EQ(connection.rows("SELECT count(*) AS `จำนวน` FROM t").at(0).integer("จำนวน"), 3);
    EXPECT_FALSE(connection.first_row("SELECT * FROM t WHERE n = ?", {1}));
}

TEST_F(Mysql, ATransactionIsUndoneUnlessCommitted) {
    connection.execute("CREATE TABLE t (n INT PRIMARY KEY)");
    const auto insert = [this](int first, int second) {
        MysqlTransaction transaction(connection);
        connection.execute("INSERT INTO t VALUES (?)", {first});
        connection.execute("INSERT INTO t VALUES (?)", {second});
        transaction.commit();
    };
    EXPECT_THAT(error_of([&] { insert(1, 1); }), HasSubstr("1062"));
    insert(2, 3);
    EXPECT_THAT(server.run("SELECT n FROM t"), ElementsAre("2", "3"));
}

TEST_F(Mysql, ABulkLoadKeepsEveryCharacterAndServesNoOtherFile) {
    const TemporaryFolder folder;
    connection.execute("CREATE TABLE `a``b` (x VARCHAR(20), y VARCHAR(20))");
    const std::vector<Values> rows{{"ก|\"ข\"\\N\r\n", Value()}, {"", "NULL"}, {"\"a\"", "\\"}};
    std::string bytes;
    for (const Values& row : rows) {
        append_load_line(bytes, row);
    }
    write_file(folder / "rows", bytes);

    const MysqlLoad load = connection.load_file(folder / "rows", "a`b", {"x", "y"});
    EXPECT_EQ(load.rows, 3);
    EXPECT_EQ(load.warnings, 0);
    error_of(
        [&] { connection.execute("LOAD DATA LOCAL INFILE '" + to_text(folder / "rows") + "' INTO TABLE `a``b`"); });

    std::vector<Values> stored;
    for (const Row& row : connection.rows("SELECT * FROM `a``b`")) {
        stored.push_back(row.values());
    }
    EXPECT_EQ(stored, rows);
}

TEST_F(Mysql, SaysWhyItCannotConnect) {
    const auto failure = [](const MysqlSettings& settings) { return error_of([&] { MysqlConnection{settings}; }); };
    const std::string address = "127.0.0.1:" + std::to_string(server.settings().port);
    MysqlSettings settings = server.settings();
    settings.database = "absent";
    EXPECT_EQ(failure(settings), platform_texts::mysql_no_database(address, "absent"));
    settings.password = "wrong";
    EXPECT_EQ(failure(settings), platform_texts::mysql_login_refused(address));

    const LoopbackSocket silent;
    settings.port = silent.port();
    settings.connect_limit = std::chrono::seconds(1);
    EXPECT_THAT(failure(settings), HasSubstr("เชื่อมต่อฐานข้อมูล MySQL"));
}

TEST_F(Mysql, HonoursItsSettings) {
    MysqlSettings settings = server.settings();
    settings.host = "localhost";
    settings.first_statement = "SET NAMES utf8, @greeting = 7";
    settings.connect_limit = std::chrono::seconds(1);
    settings.answer_limit = std::chrono::seconds(2);
    MysqlConnection other(settings);
    EXPECT_EQ(other.value("SELECT @greeting + char_length(?)", {"ไทย"}).integer(), 10);
    EXPECT_NO_THROW(other.execute("DO sleep(1.2)"));
    EXPECT_EQ(error_of([&] { other.execute("DO sleep(30)"); }), platform_texts::mysql_connection_lost);
}

TEST_F(Mysql, AConnectionLostHalfWayIsNotTheEndOfTheRows) {
    MysqlStatement query = connection.query("SELECT seq, repeat('x', 200) FROM seq_1_to_10000000");
    ASSERT_TRUE(query.next());
    server.stop();
    const auto read_on = [&query] {
        while (query.next()) {
        }
    };
    EXPECT_EQ(error_of(read_on), platform_texts::mysql_connection_lost);
    EXPECT_EQ(error_of([this] { connection.value("SELECT 1"); }), platform_texts::mysql_connection_lost);
}

}  // namespace
}  // namespace velmar::test
