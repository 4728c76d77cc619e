/*
 * Keeps the Thai wording that the store, gather, export and online check steps show to the user.
 * Fixed texts are inline constants, so every source that includes them shares one object, while
 * texts that carry a file, path, count or reason are functions that build them at the call. A
 * `Message` brings its own caption, and an icon where one is given. Plain strings go where the
 * caller supplies the frame, as `checking` does for a progress panel and `no_store_key` for a
 * thrown `Error`.
 */
#pragma once

#include "core/dialogs.h"
#include "platform/text.h"

namespace velmar::store_export::texts {

// Storing

inline const Message confirm_store21{"ข้อมูลจะถูกจัดเก็บเฉพาะที่ผ่านการตรวจสอบเท่านั้น \nยืนยันการจัดเก็บข้อมูล ?", "ส่งข้อมูล"};
// Promises no filter, unlike the text for 21 files: `write_to_store` takes only rows with
// `pro_result = 1` for f21, but all working rows for f43.
inline const Message confirm_store43{"จัดเก็บข้อมูล \nยืนยันการจัดเก็บข้อมูล ?", "ส่งข้อมูล"};
inline const Message stored{"จัดเก็บข้อมูลเรียบร้อย", "จัดเก็บข้อมูล"};
// The wording states the rule by which `keep_one_copy_of_each_key` chooses the stored copy, so the
// two must change together. Each entry of `files` gets a line of its own.
inline Message keys_written_twice(const Strings& files) {
    return {
        "แฟ้มต่อไปนี้มีรหัสข้อมูลเดียวกันมากกว่า 1 รายการ และค่าไม่ตรงกัน จึงจัดเก็บไว้เพียงรายการเดียว "
        "คือรายการแรกที่ผ่านการตรวจสอบ หรือถ้าไม่มีรายการใดผ่าน รายการที่ไม่ได้ถูกตรวจว่าซ้ำ\n" +
            join(files, "\n"),
        "จัดเก็บข้อมูล"};
}
// For `person` and 3 this gives "PERSON : 3 รหัส".
inline std::string keys_of_file(std::string_view file, std::int64_t keys) {
    return upper(file) + " : " + std::to_string(keys) + " รหัส";
}
inline const Message nothing_ticked_to_store{"กรุณาเลือกแฟ้มที่ต้องการจัดเก็บก่อน", "ยังไม่เลือกแฟ้ม", Icon::warning};
inline const std::string nothing_to_store = "ยังไม่มีข้อมูลให้จัดเก็บ กรุณานำเข้าและตรวจสอบข้อมูลก่อน";
inline const std::string no_unit_in_data = "ไม่พบรหัสหน่วยบริการในแฟ้มที่เลือก จึงจัดเก็บข้อมูลไม่ได้";
inline std::string no_store_key(std::string_view file) {
    return "ไม่พบแฟ้ม " + std::string(file) + " ในรายการแฟ้มมาตรฐาน จึงจัดเก็บข้อมูลไม่ได้";
}

// Gathering

inline const Message no_store{"ไม่พบข้อมูลที่จัดเก็บไว้", "ไม่พบข้อมูล"};
inline const Message gathered{"รวบรวมข้อมูลเพื่อส่งออกเรียบร้อย !!!", "รวบรวมข้อมูล"};
inline const Message nothing_gathered{"ไม่พบข้อมูลที่ต้องส่งออกตามเงื่อนไขที่เลือก", "ไม่พบข้อมูล"};
inline const std::string not_gathered = "ยังไม่มีข้อมูลที่รวบรวมไว้ กรุณากดปุ่ม รวบรวม ก่อน";
// The store and export screens share the table `cur2send2`, so opening one can replace the list
// that another still shows.
inline const std::string list_closed = "รายการแฟ้มถูกปิดไปเมื่อเปิดหน้าจออื่น กรุณาปิดหน้าจอนี้แล้วเปิดใหม่";

// Packages

inline const Message nothing_ticked{"กรุณาเลือกแฟ้มที่ต้องการส่งก่อน !!!", "ยังไม่เลือกแฟ้ม", Icon::warning};
inline const Message confirm_export21{"ข้อมูลจะถูกส่งเฉพาะที่ผ่านการตรวจสอบเท่านั้น \nยืนยันการส่งข้อมูล ?", "ส่งข้อมูล"};
inline const Message confirm_export43{
    "ข้อมูลจะถูกส่งทั้งที่ผ่านการตรวจสอบและไม่ผ่านการตรวจสอบขั้นต้น \n"
    "** กรณีตรวจสอบกับ Tulk. จะส่งเฉพาะข้อมูลที่ยังไม่เคยส่งหรือส่งแล้วไม่ผ่านเท่านั้น\n"
    "ยืนยันการส่งข้อมูล ?",
    "ส่งข้อมูล"};
inline Message exported21(const Path& folder) {
    return {"ส่งออกข้อมูลในรูปแบบ 21 แฟ้ม เก็บไว้ที่ " + folder_text(folder), "ส่งออกเรียบร้อย"};
}
// Nothing is put between folder and file name here, so the text of `folder_text` has to end in a
// separator.
inline Message exported43(const Path& archive) {
    return {"ส่งออกข้อมูลในรูปแบบ 43 แฟ้ม เก็บไว้ที่ " + folder_text(archive.parent_path()) + to_text(archive.filename()),
            "ส่งออกเรียบร้อย"};
}
inline const Message nothing_left_to_send{"แฟ้มที่เลือกไม่มีข้อมูลที่ต้องส่งแล้ว จึงไม่ได้สร้างแฟ้มส่งออก", "ส่งข้อมูล"};
inline std::string writing(std::string_view member) {
    return "กำลังส่งออก : " + std::string(member);
}
// Tells the user that no row has been marked as exported, so it fits only a failure that leaves no
// such marks behind.
inline std::string export_failed(std::string_view reason) {
    return "ส่งออกข้อมูลไม่สำเร็จ ยังไม่มีรายการใดถูกบันทึกว่าส่งออกแล้ว\n" + std::string(reason);
}
inline std::string no_structure(std::string_view file) {
    return "ส่งออกข้อมูลไม่สำเร็จ เพราะไม่พบโครงสร้างแฟ้ม " + std::string(file);
}
inline const std::string chunk_too_small = "จำนวนรายการ Person ต่อแฟ้มต้องไม่น้อยกว่า 1";

// The organisation's service

inline const Message confirm_check{
    "ต้องการตรวจสอบข้อมูลที่ส่งผ่านแล้วกับ Tulk. \n*** เนื่องจากเป็นการตรวจสอบ ออนไลน์ จะใช้เวลาพอสมควร", "ตรวจสอบข้อมูลที่ส่งผ่านแล้ว",
    Icon::question};
inline const std::string checking = "กำลังตรวจสอบข้อมูล.....";
inline const Message checked{"ตรวจสอบข้อมูลที่ส่งผ่าน Tulk. เรียบร้อย", "ตรวจสอบข้อมูล"};
inline std::string check_failed(std::string_view table, std::string_view reason) {
    return "ตรวจสอบแฟ้ม " + std::string(table) + " กับ Tulk. ไม่สำเร็จ\n" + std::string(reason);
}
inline std::string service_refused(int status) {
    return "ระบบของ Tulk. ตอบกลับด้วยข้อผิดพลาด (HTTP " + std::to_string(status) + ")";
}
inline std::string host_not_https(std::string_view key) {
    return "ค่า " + std::string(key) + " ในแฟ้ม services.ini ต้องเป็นชื่อเครื่องแม่ข่าย หรือขึ้นต้นด้วย https://";
}

}  // namespace velmar::store_export::texts
