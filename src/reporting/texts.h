/*
 * Holds the wording that the report screens share for refusals and hints, and the file choice for
 * an Excel export. The inline constants give each screen that includes them the same text, caption
 * and icon.
 */
#pragma once

#include "core/dialogs.h"

namespace velmar::reporting::texts {

inline const Message no_store{"ไม่พบข้อมูลที่จัดเก็บไว้", "ไม่พบข้อมูล"};
inline const Message choose_unit{"ให้เลือกหน่วยบริการก่อน ", "ยังไม่เลือกหน่วยบริการ", Icon::warning};
inline const Message no_deliveries{"ไม่สามารถประมวลผลข้อมูลได้ เนื่องจากไม่พบข้อมูลการคลอด", "ไม่พบข้อมูล", Icon::warning};
inline const Message choose_status{"กรุณาเลือกสถานะการอยู่อาศัยก่อน !!!", "เงื่อนไขผิดพลาด", Icon::warning};
inline const Message process_first{"ยังไม่มีรายงาน กรุณาประมวลผลข้อมูลก่อน", "ไม่พบข้อมูล"};
// The antibiotic and delivery screens hand this to their Excel button, whose list stays empty
// until a bar is clicked.
inline const Message click_bar_first{"ยังไม่มีรายชื่อที่จะส่งออก กรุณาประมวลผลข้อมูลแล้วคลิกที่แท่งกราฟก่อน", "ไม่พบข้อมูล"};

// Another screen has closed every table, the browser's list among them.
inline const std::string stored_visits_closed = "รายการนี้ถูกปิดโดยหน้าจออื่น กรุณากด \"รวบรวมข้อมูล\" อีกครั้ง";
inline const std::string checked_visits_closed = "รายการนี้ถูกปิดโดยหน้าจออื่น กรุณาตรวจสอบข้อมูลแล้วเปิดหน้าจอนี้อีกครั้ง";

inline const FileChoice excel_file{"xls", "ระบุชื่อไฟล์ Excel"};

}  // namespace velmar::reporting::texts
