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

}  // namespace velmar::install::texts
