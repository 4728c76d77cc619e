/*
 * Puts together the Thai messages that the installation code throws as Errors. The functions take
 * bare facts, such as a file or a name, and return the finished text, so the callers hold no
 * wording. Two of them wrap the message of another: the problem goes on a line of its own below
 * the place where it arose.
 */
#pragma once

#include <string>

#include "platform/files.h"

namespace velmar::install::texts {

inline std::string not_utf8(const Path& file) {
    return "แฟ้ม " + to_text(file) + " ไม่ใช่ข้อความแบบ UTF-8";
}
inline std::string no_rows(const Path& file) {
    return "แฟ้ม " + to_text(file) + " ไม่มีข้อมูล";
}
inline std::string too_many_values(const Path& file, const std::string& row) {
    return "แฟ้ม " + to_text(file) + " มีบรรทัดที่มีข้อมูลมากกว่าจำนวนคอลัมน์\n" + row;
}
inline std::string no_lists(const Path& folder) {
    return "ไม่พบแฟ้มรหัสมาตรฐานในโฟลเดอร์ " + to_text(folder);
}

inline std::string in_rule_file(const Path& file, std::size_t line, std::string_view problem) {
    return "แฟ้มเงื่อนไข " + to_text(file) + " บรรทัดที่ " + std::to_string(line) + "\n" + std::string(problem);
}
inline std::string in_rules_of(std::string_view table, std::string_view problem) {
    return "เงื่อนไขของแฟ้ม " + std::string(table) + "\n" + std::string(problem);
}
inline std::string unknown_name(std::string_view name) {
    return "ไม่รู้จัก " + std::string(name);
}
// The name may also be a form that was expected, such as "[table]".
inline std::string missing_value(std::string_view name) {
    return "ไม่ได้กำหนด " + std::string(name);
}
inline std::string given_twice(std::string_view name) {
    return "กำหนด " + std::string(name) + " ไว้แล้วในแฟ้มอื่น";
}
inline std::string code_within_code(std::string_view inner, std::string_view outer) {
    return "รหัส " + std::string(inner) + " ซ้ำหรือเป็นส่วนหนึ่งของรหัส " + std::string(outer);
}

}  // namespace velmar::install::texts
