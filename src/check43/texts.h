/*
 * Holds the Thai messages that the import, its repairs and the launchers show, and the reasons
 * noted for tables that could not be loaded. A Message gives the text, then the title, then in
 * some cases an icon. `inline` lets several sources include the header and share one object for
 * each message.
 */
#pragma once

#include "core/dialogs.h"

namespace velmar::check43_texts {

inline const Message no_known_member{"ไม่พบแฟ้มของข้อมูล 43 แฟ้ม (เช่น PERSON.txt, SERVICE.txt) ใน ZIP file ที่เลือก",
                                     "ไม่พบแฟ้มข้อมูล", Icon::warning};

/// Why a working table is missing, when a later step needs it.
inline std::string not_in_zip(std::string_view file) {
    // Begins with "because", so it has to follow a sentence that says what is missing.
    return "เพราะไม่มีแฟ้ม " + std::string(file) + ".txt ใน ZIP file ที่นำเข้า";
}
// Points back to what was told during loading, so the load's faults must have been shown by then.
inline std::string refused_on_import(std::string_view file) {
    return "เพราะรับข้อมูลแฟ้ม " + std::string(file) + ".txt ไม่ได้เมื่อนำเข้า ตามที่แจ้งไว้ตอนรับข้อมูล กรุณาแก้ไขแฟ้มแล้วรับข้อมูลใหม่";
}

inline const Message merge_charges_question{
    "พบความซ้ำซ้อนของข้อมูล CHARGE_IPD ต้องการปรับแก้ไขหรือไม่ ?\n"
    "** จะทำการรวมจำนวนครั้งและราคาในกลุ่มรหัสค่าใช้จ่ายเดียวกัน (CHARGELIST) **",
    "ปรับข้อมูลซ้ำซ้อน"};
inline const Message lab_codes_question{
    "พบข้อมูลรหัสการตรวจ LABTEST ไม่ใช่มาตรฐาน 7 หลัก ต้องการให้โปรแกรมแก้ไขหรือไม่ ?\n"
    "** จะทำการแปลงรหัส 2 หลักเป็นรหัส 7 หลักตามมาตรฐาน เมื่อปรับข้อมูลแล้วจะต้องจัดเก็บในโปรแกรม Velmar2010 "
    "แล้วส่งออกจากโปรแกรมใหม่ จึงจะได้ข้อมูลที่มีการปรับแก้ไขแล้ว**",
    "ปรับข้อมูลรหัสมาตรฐาน"};
inline const Message older_layout_question{
    "แฟ้มข้อมูล ไม่ใช่ โครงสร้าง 43 แฟ้ม version 2.3  ต้องการปรับให้เป็นโครงสร้างปัจจุบันหรือไม่ ?", "โครงสร้างข้อมูลเดิม", Icon::none};
inline const Message no_person_for_upgrade{"ไม่พบแฟ้ม person ไม่สามารถปรับโครงสร้างได้", "ไม่สามารถดำเนินการได้"};
// States the limit of five characters, which relabel tests and the import screen's text box also
// sets; the three have to change together.
inline const Message unusable_new_unit{
    "ไม่ได้เปลี่ยนข้อมูลให้เป็นหน่วยงานใหม่ กรุณาระบุรหัสหน่วยบริการเป็นตัวเลขหรือตัวอักษรไม่เกิน 5 หลัก แล้วรับข้อมูลอีกครั้ง",
    "รหัสหน่วยบริการไม่ถูกต้อง", Icon::warning};

// Only a warning: it says that these rules go beyond those of Tulk., and the check goes on after
// it.
inline const Message stricter_rules_warning{
    "คำเตือน !!! การประมวลผลข้อมูลแบบละเอียด \n"
    " เงื่อนไขการตรวจสอบข้อมูล *** ไม่ใช่เงื่อนไขของ Tulk. *** แต่เป็นเงื่อนไขที่กำหนดขึ้นที่มากกว่า Tulk. "
    "เพื่อให้ข้อมูลมีความเชื่อถือมากที่สุดในทุกแฟ้ม \n"
    "โดยการอ้างอิงโครงสร้างและมาตรฐานของ สำนักนโยบายและยุทธศาสตร์ กระทรวงสาธารณสุข ",
    "การตรวจสอบแบบละเอียด", Icon::warning};
// Names zones 3 and 8, the same two as in the query of passes_zone_gate.
inline const Message outside_the_zones{"ขออภัย ระบบเปิดใช้งานได้เฉพาะหน่วยบริการในพื้นที่เขต 3 และ เขต 8", "เมนูเฉพาะ",
                                       Icon::stop};
inline const Message no_person_for_zone{"ไม่พบข้อมูลในแฟ้ม person จึงตรวจสอบเขตของหน่วยบริการไม่ได้", "เมนูเฉพาะ", Icon::stop};

}  // namespace velmar::check43_texts
