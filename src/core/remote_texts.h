/*
 * Holds the Thai wording for rights checks and database connections: fixed sentences as constants,
 * and functions that put a status, file or name into a sentence. Only the missing connection file
 * comes as a whole Message with an icon; the rest is plain text.
 */
#pragma once

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/dialogs.h"

// What is said about the rights services and the MySQL connections.
namespace velmar::remote_texts {

inline std::string_view rights_status_meaning(std::string_view status) {
    using Meaning = std::pair<std::string_view, std::string_view>;
    // The size must match the list: with a row too few, the last entry would be two empty texts,
    // which an empty status would then match.
    static constexpr std::array<Meaning, 11> meanings{{
        {"WS000", "ปิดให้บริการ"},
        {"WS001", "พบข้อมูลที่ต้องการค้นหา"},
        {"WS002", "ไม่พบข้อมูลที่ต้องการค้นหา"},
        {"WS003", "ไม่มีสิทธิในการเข้าใช้งาน"},
        {"WS004", "ชื่อผู้ใช้งานถูกระงับเข้าใช้งาน"},
        {"WS005", "ชื่อผู้ใช้งานถูกยกเลิกเข้าใช้งาน"},
        {"WS006", "โควต้าการใช้งานรายเดือนหมด"},
        {"WS007", "โควต้าการใช้งานรายวันหมด"},
        {"WS008", "จำนวนข้อมูลที่ส่งเกินกำหนด"},
        {"WS009", "ระบบเกิดข้อผิดพลาด SEQUENCE(WSID)"},
        {"WS013", "ระบบเกิดข้อผิดพลาด อื่นๆ"},
    }};
    // The whole code is searched for in its exact letter case; the codes have gaps, as WS013
    // follows WS009, so their number is no index.
    const auto* found = std::ranges::find(meanings, status, &Meaning::first);
    return found == meanings.end() ? "ไม่ทราบสถานะ" : found->second;
}

inline const std::string rights_fault = "บริการตรวจสอบสิทธิปฏิเสธคำขอ กรุณาตรวจสอบชื่อผู้ใช้และรหัส";
inline const std::string rights_reply_unreadable = "อ่านคำตอบของบริการตรวจสอบสิทธิไม่ได้";
inline std::string rights_error_status(int status) {
    return fmt::format("บริการตรวจสอบสิทธิไม่พร้อมใช้งาน (HTTP {})", status);
}
inline std::string rights_refused(std::string_view status) {
    return fmt::format("บริการตรวจสอบสิทธิไม่ให้ข้อมูล ({})", status);
}
// The text also says that asking has stopped, to keep the user name from being locked, so it fits
// only where the caller really stops.
inline std::string rights_login_refused(std::string_view status) {
    return fmt::format("บริการตรวจสอบสิทธิไม่ยอมรับชื่อผู้ใช้นี้ ({}) จึงไม่ถามต่อ เพื่อไม่ให้ชื่อผู้ใช้ถูกล็อค", status);
}

inline Message connection_file_missing(std::string_view file) {
    return {fmt::format("ไม่พบแฟ้มข้อมูลระบบ ({})", file), "โปรแกรมผิดพลาด", Icon::warning};
}
inline const std::string not_connected = "ยังไม่ได้เชื่อมต่อฐานข้อมูล ";
inline const std::string invalid_port = "หมายเลขพอร์ตของฐานข้อมูลไม่ถูกต้อง";
inline std::string unusable_name(std::string_view name) {
    return fmt::format("ชื่อตารางหรือฟิลด์ \"{}\" ใช้กับฐานข้อมูลไม่ได้", name);
}

}  // namespace velmar::remote_texts
