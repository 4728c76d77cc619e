/*
 * Holds the wording that the data-centre screens and programs show, so that it can be changed in
 * one place. Fixed texts are constants, and those with a name, count or reason are functions that
 * build them at each call. Some are a bare string for an error or a progress line, others a
 * `Message` with title and icon.
 */
#pragma once

#include <fmt/format.h>

#include "checking/texts.h"
#include "core/dialogs.h"

namespace velmar::datacentre::texts {

// Connecting

inline const Message cannot_connect{
    "Can't Connect HDC Data\nการตั้งค่าการเชื่อมต่อกับ Server ไม่ถูกต้อง หรือ ไม่พบ Connector -> MYSQLODBC 3.51 ", "", Icon::none};
// Shows the name first and the code in brackets, so the order of the two arguments matters.
inline Message connected(std::string_view name, std::string_view code) {
    return {fmt::format("Connect to HDC : {} [{}]  Successed", name, code), "Connect HDC"};
}
inline const Message not_connected{"ยังไม่ได้เชื่อมต่อฐานข้อมูล ", "Not Connect Data"};
constexpr std::string_view health_centre = "โรงพยาบาลส่งเสริมสุขภาพตำบล";
constexpr std::string_view health_centre_in_short = "รพ.สต.";

// Collecting

inline const std::string no_unit_chosen = "ยังไม่ได้เลือกหน่วยบริการ กรุณาเลือกอย่างน้อย 1 แห่ง";
// Capitals are applied here, so callers may pass the working table's small-letter name.
inline std::string table_failed(std::string_view table, std::string_view reason) {
    return fmt::format("ทำงานกับแฟ้ม {} ไม่สำเร็จ\n{}", upper(table), reason);
}
// Takes more than a table name: the collector also passes 'service : ' with the unit's name behind
// it.
inline std::string collecting(std::string_view what) {
    return fmt::format("กำลังรวบรวมข้อมูล -> {}", what);
}
inline std::string checking(std::string_view table) {
    return fmt::format("กำลังตรวจสอบข้อมูล -> {}", table);
}
// Without missing tables this is a plain notice with the time taken. With two, say DRUG_OPD and
// CHARGE_OPD, it adds a line naming both, separated by a comma, and turns into a warning; the
// collection still counts as finished.
inline Message collected(std::int64_t seconds, const Strings& missing = {}) {
    Message message{"รวบรวมข้อมูลเสร็จเรียบร้อย\n" + checking_texts::time_taken(seconds), "สิ้นสุดการรวบรวม"};
    if (!missing.empty()) {
        message.text += fmt::format("\nไม่พบแฟ้ม {} ในฐานข้อมูล จึงไม่ได้รวบรวมข้อมูลของแฟ้มเหล่านี้", join(missing, ", "));
        message.icon = Icon::warning;
    }
    return message;
}

// The package

inline const std::string not_collected = "ยังไม่มีข้อมูลที่รวบรวมไว้ กรุณากดปุ่ม รวบรวมข้อมูล ก่อน";
// The question spells out its answers: Yes sends only the new rows, No sends all of them. Code
// that reads the answer must keep to that.
inline const Message only_new_rows{"ต้องการส่งเฉพาะข้อมูลใหม่ ?\nYes = ส่งเฉพาะข้อมูลใหม่ \nNo = ส่งข้อมูลทั้งหมด ", "ส่งข้อมูล"};
inline const FolderChoice package_folder{"จัดเก็บข้อมูลไปที่", "ระบุปลายทาง"};
inline std::string recording(std::string_view table) {
    return fmt::format("กำลังจัดเก็บข้อมูล....{}", table);
}
// Tells that the package file exists although its export could not be recorded, and that its rows
// therefore still count as new.
inline std::string not_logged(const Path& package, std::string_view reason) {
    return fmt::format("สร้างแฟ้ม {} แล้ว แต่บันทึกประวัติการส่งออกไม่สำเร็จ ข้อมูลชุดนี้จึงยังนับเป็นข้อมูลใหม่\n{}", to_text(package),
                       reason);
}

// Saving the results

inline const std::string not_checked = "ยังไม่มีผลการตรวจสอบ กรุณากดปุ่ม รวบรวมและตรวจสอบข้อมูล ก่อน";
inline std::string saving(std::string_view table) {
    return fmt::format("กำลังบันทึกผลการตรวจสอบ -> {}", table);
}
// Points the user to the two things to look at in the results table: column widths and a character
// set that can hold Thai.
inline const std::string values_changed =
    "ตารางผลการตรวจสอบในฐานข้อมูลรับข้อมูลได้ไม่ครบ กรุณาตรวจสอบความกว้างของคอลัมน์ และชุดอักขระซึ่งต้องรองรับภาษาไทย";
inline const Message saved{"บันทึกผลการตรวจสอบ เพื่อจัดทำรายงานเรียบร้อยแล้ว", "บันทึกการตรวจสอบ"};

// The statistics programs

inline const Message process_complete{"Process Complete", "", Icon::none};
inline const Message complete{"Complete", "", Icon::none};
inline std::string no_such_folder(const Path& folder) {
    return fmt::format("ไม่พบโฟลเดอร์ {}", to_text(folder));
}

}  // namespace velmar::datacentre::texts
