/*
 * Holds the Thai wording that the 21-file import, the conversion from 12 files and the check show
 * to the user. Fixed dialogs are `Message` constants made of text, title and icon, while wording
 * with a count or a reason in it comes from small functions. The constants are `inline`, so the
 * header can be included in several sources and still define each of them once. The amount labels
 * are pieces of a larger text: `counted_line` completes one, and `two_decimals_question` takes the
 * finished lines.
 */
#pragma once

#include <fmt/format.h>

#include "core/dialogs.h"

namespace velmar::check21_texts {

inline const Message no_12_file_zip{"เลือกแฟ้มข้อมูล 12 แฟ้มก่อน (อยู่ในรูปแบบ ZIP file)", "ยังไม่เลือกแฟ้ม", Icon::warning};
inline const Message no_known_member{"ไม่พบแฟ้มของข้อมูล 21 แฟ้ม (เช่น PERSON.txt, SERVICE.txt) ใน ZIP file ที่เลือก",
                                     "ไม่พบแฟ้มข้อมูล", Icon::warning};
inline const Message no_patients_or_visits{"ไม่มีรายการในแฟ้ม PAT และ OPD ของ ZIP file ที่เลือก จึงไม่มีข้อมูลให้แปลง",
                                           "ไม่พบแฟ้มข้อมูล", Icon::warning};
inline const std::string converting = "กำลังแปลงข้อมูล 12 แฟ้มเป็น 21 แฟ้ม";

// Each label names the file and field and ends just before the number, trailing space included,
// since `counted_line` puts the count straight after it.
constexpr std::string_view drug_price = "ข้อมูลราคาขายยา (แฟ้ม DRUG -> DRUGPRICE) จำนวน ";
constexpr std::string_view drug_cost = "ข้อมูลราคาทุนยา (แฟ้ม DRUG -> DRUGCOST) จำนวน ";
constexpr std::string_view drug_amount = "ข้อมูลจำนวนยาที่จ่าย (แฟ้ม DRUG -> AMOUNT) จำนวน ";
constexpr std::string_view service_price = "ข้อมูลค่าบริการทั้งหมด (แฟ้ม SERVICE -> PRICE) จำนวน ";
constexpr std::string_view service_pay = "ข้อมูลจำนวนเงินที่ผู้รับบริการจ่ายเอง (แฟ้ม SERVICE -> PAY) จำนวน ";
constexpr std::string_view service_cost = "ข้อมูลราคาต้นทุนการบริการ (แฟ้ม SERVICE -> COST) จำนวน ";
// The count is set right-aligned in ten places, so 25 gets eight spaces before it. The closing
// newline lets the caller simply append line after line.
inline std::string counted_line(std::string_view field, std::int64_t rows) {
    return fmt::format("{}{:>10} รายการ\n", field, rows);
}
// `lines` must end with a newline, as those of `counted_line` do, or the closing question would
// run on from the last count.
inline Message two_decimals_question(const std::string& lines) {
    return {"มีข้อมูลบางส่วนที่ไม่อยู่ในรูปแบบตัวเลข และมีทศนิยมสองตำแหน่ง ดังนี้\n" + lines +
                "ต้องการให้ปรับอยู่ในรูปแบบตัวเลขมีทศนิยมสองหลัก หรือไม่ ?",
            "ปรับปรุงข้อมูล", Icon::question};
}

inline const Message death_check_warning{
    "คำเตือน : การตรวจสอบข้อมูลผู้รับบริการเสียชีวิตจะต้องตรวจสอบ ดังนี้ \n"
    " - ต้องมี user สำหรับการตรวจสอบสิทธิของ Tulk.\n"
    " - ต้องแน่ใจว่าได้เชื่อมต่ออินเตอร์เน็ทเรียบร้อย\n"
    " - จะทำให้ระบบการประมวลผลตรวจสอบข้อมูลช้ากว่าเดิม\n"
    " - ระวังการถูกล็อค user ของTulk.ถ้ามีการตรวจสอบจำนวนมาก เช่น 10000 ต่อวัน",
    "คำเตือน", Icon::warning};
inline const Message no_login{"กรุณาระบุ username สำหรับการตรวจสอบสิทธิ", "ผิดพลาด", Icon::warning};
inline const std::string checking_deaths = "ตรวจสอบผู้รับบริการเสียชีวิต";
inline const std::string checking_duplicates = "ตรวจความซ้ำซ้อนของข้อมูล";
inline const std::string reply_without_persons = "ระบบตรวจสอบสิทธิไม่ได้ตอบข้อมูลของบุคคลใดเลย";
inline std::string deaths_not_checked(std::string_view reason) {
    return fmt::format("ตรวจสอบผู้รับบริการเสียชีวิตไม่ได้ : {}", reason);
}
// The number of persons and that of statuses need not agree, since many persons can share one
// status; the statuses are shown one to a line.
inline Message persons_not_checked_for_death(std::size_t persons, const Strings& statuses) {
    return {fmt::format("ตรวจสอบการเสียชีวิตของผู้รับบริการไม่ได้ {} ราย ข้อมูลของผู้รับบริการเหล่านี้จึงยังไม่ได้ตรวจ "
                        "เพราะระบบตรวจสอบสิทธิตอบว่า\n{}",
                        persons, join(statuses, "\n")),
            "ตรวจสอบไม่ครบ", Icon::warning};
}

inline const std::string summary_title = "18 แฟ้ม";

}  // namespace velmar::check21_texts
