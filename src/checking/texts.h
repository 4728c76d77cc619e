/*
 * Holds the Thai wording of the checks: progress lines, closing messages, file choices for
 * exports, and the phrases on the pardon of CIDCHK. The functions only put figures, codes and
 * paths into fixed sentences and keep no state.
 */
#pragma once

#include <map>

#include <fmt/format.h>

#include "core/dialogs.h"
#include "platform/text.h"

namespace velmar::checking_texts {

inline std::string checking_table(std::string_view table) {
    return fmt::format("กำลังตรวจแฟ้ม : {}", table);
}
inline std::string time_taken(std::int64_t seconds) {
    // Minutes are not carried into hours: 3700 seconds read as 61 minutes and 40 seconds.
    return fmt::format("ใช้เวลาประมวลผล : {} นาที {} วินาที", seconds / 60, seconds % 60);
}
inline Message check_finished(std::int64_t seconds) {
    return {"ตรวจสอบข้อมูลเสร็จเรียบร้อย\n" + time_taken(seconds), "สิ้นสุดการตรวจสอบ"};
}
// Codes are grouped by reason, so a reason that several rules share appears once, above its codes.
inline Message rules_not_evaluated(const std::map<std::string, Strings>& codes_by_reason) {
    std::string text = "เงื่อนไขต่อไปนี้ตรวจสอบไม่ได้ ข้อมูลที่แสดงว่าผ่านจึงยังไม่ได้ตรวจตามเงื่อนไขเหล่านี้";
    for (const auto& [reason, codes] : codes_by_reason) {
        // Line breaks within a reason become blanks, which keeps the blank line as the mark
        // between groups.
        text += fmt::format("\n\n{}\n{}", replace_all(reason, "\n", " "), join(codes, ", "));
    }
    return {text, "ตรวจสอบไม่ครบทุกเงื่อนไข", Icon::warning};
}

/// What the caption and the fix of CIDCHK say of its rows' counting as passed.
inline const std::string cidchk_pardon_in_caption = " (นับเป็นผ่าน)";
// Both phrases begin with their own blank, so cutting one out leaves none behind. Only an exact
// match is cut, so the wording must agree with the rule table.
inline const std::string cidchk_pardon_in_fix = " รายการที่ผิดเพียงข้อนี้ยังนับเป็นผ่าน";

inline std::string link_is_no_query(std::string_view code) {
    return fmt::format("คำสั่งค้นหาข้อมูลที่เกี่ยวข้องของเงื่อนไข {} ต้องเป็นคำสั่งอ่านข้อมูลเท่านั้น", code);
}

inline const FileChoice excel_file{"xls", "ระบุชื่อไฟล์ Excel"};
inline const FileChoice dbf_file{"dbf", "ระบุชื่อไฟล์ DBF"};
inline Message summary_exported(const std::string& file) {
    return {"ส่งออกเป็นไฟล์ Excel ไปที่ " + file + " เรียบร้อยแล้ว", "ส่งออกรายงาน"};
}
inline Message errors_exported(const std::string& folder) {
    return {"ส่งออกข้อมูล Error ออกไปที่ " + folder + " เรียบร้อยแล้ว ", "ส่งออกข้อมูล Error"};
}

}  // namespace velmar::checking_texts
