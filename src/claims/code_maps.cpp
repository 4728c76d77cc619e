#include "claims/code_maps.h"

#include <array>

#include <fmt/format.h>

#include "core/settings.h"
#include "core/zetudf/tables.h"

namespace velmar::claims {
namespace {

using Code = std::pair<std::string_view, std::string_view>;

constexpr std::array<Code, 6> main_rights{{
    {"UCS", "สิทธิหลักประกันสุขภาพ"},
    {"OFC", "สิทธิข้าราชการ"},
    {"SSS", "สิทธิประกันสังคม"},
    {"LGO", "สิทธิ อปท"},
    {"SSI", "สิทธิประกันสังคมทุพพลภาพ"},
    {"STP", "บุคคลผู้มีปัญหาสถานะและสิทธิ"},
}};

/// A code's second character is 1 for what can be claimed and 2 for the excess.
constexpr std::array<Code, 19> charge_categories{{
    {"1", "ค่าห้อง/ค่าอาหาร"},
    {"2", "อวัยวะเทียมในการบำบัดรักษา"},
    {"3", "ยาและสารอาหารทางเส้นเลือดใน รพ."},
    {"4", "ยาที่นำไปใช้ต่อที่บ้าน"},
    {"5", "เวชภัณฑ์ที่ไม่ใช่ยา"},
    {"6", "บริการโลหิตและส่วนประกอบของโลหิต"},
    {"7", "ตรวจวินิจฉัยทางเทคนิคการแพทย์และพยาธิวิทยา"},
    {"8", "ตรวจวินิจฉัยและรักษาทางรังสีวิทยา"},
    {"9", "ตรวจวินิจฉัยโดยวิธีพิเศษอื่นๆ"},
    {"A", "อุปกรณ์ของใช้และเครื่องมือทางการแพทย์"},
    {"B", "ทำหัตถการ และบริการวิสัญญี"},
    {"C", "ค่าบริการทางการพยาบาล"},
    {"D", "บริการทันตกรรม"},
    {"E", "บริการทางกายภาพบำบัด และเวชกรรมฟื้นฟู"},
    {"F", "บริการฝังเข็ม/การบำบัดของผู้ประกอบโรคศิลปะอื่นๆ"},
    {"G", "ค่าห้องผ่าตัดและห้องคลอด"},
    {"H", "ค่าธรรมเนียมบุคลากรทางการแพทย์"},
    {"I", "บริการอื่นๆ และส่งเสริมป้องกัน"},
    {"J", "บริการอื่นๆ ที่ยังไม่จัดหมวด"},
}};

struct SavedMap {
    std::string_view file;
    std::string_view table;
    std::string_view fields;
    /// Gives the two values of each line.
    std::string_view source;
};
// A hospital right code is as wide as in INS, so that no two codes share a row.
constexpr SavedMap saved_rights{"map_ins.txt", "map_ins", "pttype C(3), name C(200)",
                                "SELECT pttype, ins_name AS name FROM re_opip ORDER BY rowid"};
constexpr SavedMap saved_charges{"map_chrgitem.txt", "map_chrgitem", "hitem C(2), name C(200)",
                                 "SELECT hitem, Brevon AS name FROM h_item ORDER BY rowid"};

/// False, and the table is closed, when there is no such file.
bool read_map(Context& context, const SavedMap& map) {
    const Path file = context.dfPath.file(map.file);
    context.workspace.drop_table(map.table);
    if (!file_exists(file)) {
        return false;
    }
    context.workspace.create_table(map.table, parse_fields(map.fields));
    load_text(context.workspace, map.table, read_file(file),
              {.separator = ',', .quoted_values = true, .tells_encoding = true});
    return true;
}

void write_map(Context& context, const SavedMap& map) {
    Strings lines;
    for (const Row& row : context.workspace.rows(map.source)) {
        lines.push_back(fmt::format(R"("{}","{}")", row.values().front().text(), row.text("name")));
    }
    write_settings(context.dfPath.file(map.file), lines);
}

void build_charge_list(Database& workspace) {
    workspace.create_table("l_charge", parse_fields("hositem C(2), Brevon C(2), name C(100)"));
    Statement add = workspace.prepare_insert("l_charge", {"Brevon", "name"});
    for (const auto& [code, name] : charge_categories) {
        add.run({fmt::format("{}1", code), fmt::format("{} - เบิกได้", name)});
        add.run({fmt::format("{}2", code), fmt::format("{} - ส่วนเกิน", name)});
    }
    add.run({"K1", "พรบ."});
}

}  // namespace

void build_code_lists(Context& context, ClaimSetKind kind) {
    Workspace& workspace = context.workspace;
    workspace.create_table("l_maininscl", parse_fields("inscl C(3), name C(150)"));
    for (const auto& [code, name] : main_rights) {
        if (kind == ClaimSetKind::common || code != "STP") {
            workspace.insert("l_maininscl", {"inscl", "name"}, {code, name});
        }
    }
    if (!opf_as(context, "s12_l_ins", folders::struc12, "l_ins")) {
        workspace.create_table("l_ins", parse_fields("pttype C(3), inscl C(3)"));
    }
    workspace.execute("UPDATE l_ins SET pttype = 'UC' WHERE pttype = 'US'");
    build_charge_list(workspace);
}

Strings main_right_choices(Database& workspace) {
    return workspace.texts("SELECT inscl || ' : ' || name FROM l_maininscl ORDER BY rowid");
}

Strings charge_category_choices(Database& workspace) {
    return workspace.texts("SELECT Brevon || ' : ' || name FROM l_charge ORDER BY rowid");
}

void build_right_map(Context& context) {
    context.workspace.select_into("re_opip", R"(
        SELECT counted.pttype, ifnull((SELECT rtrim(inscl || ' : ' || ifnull(name, ''))
                                       FROM l_ins LEFT JOIN l_maininscl USING (inscl)
                                       WHERE l_ins.pttype = counted.pttype), ' :') AS ins_name, op, ip
        FROM (SELECT ifnull(held.code, '') AS pttype, count(DISTINCT seq) AS op, count(DISTINCT an) AS ip
              FROM (SELECT hn, seq, NULL AS an FROM opd UNION ALL SELECT hn, NULL, an FROM ipd)
              LEFT JOIN (SELECT hn, trim(inscl) AS code FROM ins GROUP BY 1, 2) AS held USING (hn)
              GROUP BY 1) AS counted
        ORDER BY op = 0, 1)",
                                  {}, parse_fields("pttype C(3), ins_name C(150), op N(10), ip N(10)"));
    if (read_map(context, saved_rights)) {
        context.workspace.execute(R"(
            UPDATE re_opip SET ins_name = trim(saved.name)
            FROM (SELECT pttype, name, min(rowid) FROM map_ins GROUP BY pttype) AS saved
            WHERE saved.pttype = re_opip.pttype AND ins_name GLOB ' :*' AND trim(saved.name) GLOB '[^:]*')");
    }
}

