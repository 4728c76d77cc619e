/*
 * Builds the Thai texts that the dialogs and the progress display show. Fixed texts are constants,
 * while those with a path, a table or a count are put together at each call.
 */
#pragma once

#include "core/dialogs.h"

namespace velmar::legacy::texts {

inline const FolderChoice package_folder{"เลือกพื้นที่ที่ต้องการส่งข้อมูล 18 แฟ้ม", "เลือกแหล่งส่งข้อมูล"};
inline const Message not_processed{"ประมวลผลข้อมูลก่อนส่ง", "ยังไม่ทำการประมวลผลข้อมูล"};
// replace_extension changes the path it is called on, so it works on a copy: an archive a/b.zip is
// shown as a/b.
inline Message sent18(const Path& archive) {
    return {"ส่งข้อมูล 18 แฟ้มไปที่ " + to_text(Path(archive).replace_extension()) + "  เสร็จแล้ว", "ส่งข้อมูล 18 แฟ้ม"};
}
inline Message sent_and_stored(const Path& folder) {
    return {"ส่งข้อมูลแฟ้มไปที่ " + folder_text(folder) + " เรียบร้อย", "ส่งข้อมูล"};
}
inline std::string storing(std::string_view table) {
    return "กำลังจัดเก็บข้อมูล...." + std::string(table);
}
inline std::string row_of_unit(std::string_view table, std::int64_t row, std::string_view unit) {
    return fmt::format("{} แถวที่ {} (หน่วยบริการ {})", table, row, unit);
}
inline std::string more_rows(std::int64_t rows) {
    return fmt::format("และอีก {} แถว", rows);
}
// The rows come as finished lines and are shown one below the other in a single warning, so a
// caller with many rows has to shorten the list itself.
inline Message not_stored_for_other_units(std::string_view unit, const Strings& rows) {
    return {"แถวต่อไปนี้เป็นของหน่วยบริการอื่น ส่งออกแล้วแต่ไม่ได้จัดเก็บไว้ที่หน่วยบริการ " + std::string(unit) + "\n" + join(rows, "\n"),
            "ส่งข้อมูล", Icon::warning};
}
inline const std::string only_for_21_files = "การส่งพร้อมจัดเก็บข้อมูลใช้ได้เฉพาะข้อมูล 21 แฟ้ม";

inline Message death_check_stopped(std::string_view cid, std::string_view status) {
    return {"ไม่สามารถตรวจสอบข้อมูลเสียชีวิตได้ -> " + std::string(cid) + "\n" + std::string(status), "ระบบตรวจสอบสิทธิ",
            Icon::stop};
}

}  // namespace velmar::legacy::texts
