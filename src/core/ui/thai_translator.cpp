#include "core/ui/thai_translator.h"

#include <algorithm>

#include "core/ui/qt_text.h"
#include "platform/text.h"

namespace velmar::ui {
namespace {

struct Translation {
    /// Without the "&" that marks a shortcut.
    std::string_view english;
    std::string_view thai;
};

constexpr Translation translations[] = {
    // Buttons
    {"OK", "ตกลง"},
    {"Yes", "ใช่"},
    {"No", "ไม่ใช่"},
    {"Cancel", "ยกเลิก"},
    {"Close", "ปิด"},
    {"Open", "เปิด"},
    {"Save", "บันทึก"},
    {"Choose", "เลือก"},
    // The menu of a text box
    {"Undo", "เลิกทำ"},
    {"Redo", "ทำซ้ำ"},
    {"Cut", "ตัด"},
    {"Copy", "คัดลอก"},
    {"Paste", "วาง"},
    {"Delete", "ลบ"},
    {"Select All", "เลือกทั้งหมด"},
    // The menu of a scroll bar
    {"Scroll here", "เลื่อนมาที่นี่"},
    {"Top", "บนสุด"},
    {"Bottom", "ล่างสุด"},
    {"Left edge", "ซ้ายสุด"},
    {"Right edge", "ขวาสุด"},
    {"Page up", "หน้าก่อน"},
    {"Page down", "หน้าถัดไป"},
    {"Page left", "หน้าซ้าย"},
    {"Page right", "หน้าขวา"},
    {"Scroll up", "เลื่อนขึ้น"},
    {"Scroll down", "เลื่อนลง"},
    {"Scroll left", "เลื่อนซ้าย"},
    {"Scroll right", "เลื่อนขวา"},
    // File dialogs
    {"Look in:", "มองหาใน:"},
    {"File name:", "ชื่อแฟ้ม:"},
    {"Files of type:", "ชนิดแฟ้ม:"},
    {"Directory:", "โฟลเดอร์:"},
    {"Directories", "โฟลเดอร์"},
    {"Name", "ชื่อ"},
    {"Size", "ขนาด"},
    {"Type", "ชนิด"},
    {"Date Modified", "แก้ไขเมื่อ"},
    {"Computer", "คอมพิวเตอร์"},
    {"My Computer", "คอมพิวเตอร์"},
    {"Folder", "โฟลเดอร์"},
    {"File Folder", "โฟลเดอร์"},
    {"File", "แฟ้ม"},
    {"%1 File", "แฟ้ม %1"},
    {"Drive", "ไดรฟ์"},
    {"Back", "ย้อนกลับ"},
    {"Forward", "ถัดไป"},
    {"Parent Directory", "โฟลเดอร์ด้านบน"},
    {"Create New Folder", "สร้างโฟลเดอร์ใหม่"},
    {"New Folder", "โฟลเดอร์ใหม่"},
    {"List View", "แสดงแบบรายการ"},
    {"Detail View", "แสดงแบบละเอียด"},
    {"Rename", "เปลี่ยนชื่อ"},
    {"Show hidden files", "แสดงแฟ้มที่ซ่อน"},
    {"Show ", "แสดง "},
    {"Recent Places", "ที่ใช้ล่าสุด"},
    {"Remove", "นำออก"},
    {"%1 already exists.\nDo you want to replace it?", "มีแฟ้ม %1 อยู่แล้ว\nต้องการเขียนทับหรือไม่ ?"},
    {"%1\nFile not found.\nPlease verify the correct file name was given.", "ไม่พบแฟ้ม %1\nกรุณาตรวจสอบชื่อแฟ้ม"},
    {"%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "ไม่พบโฟลเดอร์ %1\nกรุณาตรวจสอบชื่อโฟลเดอร์"},
    {"Are you sure you want to delete '%1'?", "ต้องการลบ %1 หรือไม่ ?"},
    // The print dialog
    {"Print", "พิมพ์"},
    {"Printer", "เครื่องพิมพ์"},
    {"Name:", "ชื่อ:"},
    {"Properties", "คุณสมบัติ"},
    {"Location:", "ที่ตั้ง:"},
    {"Type:", "ชนิด:"},
    {"Preview", "ดูตัวอย่าง"},
    {"Output file:", "แฟ้มที่บันทึก:"},
    {"Options >>", "ตัวเลือก >>"},
    {"Options <<", "ตัวเลือก <<"},
    {"Options", "ตัวเลือก"},
    {"Print to File (PDF)", "พิมพ์เป็นแฟ้ม PDF"},
    {"Write PDF file", "บันทึกเป็นแฟ้ม PDF"},
    {"Local file", "แฟ้มในเครื่องนี้"},
    {"Print To File ...", "พิมพ์เป็นแฟ้ม"},
    {"Pages", "หน้า"},
    {"Print range", "ช่วงที่พิมพ์"},
    {"Print all", "ทุกหน้า"},
    {"Pages from", "ตั้งแต่หน้า"},
    {"to", "ถึง"},
    {"Current Page", "หน้านี้"},
    {"Selection", "ส่วนที่เลือก"},
    {"Page Set:", "ชุดหน้า:"},
    {"All Pages", "ทุกหน้า"},
    {"Odd Pages", "หน้าคี่"},
    {"Even Pages", "หน้าคู่"},
    {"Output Settings", "การพิมพ์"},
    {"Copies", "จำนวนชุด"},
    {"Copies:", "จำนวนชุด:"},
    {"Collate", "เรียงชุด"},
    {"Reverse", "ย้อนลำดับ"},
    {"Color Mode", "สี"},
    {"Color", "สี"},
    {"Grayscale", "ขาวดำ"},
    {"Duplex Printing", "พิมพ์สองหน้า"},
    {"None", "ไม่ใช้"},
    {"Long side", "ด้านยาว"},
    {"Short side", "ด้านสั้น"},
    {"Printer Properties", "คุณสมบัติเครื่องพิมพ์"},
    {"Page", "หน้ากระดาษ"},
    {"Paper", "กระดาษ"},
    {"Page size:", "ขนาดกระดาษ:"},
    {"Width:", "กว้าง:"},
    {"Height:", "สูง:"},
    {"Paper source:", "ถาดกระดาษ:"},
    {"Orientation", "แนวกระดาษ"},
    {"Portrait", "แนวตั้ง"},
    {"Landscape", "แนวนอน"},
    {"Margins", "ระยะขอบ"},
    {"%1 already exists.\nDo you want to overwrite it?", "มีแฟ้ม %1 อยู่แล้ว\nต้องการเขียนทับหรือไม่ ?"},
};

}  // namespace

QString ThaiTranslator::translate(const char* context, const char* source, const char* /*disambiguation*/,
                                  int /*count*/) const {
    // The names of keys must stay as they are, or no shortcut would be recognised.
    if (std::string_view(context) == "QShortcut") {
        return {};
    }
    const auto* found = std::ranges::find(translations, replace_all(source, "&", ""), &Translation::english);
    return found == std::end(translations) ? QString() : qt(found->thai);
}

}  // namespace velmar::ui