void build_charge_map(Context& context) {
    Workspace& workspace = context.workspace;
    workspace.select_into("imported_charges", "SELECT rowid AS charge, chrgitem FROM cha");
    workspace.select_into("h_item", R"(
        SELECT chrgitem AS hitem, ifnull(l_charge.Brevon || ' : ' || name, '') AS Brevon
        FROM (SELECT DISTINCT chrgitem FROM cha) LEFT JOIN l_charge ON l_charge.Brevon = chrgitem
        ORDER BY 1)",
                          {}, parse_fields("hitem C(2), Brevon C(200)"));
    if (read_map(context, saved_charges)) {
        workspace.execute(R"(
            UPDATE h_item SET Brevon = trim(saved.name)
            FROM (SELECT hitem, name, min(rowid) FROM map_chrgitem GROUP BY hitem) AS saved
            WHERE saved.hitem = h_item.hitem)");
    }
}

void save_code_maps(Context& context) {
    write_map(context, saved_charges);
    write_map(context, saved_rights);
    if (!context.workspace.has_table(saved_rights.table)) {
        context.workspace.select_into(saved_rights.table, saved_rights.source);
    }
}

Selection rows_of_right(Database& workspace, std::string_view table, std::string_view pttype) {
    workspace.select_into("right_rows",
                          fmt::format(R"(
        SELECT DISTINCT * FROM {}
        WHERE hn IN (SELECT hn FROM ins WHERE trim(inscl) = ?1) OR (?1 = '' AND hn NOT IN (SELECT hn FROM ins)))",
                                      TableName(table)),
                          {pttype});
    return {"right_rows"};
}

void convert_charge_codes(Database& workspace) {
    workspace.execute(R"(
        UPDATE cha SET chrgitem = substr(h_item.Brevon, 1, 2)
        FROM imported_charges JOIN h_item ON h_item.hitem = imported_charges.chrgitem
        WHERE cha.rowid = imported_charges.charge)");
}

void convert_right_codes(Database& workspace, const TableName& rights) {
    workspace.execute(fmt::format(R"(
        UPDATE {} SET inscl = rtrim(substr(ins_name, 1, 3))
        FROM re_opip
        WHERE re_opip.pttype = trim(inscl) AND ins_name <> '' AND ins_name NOT GLOB ' :*')",
                                  rights));
}

}  // namespace velmar::claims
