/*
 * Holds the wording the claims code shows to its users: fixed messages as constants, and functions
 * that put counts, names or reasons into a sentence. A Message carries text, title and mostly an
 * icon, while plain strings serve as progress lines, error reasons or parts of a longer text. The
 * functions merely format what they are given, so callers must hand over figures and names that
 * are already right. Some constants are more than wording, since code elsewhere compares with them
 * or appends them.
 */
#pragma once

#include <algorithm>

#include <fmt/format.h>

#include "core/dialogs.h"
#include "platform/text.h"

namespace velmar::claims::texts {

// The claim set

inline const std::string zip_prompt = "ให้เลือกไฟล์ zip ของ 12/16 แฟ้ม";
inline const Message no_zip_chosen{"เลือกแฟ้มข้อมูล 12 แฟ้มก่อน (อยู่ในรูปแบบ ZIP file)", "ยังไม่เลือกแฟ้ม", Icon::warning};
inline const Message nothing_imported{"นำเข้าแฟ้มข้อมูล 12 แฟ้มก่อน ", "ยังไม่เลือกแฟ้ม", Icon::warning};
inline const Message pre_audit_question{"ต้องการตรวจสอบข้อมูลเบื้องต้นหรือไม่ ?", "ตรวจสอบข้อมูล", Icon::question};
// Tells the user that rule IN01 was left out because there is no saved map_ins.txt, and that
// comparing the rights, exporting once and importing again will bring it in.
inline const Message no_saved_right_map{
    "ยังไม่มีการเปรียบเทียบรหัสสิทธิที่บันทึกไว้ (map_ins.txt) จึงไม่ได้ตรวจสอบ IN01\n"
    "ให้เปรียบเทียบรหัสสิทธิและส่งออกหนึ่งครั้ง แล้วนำเข้าข้อมูลใหม่",
    "ตรวจสอบข้อมูล", Icon::warning};
inline const std::string unnamed_essential_drug = "ยาในบัญชียาหลักที่ไม่สามารถระบุได้";
inline const std::string unnamed_other_drug = "ยานอกบัญชียาหลักที่ไม่สามารถระบุได้";

inline std::string auditing(std::string_view code) {
    return fmt::format("กำลังตรวจสอบ : {}", code);
}
inline std::string writing(std::string_view file) {
    return fmt::format("กำลังส่งออก : {}", file);
}
// Adds the ending .XLS itself, so `name` comes without one. Nothing is put between folder and
// name, so the text of the folder has to bring its own separator.
inline Message sheet_written(const Path& folder, std::string_view name) {
    return {fmt::format("ส่งข้อมูลออกเป็นแฟ้ม Excel ไปที่ {}{}.XLS", folder_text(folder), name), "ส่งออก Excel"};
}
// The count is right-aligned in ten places: 25 is shown after eight blanks of padding. Longer
// numbers are not cut.
inline Message right_use_question(std::int64_t rows) {
    return {fmt::format("พบข้อมูลสิทธิข้าราชการและพนักงานส่วนท้องถิ่นไม่ใช้สิทธิเบิก (UUC='2') {:>10}  รายการ\n"
                        "ต้องการปรับสถานะเป็นใช้สิทธิหรือไม่ ?",
                        rows),
            "ปรับข้อมูล", Icon::warning};
}
// Shared by the two export questions below, which append it while they are initialised. It has to
// stay above them, or they would be built from a string that does not exist yet.
inline const std::string export_changes =
    "\n- ข้อมูลสิทธิจาก 2 หลักเป็น 3 หลัก\n- ข้อมูลหมวดค่าใช้จ่ายตามที่ทำการเปรียบเทียบไว้\n- ข้อมูลรหัสยาที่ไม่ครบ 24 หลัก ";
inline const Message export_question{
    "ต้องการส่งออกข้อมูลเป็น 16 แฟ้มให้ Brevon โดยมีการปรับเปลี่ยนข้อมูลบางส่วนดังนี้ " + export_changes, "ส่งข้อมูลให้ Brevon",
    Icon::question};
inline const Message vug_export_question{
    "ต้องการส่งออกข้อมูลเป็น 16 แฟ้มให้ Brevon-VUG โดยมีการปรับเปลี่ยนข้อมูลบางส่วนดังนี้ " + export_changes, "ส่งข้อมูลให้ Brevon VUG",
    Icon::question};
// Rows counted for one file. `exported` matches two lists of these by the exact file name, so both
// must spell it alike, including upper and lower case.
struct FileCount {
    std::string file;
    std::int64_t rows = 0;
};
using FileCounts = std::vector<FileCount>;

/// Stands for the persons who have no right at all.
inline const std::string no_right_code = "(ไม่มีรหัสสิทธิ)";
// The three counts have the same type, so the compiler will not notice if they are swapped:
// persons first, then outpatient visits, then admissions. The rights are joined with commas, and
// no_right_code can stand among them.
inline Message leave_out_question(const Strings& rights, std::int64_t persons, std::int64_t visits,
                                  std::int64_t admissions) {
    return {fmt::format("สิทธิต่อไปนี้ยังไม่ได้เปรียบเทียบเป็นสิทธิหลักที่ส่งได้ : {}\n"
                        "ผู้ป่วย {} ราย (ผู้ป่วยนอก {} ครั้ง ผู้ป่วยใน {} ครั้ง) จะไม่ถูกส่งออก\n"
                        "ต้องการส่งออกโดยไม่รวมผู้ป่วยเหล่านี้หรือไม่ ?\n"
                        "หากไม่ต้องการ ให้เลือกสิทธิหลักในช่อง ชื่อสิทธิประโยชน์ แล้วส่งออกอีกครั้ง",
                        join(rights, ", "), persons, visits, admissions),
            "ผู้ป่วยที่ไม่ถูกส่งออก", Icon::warning};
}
/// With the rows written into each file, and those left out where there are any.
inline Message exported(const Path& folder, const FileCounts& written, const FileCounts& left_out) {
    std::string text = fmt::format("ส่งข้อมูลไปที่ {} เรียบร้อยแล้ว", folder_text(folder));
    // One line for each file written, in the order given. With opd at 120 rows written and 3 left
    // out, the line reports both 120 and 3; with 0 left out, or no entry in left_out, it ends
    // after 120. A file that appears in left_out alone is not mentioned.
    for (const FileCount& file : written) {
        text += fmt::format("\n{} : ส่ง {} รายการ", file.file, file.rows);
        const auto left = std::ranges::find(left_out, file.file, &FileCount::file);
        if (left != left_out.end() && left->rows > 0) {
            text += fmt::format(" ไม่ส่ง {} รายการ", left->rows);
        }
    }
    return {text, "Send Complete"};
}

// Rights

inline const Message no_login{"กรุณาระบุผู้ใช้ หรือ รหัสผ่านในการตรวจสอบสิทธิ (chk......)", "ไม่พบรหัสผู้ใช้งาน", Icon::warning};
inline const Message short_citizen_number{"กรุณาใส่เลขประชาชนที่ต้องการตรวจสอบสิทธิให้ถูกต้อง", "เลขประชาชนไม่ถูกต้อง",
                                          Icon::warning};
// Also serves as a value: rights_answer takes any status other than this text as alarming. The
// other status texts must therefore differ from it.
inline const std::string alive = "ปกติ";
// One text for two causes, an unknown person and a refused login, because the check in status_of
// sees just that no element besides person_id has a value.
inline const std::string no_rights_data = "ไม่ได้รับข้อมูลสิทธิ : ไม่พบบุคคลนี้ หรือบริการไม่รับชื่อผู้ใช้และรหัส";
// Expects the year already in the Buddhist era and the rest of the date with its leading
// separator: 2557 and "-11-05" read as 2557-11-05.
inline std::string dead_since(int year, std::string_view month_and_day) {
    return fmt::format("สถานะตาย จำหน่ายโดย สนบท. ( ณ {:04}{})", year, month_and_day);
}

inline const std::string rechecking = "กำลังตรวจสอบสิทธิ";
// The cast is there because `grouped` is handed a double; row counts are far below the size at
// which a double loses whole numbers.
inline Message rechecked(std::int64_t rows) {
    return {fmt::format("ตรวจสอบสิทธิแล้ว {} รายการ", grouped(static_cast<double>(rows))), "ตรวจสอบสิทธิ"};
}
// `done` counts the persons finished before the failure and `all` the whole table. The reason goes
// first, on a line of its own.
inline Message recheck_stopped(std::string_view reason, std::int64_t done, std::int64_t all) {
    return {fmt::format("{}\nตรวจสอบสิทธิได้เพียง {} รายการแรก จาก {} รายการ", reason, done, all), "ตรวจสอบสิทธิไม่ครบ",
            Icon::stop};
}
inline std::string fields_missing(const Strings& fields) {
    return fmt::format("แฟ้มที่เลือกไม่มีฟิลด์ {} กรุณาตรวจสอบว่าเลือกแฟ้มถูกต้อง", join(fields, ", "));
}

inline const Message no_member_file{"ให้เลือกแฟ้มก่อน", "ไม่พบข้อมูล", Icon::stop};
inline const std::string no_member_lines = "แฟ้มที่เลือกไม่ใช่แฟ้มรายชื่อผู้ประกันตน : ไม่มีบรรทัดที่ขึ้นต้นด้วยเลขประชาชน";
inline const std::string merging = "กำลังรับข้อมูลสิทธิ";

// Claim status

inline const std::string no_rows_to_ask_about = "ไม่มีข้อมูลที่มีรหัสหน่วยบริการและวันที่รับบริการให้ตรวจสอบ";
// The table name is shown in capitals, however the caller writes it.
inline std::string table_not_imported(std::string_view table) {
    return fmt::format("ไม่พบข้อมูลแฟ้ม {} ให้รับข้อมูล 43 แฟ้มที่มีแฟ้มนี้เข้ามาก่อน", upper(table));
}
inline std::string zone_not_served(std::string_view unit) {
    return fmt::format("หน่วยบริการ {} ไม่อยู่ในเขตที่เปิดให้ตรวจสอบสถานะการส่งข้อมูล", unit);
}

// Brevon's database

inline const Message cannot_connect{
    "Can't Connect Brevon Data\nการตั้งค่าการเชื่อมต่อกับ Server ไม่ถูกต้อง หรือ ไม่พบ Connector -> MYSQLODBC 3.51 ", "Brevon",
    Icon::none};
inline std::string no_Brevon_settings(const Path& file) {
    return fmt::format("ไม่พบแฟ้ม {}\nกรุณาตรวจสอบโฟลเดอร์ของโปรแกรม Brevon ซึ่งต้องลงท้ายด้วย \\", to_text(file));
}
inline std::string not_mysql(const Path& file) {
    return fmt::format("แฟ้ม {} ไม่ได้ระบุฐานข้อมูลชนิด MySql", to_text(file));
}
/// `stopped_at` and `written` name claims as the user knows them.
inline std::string claims_stopped(std::string_view reason, std::string_view stopped_at, const Strings& written) {
    // Of type ptrdiff_t like the result of std::ssize, because std::min needs both arguments to
    // have one type.
    constexpr std::ptrdiff_t most_shown = 60;
    // Keeps the tail of the list, which holds the claims nearest to the stop. With 75 written, the
    // text gives the number 75, then "… " and the last 60; with 60 or fewer, all are listed and
    // the mark is absent.
    const Strings last(written.end() - std::min(std::ssize(written), most_shown), written.end());
    const std::string done = written.empty() ? "ยังไม่มีรายการที่บันทึก"
                                             : fmt::format("บันทึกแล้ว {} รายการ : {}{}", written.size(),
                                                           last.size() < written.size() ? "… " : "", join(last, ", "));
    return fmt::format("{}\nหยุดที่ {} ซึ่งบันทึกไม่สำเร็จ\n{}", reason, stopped_at, done);
}

inline const Message no_claim_listed{"ให้รวบรวมข้อมูลก่อน", "ไม่พบข้อมูล", Icon::warning};
// `which` completes the first line of the question: a single claim, or every_failed_claim for the
// whole lot.
inline Message rewrite_question(std::string_view which) {
    return {fmt::format("ต้องการปรับปรุงรายการยาที่ไม่พบใน Drug Catalogue  {}\n"
                        "จะทำการปรับรหัสยาที่ไม่พบใน Drug Catalogue เป็น TulkED,TulkNED \n"
                        "ทำให้สามารถส่งข้อมูลให้กับ Tulk.ได้ และราคารวมไม่เปลี่ยนแปลง",
                        which),
            "ปรับปรุงรายการยา"};
}
inline const std::string every_failed_claim = "ทุกรายการที่ ERROR (ตัวแดง)";
inline std::string rewriting(std::string_view an) {
    return fmt::format("กำลังปรับข้อมูล AN = {}", an);
}
inline const Message rewritten{"ปรับข้อมูลยาเรียบร้อย", "ปรับข้อมูลยา"};
// Shown when a listed claim is no longer in the database. It asks the user to gather again, as the
// list on the screen is then out of date.
inline const std::string claim_gone = "ไม่พบรายการนี้ในฐานข้อมูล Brevon แล้ว ให้กด รวบรวม อีกครั้ง";
// Adds to the reason that the former drug lines are still stored and that gathering again puts
// them back; lines_put_back is the message that reports this.
inline std::string lines_left_aside(std::string_view reason) {
    return fmt::format("{}\nรายการยาเดิมยังเก็บไว้ในฐานข้อมูล ให้กด รวบรวม อีกครั้งเพื่อคืนรายการยา", reason);
}
inline Message lines_put_back(const Strings& claims) {
    return {fmt::format("คืนรายการยาเดิมของการปรับข้อมูลที่ค้างอยู่แล้ว : Brevon_no {}", join(claims, ", ")), "ปรับข้อมูลยา"};
}

// This reason and the next end in a comma, so another can be appended directly without a
// separator.
inline const std::string outside_age_band = "อายุไม่อยู่ในกลุ่มเป้าหมาย,";
inline const std::string tooth_not_named = "ไม่ระบุซี่ฟัน,";
// Takes the bare file name and adds .txt itself.
inline std::string member_missing(std::string_view file) {
    return fmt::format("ไม่พบแฟ้ม {}.txt ที่อ่านได้ในแฟ้ม ZIP ที่เลือก", file);
}
inline const Message dental_question{"ส่งข้อมูลบริการทันตกรรมนักเรียนเข้าโปรแกรม Brevon ?", "ส่งข้อมูลให้ Brevon", Icon::question};
inline const Message dental_sent{"ส่งข้อมูลให้ Brevon เรียบร้อยแล้ว\n** ให้เข้าไปตรวจสอบข้อมูลในโปรแกรม Brevon ต่อไป ",
                                 "ส่งข้อมูลให้ Brevon", Icon::none};

}  // namespace velmar::claims::texts
