/*
 * Holds the wording that the code lists, the drug catalogue and the maintenance programs show to
 * the user. Fixed texts are constants, and texts with counts, names or paths are functions that
 * fill them in. A `Message` adds a title and, where needed, an icon, while plain strings serve as
 * reasons, notices or the text of an Error. Several texts promise that nothing was imported or
 * that the old list still stands, so the code that uses them must keep that promise.
 */
#pragma once

#include <fmt/format.h>

#include "core/dialogs.h"
#include "platform/text.h"

namespace velmar::codes::texts {

// Workbooks

inline const std::string excel_not_found = "Excel file not found";
// Names all the missing columns at once, so the user can correct the heading row in one go. It
// also says that nothing has been imported, so it must be raised before the first row is written.
inline std::string columns_missing(std::string_view sheet, const Strings& columns) {
    return fmt::format("แผ่นงาน {} ไม่มีคอลัมน์ {}\nกรุณาตรวจสอบชื่อคอลัมน์ในแถวแรก ยังไม่ได้นำเข้าข้อมูลใด", sheet,
                       join(columns, ", "));
}
// Asks the user to turn the cell into text and import again. `row` has to be the number that the
// spreadsheet shows, or the user will look at the wrong line. With `is_date` false the cell is
// called a number.
inline std::string cell_not_accepted(std::size_t row, std::string_view column, bool is_date) {
    return fmt::format(
        "แถวที่ {} คอลัมน์ {} เป็นข้อมูลชนิด{} ซึ่งใช้กับคอลัมน์นี้ไม่ได้\n"
        "กรุณาแก้ไขให้เป็นข้อความ (Text) แล้วนำเข้าใหม่ ยังไม่ได้นำเข้าข้อมูลใด",
        row, column, is_date ? "วันที่" : "ตัวเลข");
}

// The catalogue

inline Message not_ready(std::string_view lines) {
    return {fmt::format("ไม่สามารถส่งข้อมูลได้ เนื่องจาก \n{}", lines), "ข้อมูลไม่ครบถ้วน"};
}
// This and the next five texts begin with an arrow and carry no line break, so whoever puts
// several into `not_ready` has to break the lines between them.
inline const std::string no_productcat = "-> ไม่ระบุประเภทยาและเวชภัณฑ์ (ProductCat)";
inline const std::string no_ised = "-> ไม่ระบุประเภทบัญชียา (ISED)";
inline const std::string no_updateflag = "-> ไม่ระบุสถานะข้อมูล (UpdateFlag)";
inline const std::string no_datechange = "-> ไม่ระบุวันที่ปรับปรุงข้อมูล (DateChange)";
inline const std::string no_dateupdate = "-> ไม่ระบุวันที่ปรับปรุงข้อมูลราคา (dateupdate)";
inline const std::string no_dateeffect = "-> ไม่ระบุวันที่มีผลบังคับใช้ (DateEffective)";
inline const Message no_drug_chosen{"กรุณาเลือกรายการยาก่อน", "ยังไม่ได้เลือกรายการยา"};

inline const Message import_drugs_question{"ต้องการนำเข้ารายการยาของโรงพยาบาล \nต้องอยู่ในรูปแบบไฟล์ Excel ตามมาตรฐานของ สกส.",
                                           "นำเข้ารหัสยา", Icon::question};
// The count is set right in ten places: 42 comes out as eight blanks and 42. A longer number
// widens the text and is not cut.
inline Message import_rows_question(std::size_t rows) {
    return {fmt::format("มีจำนวนข้อมูลรายการยาทั้งหมด {:>10}  รายการ \nต้องการนำเข้าข้อมูลหรือไม่ ?", rows), "นำเข้าข้อมูลรายการยา",
            Icon::question};
}
// The line about dates appears only when there were some. It tells the user that years of the
// Buddhist era were read as Christian ones; the two differ by 543, so 2567 is 2024.
inline Message drugs_imported(std::int64_t added, std::int64_t changed, std::int64_t buddhist_dates) {
    std::string text =
        fmt::format("รับข้อมูลรายการยาใหม่ ={:>10} รายการ\nปรับปรุงข้อมูลรายการยา ={:>10} รายการ", added, changed);
    if (buddhist_dates > 0) {
        text += fmt::format("\nวันที่ที่ระบุปีเป็น พ.ศ. อ่านเป็น ค.ศ. ={:>10} วันที่", buddhist_dates);
    }
    return {text, "รับข้อมูลรายหารยา รพ."};
}
inline const Message empty_catalogue_question{"ต้องการล้างข้อมูลยา", "ลบข้อมูล", Icon::stop};
// Says that the drug data are already gone and only the file could not be made smaller, so it fits
// only after the deletion has taken effect.
inline Message not_compacted(std::string_view reason) {
    return {fmt::format("ล้างข้อมูลยาแล้ว แต่ยังลดขนาดแฟ้มไม่ได้\n{}", reason), "ลบข้อมูล", Icon::warning};
}

inline const Message save_question{"บันทึกข้อมูล ", "บันทึกข้อมูล", Icon::question};
inline const std::string drug_code_missing = "ยังไม่ได้ระบุรหัสยา รพ. (1.HospDrugCode) จึงบันทึกไม่ได้";
inline const Message add_question{"เพิ่มข้อมูลรายการยา ", "เพิ่มข้อมูล", Icon::question};
// For a drug that has already been sent: the text explains that cancelling it means setting
// UpdateFlag to D. `delete_question` speaks of removing the row instead.
inline Message cancel_question(std::string_view code, std::string_view name) {
    return {fmt::format("ข้อมูลยารหัสยา {}\n ชื่อยา รพ. = {}\n ได้ถูกส่งไปแล้ว ถ้าต้องการยกเลิกต้องแก้ไข UpdateFlag = D \n"
                        "ต้องการยกเลิกหรือไม่ ?",
                        code, name),
            "ยกเลิกรายการยา", Icon::question};
}
inline Message delete_question(std::string_view code, std::string_view name) {
    return {fmt::format("ต้องการลบข้อมูลยา \nรหัสยา รพ. = {}\nชื่อยา รพ. = {}", code, name), "ลบข้อมูล", Icon::stop};
}
inline const Message map_question{
    "ต้องการปรับปรุงรหัส TMT จากรหัสมาตร 24 หลัก \nโปรแกรมจะดำเนินการปรับปรุงรหัส TMT โดยนำรหัส 24 หลักไปเปรียเทียบ", "ค้นหารหัส TMT",
    Icon::question};
inline Message mapped(std::int64_t rows) {
    return {fmt::format("ทำการค้นหารหัส TMTID จากรหัส 24 หลัก เรียบร้อยแล้ว \nจำนวนที่ค้นหาเปรียบเทียบได้ {:>10} รายการ", rows),
            "ค้นหารหัส TMTID "};
}
// The text calls these the drugs that have a TMT code, so `rows` must leave out those without one.
inline Message export_question(std::size_t rows) {
    return {fmt::format("ต้องการส่งข้อมูล Drug Catalog ที่มีรหัส TMT จำนวน {:>10} รายการ", rows), "ส่งข้อมูล Drug Catalog",
            Icon::question};
}
inline Message exported(const Path& file) {
    return {fmt::format("ส่งข้อมูลไปที่แฟ้ม {}   เรียบร้อยแล้ว ", to_text(file)), "ส่งข้อมูล"};
}

// The national lists

inline const Message import_tmt_question{"ต้องการนำเข้ารายการยา TMT \nต้องอยู่ในรูปแบบไฟล์ Excel = MasterTMT_yyyymmdd",
                                         "นำเข้ารหัสยา", Icon::question};
// Speaks of new products only. A workbook that merely refreshes known products is reported with 0.
inline Message tmt_imported(std::int64_t added) {
    return {fmt::format("รับข้อมูลรายการยา TMT รายการใหม่ จำนวน {:>10}  รายการ", added), "รับรายการยา TMT"};
}

inline const Message no_drug_list_file{"ไม่พบแฟ้มข้อมูลรหัสยามาตรฐาน", "ไม่พบแฟ้ม"};
// States the expected form, tab-separated with the drug code in the fifth column, and says that
// the old list is still there. It must therefore be raised before that list is touched.
inline std::string not_a_drug_list(const Path& file) {
    return fmt::format(
        "แฟ้ม {} ไม่มีรหัสยามาตรฐาน 24 หลัก\nต้องเป็นแฟ้มข้อความคั่นด้วย TAB ที่มีรหัสยาในคอลัมน์ที่ 5 "
        "รหัสยามาตรฐานเดิมยังคงอยู่",
        to_text(file));
}
inline Message drug_list_received(std::int64_t rows) {
    return {fmt::format("รับข้อมูลรหัสยามาตรฐานเรียบร้อยแล้ว  จำนวน {} รายการ", rows), "รับข้อมูลรหัสยามาตรฐาน"};
}

inline const Message no_unit_list_file{"ไม่พบแฟ้มข้อมูลรหัสหน่วยบริการ", "ไม่พบแฟ้ม"};
// Expects fields separated by | that start with a five-digit code and the unit's name. It too says
// that the old codes remain.
inline std::string not_a_unit_list(const Path& file) {
    return fmt::format(
        "แฟ้ม {} ไม่มีรหัสหน่วยบริการ\nต้องเป็นแฟ้มข้อความคั่นด้วย | ที่ขึ้นต้นด้วยรหัส 5 หลักและชื่อหน่วยบริการ "
        "รหัสหน่วยบริการเดิมยังคงอยู่",
        to_text(file));
}
inline Message units_saved(std::int64_t added) {
    return {fmt::format("บันทึกข้อมูลรหัสหน่วยบริการเรียบร้อยแล้ว  จำนวน {} รายการ", added), "บันทึกข้อมูล"};
}

// The maintenance programs

inline const Message delete_raw_data{"Delete Raw Data", "delete", Icon::question};
inline const Message raw_data_deleted{"Delete Complete", "", Icon::none};
// The three file choices follow one another and all ask for txt, so the wording is what tells the
// user which file is wanted.
inline const FileChoice drugs_to_add{"txt", "รหัสยาที่เพิ่ม ชุดที่ 1"};
inline const FileChoice further_drugs_to_add{"txt", "รหัสยาที่เพิ่ม ชุดที่ 2"};
inline const FileChoice drugs_to_withdraw{"txt", "รหัสยาที่ยกเลิก"};
// `rebuild` wraps every Error in this text, with the cause on the second line. It says that the
// old list is still complete, which holds as long as the replacement is committed in one piece.
inline std::string list_not_rebuilt(std::string_view list, std::string_view reason) {
    return "ปรับปรุงรายการ " + std::string(list) + " ไม่สำเร็จ รายการเดิมยังอยู่ครบ\n" + std::string(reason);
}
inline const std::string nothing_fetched = "ไม่พบรายการในฐานข้อมูล";

}  // namespace velmar::codes::texts
