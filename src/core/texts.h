#pragma once

#include "core/dialogs.h"

namespace velmar::core_texts {

inline const std::string failure_title = "ไม่สามารถดำเนินการได้";
inline std::string unexpected_failure(std::string_view detail) {
    return "โปรแกรมทำงานนี้ไม่สำเร็จ\n(" + std::string(detail) + ")";
}
inline std::string no_such_screen(std::string_view name) {
    return "ไม่พบหน้าจอหรือโปรแกรมชื่อ " + std::string(name);
}

inline Message table_missing(std::string_view table) {
    return {"ไม่พบแฟ้มข้อมูล  " + std::string(table) + " กรุณาตรวจสอบ", "Not Conect Table", Icon::stop};
}
inline std::string unusable_unit_code(std::string_view unit) {
    return "รหัสหน่วยบริการ \"" + std::string(unit) + "\" ใช้ไม่ได้ ต้องเป็นตัวเลขหรือตัวอักษรภาษาอังกฤษเท่านั้น";
}
inline std::string setting_missing(std::string_view key, std::string_view file) {
    return "ยังไม่ได้กำหนดค่า " + std::string(key) + " ในแฟ้ม " + std::string(file) + " ของโฟลเดอร์โปรแกรม";
}
inline std::string secret_unreadable(std::string_view key, std::string_view file) {
    return "อ่านรหัสผ่าน " + std::string(key) + " ในแฟ้ม " + std::string(file) +
           " ไม่ได้ เนื่องจากถูกป้องกันไว้สำหรับผู้ใช้อื่นหรือเครื่องอื่น กรุณาเขียนรหัสผ่านใหม่หลังเครื่องหมาย =";
}
inline std::string invalid_date(std::string_view typed) {
    return "วันที่ \"" + std::string(typed) + "\" ไม่ถูกต้อง กรุณาระบุเป็น วัน/เดือน/ปี พ.ศ. เช่น 31/10/2567";
}
inline const std::string period_reversed = "ช่วงวันที่ไม่ถูกต้อง วันที่เริ่มต้นต้องไม่อยู่หลังวันที่สิ้นสุด";

inline const std::string zip_not_named = "please input ZIP file";
inline const std::string file_to_zip_not_named = "Please input file to ZIP";
inline std::string zip_not_found(const Path& archive) {
    return "not found file : " + to_text(archive);
}

inline std::string layout_damaged(const Path& file, std::string_view detail) {
    return "แบบรายงาน " + to_text(file) + " ไม่ถูกต้อง\n(" + std::string(detail) + ")";
}
inline std::string printed_at(std::string_view time) {
    return "Velmar2010   พิมพ์เมื่อ " + std::string(time);
}
inline const std::string printer_failed = "พิมพ์รายงานไม่สำเร็จ กรุณาตรวจสอบเครื่องพิมพ์";

inline const Message quit_question{"ออกโปรแกรม", "ออกโปรแกรม", Icon::question};
inline const Message unit_saved{"บันทึกข้อมูลหน่วยบริการข้อมูลเสร็จเรียบร้อย", "บันทึก"};
inline const Message nothing_processed{"ต้องประมวลผลข้อมูลก่อน", "ยังไม่ประมวลผลข้อมูล"};
inline const std::string file_format_help =
    "รูปแบบของ สนย. คือ แฟ้มข้อมูลเป็น Text File ไม่มี Header และชื่อแฟ้มเป็นคำเต็ม เช่น person,diag,service ";

}  // namespace velmar::core_texts
