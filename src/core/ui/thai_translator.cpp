/*
 * Gives Qt the Thai for the English texts of its own buttons, menus, file dialogs and print
 * dialog. Qt passes each text to translate, which strips the shortcut marks, searches a fixed
 * table from top to bottom and converts the Thai it finds to a QString. A text that is not in the
 * table yields a null string, which tells Qt that there is no translation here, so that it falls
 * back on the English. The names of keys are left out on purpose, although some of them read like
 * entries of the table.
 */
#include "core/ui/thai_translator.h"

#include <algorithm>

#include "core/ui/qt_text.h"
#include "platform/text.h"

namespace velmar::ui {
namespace {

struct Translation {
    /// Without the "&" that marks a shortcut.
    std::string_view english;
    // UTF-8, as qt expects. Where the English has "%1", the Thai needs it too, since Qt puts the
    // file name or the like in its place after the translation. It may stand elsewhere in the
    // sentence: "%1 File" becomes "แฟ้ม %1", so a PDF file reads "แฟ้ม PDF".
    std::string_view thai;
};

// The English must match Qt's text to the last character, with its case, colons, spaces and line
// breaks. That is why "Copies" and "Copies:" have a row each, and why "Show " keeps the space at
// its end. The search stops at the first match, so a second row with the same English would have
// no effect; apart from that, the order of the rows is free and the groups only help the reader.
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
    // The menu of a number box
    {"Step up", "เพิ่มค่า"},
    {"Step down", "ลดค่า"},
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
    {"Double Sided Printing", "พิมพ์สองหน้า"},
    {"Off", "ไม่ใช้"},
    {"Long side binding", "เย็บด้านยาว"},
    {"Short side binding", "เย็บด้านสั้น"},
    {"Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "ระบุหน้าหรือช่วงหน้าคั่นด้วยจุลภาค ช่วงหน้าเขียนเป็นเลขสองตัวคั่นด้วยขีด เช่น 3,5-7,9 พิมพ์หน้า 3, 5, 6, 7 และ 9"},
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
    {"Reverse portrait", "แนวตั้งกลับหัว"},
    {"Reverse landscape", "แนวนอนกลับหัว"},
    {"Custom", "กำหนดเอง"},
    {"Page Layout", "การจัดหน้า"},
    {"Pages per sheet:", "จำนวนหน้าต่อแผ่น:"},
    {"Page order:", "ลำดับหน้า:"},
    {"Left to Right, Top to Bottom", "ซ้ายไปขวา บนลงล่าง"},
    {"Left to Right, Bottom to Top", "ซ้ายไปขวา ล่างขึ้นบน"},
    {"Right to Left, Bottom to Top", "ขวาไปซ้าย ล่างขึ้นบน"},
    {"Right to Left, Top to Bottom", "ขวาไปซ้าย บนลงล่าง"},
    {"Bottom to Top, Left to Right", "ล่างขึ้นบน ซ้ายไปขวา"},
    {"Bottom to Top, Right to Left", "ล่างขึ้นบน ขวาไปซ้าย"},
    {"Top to Bottom, Left to Right", "บนลงล่าง ซ้ายไปขวา"},
    {"Top to Bottom, Right to Left", "บนลงล่าง ขวาไปซ้าย"},
    {"Millimeters (mm)", "มิลลิเมตร (mm)"},
    {"Inches (in)", "นิ้ว (in)"},
    {"Points (pt)", "พอยต์ (pt)"},
    {"top margin", "ขอบบน"},
    {"bottom margin", "ขอบล่าง"},
    {"left margin", "ขอบซ้าย"},
    {"right margin", "ขอบขวา"},
    {"Advanced", "ขั้นสูง"},
    {"Job Options", "ตัวเลือกงานพิมพ์"},
    {"Job Control", "การควบคุมงานพิมพ์"},
    {"Scheduled printing:", "กำหนดเวลาพิมพ์:"},
    {"Billing information:", "ข้อมูลการเรียกเก็บเงิน:"},
    {"Job priority:", "ลำดับความสำคัญ:"},
    {"Banner Pages", "หน้าคั่นงาน"},
    {"There are conflicts in some options. Please fix them.", "ตัวเลือกบางรายการขัดกัน กรุณาแก้ไข"},
    {"Margins", "ระยะขอบ"},
    {"%1 already exists.\nDo you want to overwrite it?", "มีแฟ้ม %1 อยู่แล้ว\nต้องการเขียนทับหรือไม่ ?"},
};

}  // namespace

// The context serves only to pick out the names of keys. Otherwise the text alone decides, so one
// row covers that text wherever Qt uses it, and a Thai wording has to fit all those places. The
// count is ignored because the table holds one form for every number. The context must not be
// null, as it goes straight into a string_view.
QString ThaiTranslator::translate(const char* context, const char* source, const char* /*disambiguation*/,
                                  int /*count*/) const {
    // The names of keys must stay as they are, or no shortcut would be recognised.
    if (std::string_view(context) == "QShortcut") {
        // Without this, the Delete key would be looked up like the menu entry "Delete" and come
        // back as "ลบ".
        return {};
    }
    // Qt's texts carry their shortcut marks, at places that differ: "&Undo" and "Cu&t" are looked
    // up as "Undo" and "Cut". The Thai texts have no mark, so a translated button or menu entry
    // has no shortcut letter. The stripped string is needed only during the search; the result
    // points into the table, which lives as long as the program.
    const auto* found = std::ranges::find(translations, replace_all(source, "&", ""), &Translation::english);
    // The string for a miss is null and not merely empty: Qt would take an empty but non-null
    // string for a translation and show a blank.
    return found == std::end(translations) ? QString() : qt(found->thai);
}

}  // namespace velmar::ui
