/*
 * Words the Thai messages that users see when work with files, tables, archives, web services or
 * MySQL fails. A message that names something is a function that builds a new string around its
 * arguments, and a fixed one is a constant. Nothing here detects or reports a failure: the caller
 * picks the message that fits and passes it on, as the .xls reader does when it throws an Error.
 * Where a message has a line break, what went wrong comes before it, and a cause, detail or advice
 * after it.
 */
#pragma once

#include <string>

#include "platform/files.h"

namespace velmar::platform_texts {

// Files

inline std::string no_such_file(const Path& path) {
    return "ไม่พบแฟ้ม " + to_text(path);
}
inline std::string cannot_read(const Path& path) {
    return "อ่านแฟ้ม " + to_text(path) + " ไม่ได้\nแฟ้มอาจถูกโปรแกรมอื่นเปิดอยู่ หรือไม่มีสิทธิ์อ่าน";
}
inline std::string cannot_write(const Path& path) {
    return "เขียนแฟ้ม " + to_text(path) + " ไม่สำเร็จ\nแฟ้มอาจถูกโปรแกรมอื่นเปิดอยู่ ดิสก์เต็ม หรือไม่มีสิทธิ์เขียนในโฟลเดอร์นี้";
}
// For a temporary file that vanished before it could take its final name; the text blames another
// program and asks for another try.
inline std::string draft_taken_away(const Path& path) {
    return "เขียนแฟ้ม " + to_text(path) + " ไม่สำเร็จ\nแฟ้มที่เขียนไว้ชั่วคราวก่อนบันทึกถูกลบไปโดยโปรแกรมอื่น กรุณาลองใหม่";
}
inline std::string name_too_long(const Path& path) {
    return "เขียนแฟ้ม " + to_text(path) + " ไม่สำเร็จ\nชื่อแฟ้มหรือชื่อโฟลเดอร์ยาวเกินกว่าที่ระบบรับได้ กรุณาใช้ชื่อที่สั้นลง";
}
// Says that a file of this name appeared during the writing, perhaps from a second export at the
// same time, so it fits a name that was free at the start.
inline std::string name_taken(const Path& path) {
    return "เขียนแฟ้ม " + to_text(path) + " ไม่สำเร็จ\nมีแฟ้มชื่อนี้เกิดขึ้นระหว่างที่เขียน อาจจากการส่งออกพร้อมกันอีกครั้งหนึ่ง กรุณาลองใหม่";
}
// The text states that the journal named files outside its own folder and has been deleted with no
// other file touched. It is true only if the caller has done just that.
inline std::string journal_refused(const Path& path) {
    return "ไม่ได้ทำตามแฟ้มบันทึกการเขียนชุดแฟ้ม " + to_text(path) +
           "\nเพราะแฟ้มนี้ระบุแฟ้มนอกโฟลเดอร์ของตน จึงลบแฟ้มบันทึกนี้ทิ้งโดยไม่แตะแฟ้มอื่น กรุณาลองใหม่";
}
// Here `path` is the file in the way, not one of the set. The text says that the set has already
// been put back as it was, unlike set_not_undone.
inline std::string set_undone(const Path& path) {
    return "ชุดแฟ้มที่เขียนค้างไว้ทำต่อให้เสร็จไม่ได้ เพราะมี " + to_text(path) +
           " ขวางอยู่\nจึงคืนแฟ้มชุดนั้นเป็นอย่างเดิม กรุณาตรวจสอบแล้วลองใหม่";
}
// Tells the user that the file at `path` was not placed by the program, that it is left alone, and
// that the earlier files are kept until the name is free. The caller must therefore still hold
// those files.
inline std::string set_not_undone(const Path& path) {
    return "ชุดแฟ้มที่เขียนค้างไว้คืนเป็นอย่างเดิมไม่ได้ เพราะ " + to_text(path) +
           " ไม่ใช่แฟ้มที่โปรแกรมวางไว้\nจึงไม่แตะแฟ้มนั้นและเก็บแฟ้มเดิมไว้จนกว่าชื่อนี้จะว่าง กรุณาย้ายแฟ้มนั้นออกแล้วลองใหม่";
}
inline std::string written_after_commit(const Path& path) {
    return "เขียนแฟ้ม " + to_text(path) + " ไม่สำเร็จ\nแฟ้มนี้บันทึกเสร็จไปแล้ว จึงเขียนต่อไม่ได้";
}
inline std::string cannot_remove(const Path& path) {
    return "ลบแฟ้ม " + to_text(path) + " ไม่ได้\nแฟ้มอาจถูกโปรแกรมอื่นเปิดอยู่";
}
inline std::string cannot_make_folder(const Path& path) {
    return "สร้างโฟลเดอร์ " + to_text(path) + " ไม่ได้\nกรุณาตรวจสอบสิทธิ์การเขียนและพื้นที่ว่างของดิสก์";
}

// The table store

inline const std::string tables_in_use = "แฟ้มข้อมูลกำลังถูกโปรแกรมอื่นใช้งานอยู่ กรุณาปิดโปรแกรมนั้นแล้วลองใหม่";
inline const std::string disk_full = "พื้นที่ดิสก์ไม่พอสำหรับบันทึกข้อมูล";
inline const std::string disk_failure = "อ่านหรือเขียนแฟ้มข้อมูลบนดิสก์ไม่สำเร็จ กรุณาตรวจสอบดิสก์และพื้นที่ว่าง";
inline const std::string tables_not_writable = "เปิดหรือเขียนแฟ้มข้อมูลไม่ได้ กรุณาตรวจสอบสิทธิ์การเขียนในโฟลเดอร์ของโปรแกรม";
inline const std::string tables_damaged = "แฟ้มข้อมูลเสียหาย หรือไม่ใช่แฟ้มข้อมูลของโปรแกรมนี้";
// Gives two causes, a table not yet imported or one closed when another screen opened, so it suits
// a table that is absent rather than damaged.
inline const std::string table_not_open = "ไม่พบแฟ้มข้อมูลที่ต้องใช้ แฟ้มอาจยังไม่ได้นำเข้า หรือถูกปิดไปเมื่อเปิดหน้าจออื่น";
inline const std::string statement_failed = "ประมวลผลข้อมูลไม่สำเร็จ";
inline std::string no_such_column(std::string_view name) {
    // A string and a string_view have no common + in C++20, so the view is copied into a string
    // first.
    return "ไม่พบคอลัมน์ " + std::string(name) + " ในแฟ้มข้อมูล";
}
inline std::string bad_field_definition(std::string_view definition) {
    return "โครงสร้างแฟ้มข้อมูลไม่ถูกต้องที่คอลัมน์ " + std::string(definition);
}

// Zip archives

inline std::string not_a_zip(const Path& path) {
    return "แฟ้ม " + to_text(path) + " ไม่ใช่แฟ้ม zip";
}
inline std::string zip_damaged(const Path& path) {
    return "แฟ้ม zip " + to_text(path) + " เสียหายหรือไม่ครบถ้วน\nกรุณาสร้างหรือคัดลอกแฟ้มนี้ใหม่";
}
inline std::string zip_not_supported(const Path& path) {
    return "แฟ้ม zip " + to_text(path) + " มีรหัสผ่าน หรือบีบอัดด้วยวิธีที่โปรแกรมอ่านไม่ได้";
}
// `member` is the entry inside the archive and `path` the archive itself; the same holds for the
// next two functions.
inline std::string zip_wrong_checksum(const Path& path, const std::string& member) {
    return "ข้อมูลของ " + member + " ในแฟ้ม " + to_text(path) + " ไม่ตรงกับค่าตรวจสอบ (CRC)\nกรุณาสร้างหรือคัดลอกแฟ้มนี้ใหม่";
}
inline std::string zip_beyond_declared_size(const Path& path, const std::string& member) {
    return "ข้อมูลของ " + member + " ในแฟ้ม " + to_text(path) + " มีขนาดเกินกว่าที่แฟ้มระบุไว้";
}
inline std::string zip_name_leaves_folder(const Path& path, const std::string& member) {
    return "แตกแฟ้ม " + to_text(path) + " ไม่ได้ เพราะชื่อ " + member + " ชี้ออกนอกโฟลเดอร์ปลายทาง";
}

// Spreadsheets and .dbf tables

inline const std::string too_many_columns = "ข้อมูลมีจำนวนคอลัมน์มากเกินกว่าที่แฟ้มชนิดนี้เก็บได้";
// The limit is written into the text and not taken from the code that checks it, so the two must
// change together. The 255 of dbf_value_too_long is bound in the same way.
inline const std::string xls_text_too_long = "มีข้อความยาวเกิน 32,767 ตัวอักษร ซึ่งเก็บในแฟ้ม Excel ไม่ได้";
inline std::string not_an_xls(const Path& path) {
    return "แฟ้ม " + to_text(path) + " ไม่ใช่แฟ้ม Excel 97-2003 (.xls)";
}
// read_workbook chooses this for a file that begins with "PK", as zip archives do, and not_an_xls
// for other files that are not compound files.
inline std::string xls_of_newer_format(const Path& path) {
    return "แฟ้ม " + to_text(path) +
           " เป็นแฟ้ม Excel รูปแบบใหม่ (.xlsx)\nกรุณาเปิดด้วย Excel แล้วบันทึกเป็นชนิด Excel 97-2003 (.xls)";
}
// Names a password among the causes because the reader treats a password record as damage.
inline std::string xls_damaged(const Path& path) {
    return "แฟ้ม Excel " + to_text(path) + " เสียหาย ไม่ครบถ้วน หรือมีรหัสผ่าน";
}
// `sheets` arrives as one finished list; read_sheet joins the names with ", ".
inline std::string no_such_sheet(const Path& path, std::string_view name, const std::string& sheets) {
    return "ไม่พบแผ่นงานชื่อ " + std::string(name) + " ในแฟ้ม " + to_text(path) + "\nแผ่นงานที่มี: " + sheets;
}
inline std::string dbf_damaged(const std::string& name) {
    return "แฟ้ม " + name + " เสียหาย ไม่ครบถ้วน หรือไม่ใช่แฟ้ม DBF";
}
inline std::string dbf_value_too_long(const std::string& field) {
    return "ข้อมูลในคอลัมน์ " + field + " ยาวเกินกว่าที่แฟ้ม DBF เก็บได้ (255 ตัวอักษร)";
}

// Web services, outside programs and passwords

inline const std::string bad_web_address = "ที่อยู่ของ Web Service ไม่ถูกต้อง ต้องขึ้นต้นด้วย http:// หรือ https://";
inline std::string cannot_reach(const std::string& host) {
    return "ติดต่อเครื่องแม่ข่าย " + host + " ไม่ได้ หรือการเชื่อมต่อขาดหาย\nกรุณาตรวจสอบการเชื่อมต่ออินเทอร์เน็ตแล้วลองใหม่";
}
inline std::string no_reply_in_time(const std::string& host) {
    return "เครื่องแม่ข่าย " + host + " ไม่ตอบกลับภายในเวลาที่กำหนด กรุณาลองใหม่ภายหลัง";
}
inline std::string reply_too_large(const std::string& host, std::size_t limit) {
    // Whole millions of bytes, rounded down: a limit of 100,000,000 shows as 100, and one below a
    // million would show as 0.
    return "ข้อมูลที่ได้รับจาก " + host + " มีขนาดเกิน " + std::to_string(limit / 1'000'000) +
           " MB ซึ่งมากเกินกว่าคำตอบปกติ จึงหยุดรับข้อมูล กรุณาแจ้งผู้ดูแลระบบ";
}
inline std::string unreadable_reply(const std::string& host) {
    return "คำตอบจากเครื่องแม่ข่าย " + host + " ไม่ถูกต้องตามรูปแบบ จึงไม่รับข้อมูล กรุณาแจ้งผู้ดูแลระบบ";
}
inline std::string untrusted_server(const std::string& host) {
    return "เชื่อมต่อกับ " + host + " อย่างปลอดภัยไม่ได้ ใบรับรองของเครื่องแม่ข่ายอาจไม่ถูกต้องหรือหมดอายุ";
}
inline std::string cannot_start(const Path& program) {
    return "เรียกโปรแกรม " + to_text(program) + " ไม่ได้";
}
inline const std::string cannot_protect = "เข้ารหัสรหัสผ่านเพื่อบันทึกไม่สำเร็จ";

// MySQL servers

inline std::string mysql_cannot_connect(const std::string& server, unsigned code) {
    return "เชื่อมต่อฐานข้อมูล MySQL ที่ " + server + " ไม่ได้ (รหัส " + std::to_string(code) +
           ")\nกรุณาตรวจสอบชื่อเครื่อง พอร์ต และเครือข่าย";
}
inline std::string mysql_login_refused(const std::string& server) {
    return "ฐานข้อมูล MySQL ที่ " + server + " ไม่รับชื่อผู้ใช้หรือรหัสผ่านนี้";
}
inline std::string mysql_no_database(const std::string& server, const std::string& database) {
    return "ไม่พบฐานข้อมูล " + database + " ที่ " + server + " หรือผู้ใช้นี้ไม่มีสิทธิ์ใช้งาน";
}
inline const std::string mysql_connection_lost = "การเชื่อมต่อกับฐานข้อมูล MySQL ขาดหาย หรือเครื่องแม่ข่ายไม่ตอบภายในเวลาที่กำหนด";
// `detail` follows on its own line just as it comes, so it may be in another language than the
// rest.
inline std::string mysql_statement_failed(unsigned code, const std::string& detail) {
    return "ฐานข้อมูล MySQL ทำคำสั่งไม่สำเร็จ (รหัส " + std::to_string(code) + ")\n" + detail;
}

}  // namespace velmar::platform_texts
