#include "samples/data_centre.h"

#include "core/working_tables.h"
#include "platform/zip.h"
#include "samples/sample.h"

namespace velmar::samples {
namespace {

std::string type_of(const Row& field) {
    const std::string form = field.text("form");
    const std::int64_t width = field.integer("width");
    if (form.starts_with("date")) {
        return form.starts_with("datetime") ? "datetime" : "date";
    }
    if (form.starts_with("number") && width == 15) {
        return "decimal(14,2)";
    }
    return width >= 255 && field.text("PK") != "Y" ? "text" : fmt::format("varchar({})", width);
}

void create_table(Database& structures, MysqlConnection& server, const Row& listed) {
    const std::string name = lower(listed.text("tabname"));
    std::string columns;
    for (const Row& field : structures.rows(Selection{"st23_" + name}.query())) {
        columns += fmt::format("{} {}, ", mysql_name(field.text("name")), type_of(field));
    }
    server.execute(fmt::format("CREATE TABLE {} ({}SENT_BY varchar(10) DEFAULT 'hdc', SENT_AT datetime, KEY ({}))",
                               mysql_name(name), columns,
                               mysql_names(key_fields("hospcode+" + listed.text("ln_per")))));
}

std::string load_lines(std::span<const std::string> lines, const std::string& code) {
    std::string bytes;
    for (const std::string& line : lines) {
        Values row;
        for (const std::string& value : split(line, '|')) {
            row.push_back(value.empty() ? Value() : Value(value == sample_unit ? code : value));
        }
        append_load_line(bytes, row);
    }
    return bytes;
}

}  // namespace

void create_data_centre(Context& context, MysqlConnection& server) {
    server.execute(R"(
        CREATE TABLE chospital (hoscode char(5) PRIMARY KEY, hosname varchar(255), provcode char(2), distcode char(2),
                                level_service varchar(20)))");
    server.execute("CREATE TABLE campur (ampurcodefull char(4) PRIMARY KEY, ampurname varchar(100))");
    server.execute("INSERT INTO campur VALUES ('6001', 'เมืองตัวอย่าง'), ('6002', 'ริมน้ำ')");
    server.execute("INSERT INTO chospital VALUES (?, 'สสจ.ตัวอย่าง', '60', '01', NULL)", {sample_office});
    Database structures(context.dfPath.tables(folders::struc43_23), Access::read);
    for (const Row& listed : structures.rows(Selection{"tfile23"}.query())) {
        create_table(structures, server, listed);
    }
}

void add_hospital(MysqlConnection& server, const std::string& code, const Path& f43) {
    server.execute("INSERT INTO chospital VALUES (?, ?, '60', '01', '10')", {code, "โรงพยาบาลตัวอย่าง " + code});
    const TemporaryFolder folder;
    const ZipReader zip(f43);
    for (const ZipMember& member : zip.members()) {
        Strings lines = split(replace_all(zip.read(member), "\r", ""), '\n');
        std::erase(lines, "");
        write_file(folder / "rows", load_lines(std::span(lines).subspan(1), code));
        server.load_file(folder / "rows", lower(to_text(to_path(member.base_name).stem())), split(lines.front(), '|'));
    }
}

}  // namespace velmar::samples
