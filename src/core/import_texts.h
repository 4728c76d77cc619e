/*
 * Builds the texts of the import screens: a `Message` where a dialog is shown, a plain string
 * where a line or note is needed. The functions keep no state and only format what they are given.
 * Notes about single files can be gathered in a list and handed to `load_faults`, which cleans,
 * limits and joins them into one warning.
 */
#pragma once

#include <fmt/format.h>

#include "core/dialogs.h"
#include "core/member_loader.h"
#include "platform/text.h"

// What all import screens say alike.
namespace velmar::import_texts {

/// A text from a file, whose control characters are shown by their codes: a NUL would cut a message short, and others
/// would break or hide it.
inline std::string shown(std::string_view text) {
    std::string safe;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Without the cast, a signed char would make every byte above 0x7F negative and so less
        // than 0x20, and Thai text would come out as codes.
        const auto byte = static_cast<unsigned char>(text[at]);
        // U+0080 to U+009F, the controls of Latin-1, are C2 80 to C2 9F in UTF-8.
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        // Both bytes are replaced by one code: C2 85 becomes <85>, and the second byte is skipped.
        // At the end of the text `next` is 0, so a lone C2 is copied. A tab takes the branch below
        // and becomes <09>.
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            safe += fmt::format("<{:02X}>", next);
            ++at;
        } else if (byte < 0x20 || byte == 0x7F) {
            safe += fmt::format("<{:02X}>", byte);
        } else {
            safe += text[at];
        }
    }
    return safe;
}

inline const Message no_zip_chosen{"เลือกแฟ้มข้อมูล 18 หรือ 8 แฟ้มก่อน (อยู่ในรูปแบบ ZIP file)", "ยังไม่เลือกแฟ้ม", Icon::warning};
inline const Message nothing_imported{"ให้รับข้อมูลเข้ามาก่อน", "ยังไม่รับข้อมูล", Icon::warning};
inline const Message new_rows_only_question{"ต้องการประมวลผลข้อมูลเฉพาะข้อมูลใหม่ ?", "ประมวลผลข้อมูล", Icon::question};

inline const Message clinic_question{"ต้องการปรับรหัส CLINIC ในแฟ้ม ODX ให้ตรงกับ OPD หรือไม่ ", "ปรับคลินิกอัตโนมัติ",
                                     Icon::question};
inline const Message clinics_copied{"ปรับข้อมูลเรียบร้อยแล้วครับ", "ปรับคลินิกอัตโนมัติ"};

// The count is set right-aligned in ten places, so 25 has eight blanks before it.
inline Message new_drugs_question(std::int64_t count) {
    return {fmt::format("พบรายการยาใหม่ จำนวน {:>10} รายการ \nต้องการนำข้อมูลการใช้ยาไปจัดทำ drug catalog หรือไม่ ?", count),
            "ข้อมูล drug catalog", Icon::question};
}

inline const std::string marking_stored_rows = "กำลังเทียบกับข้อมูลที่จัดเก็บไว้แล้ว";
// Tells the user what follows from the failure: rows not yet compared are counted as new. The
// reason stands on a line of its own.
inline Message store_not_read(const std::string& reason) {
    return {"เทียบกับข้อมูลที่จัดเก็บไว้แล้วไม่ได้ จึงนับรายการที่ยังไม่ได้เทียบเป็นข้อมูลใหม่\n" + reason, "ข้อมูลที่จัดเก็บไว้", Icon::warning};
}

// Cleans the name itself; the notes below put a file's name in without `shown` and leave that to
// `load_faults`.
inline std::string loading(std::string_view file) {
    return fmt::format("กำลังรับข้อมูล : {}", shown(file));
}
inline std::string field_missing(std::string_view field) {
    return fmt::format("ไม่พบฟิลด์ {} ในโครงสร้างแฟ้ม", field);
}
// `lines` is how many lines are affected and `first` is the number of the first of them, here and
// in the four notes that follow.
inline std::string invalid_text(std::string_view file, std::int64_t lines, std::int64_t first) {
    return fmt::format("{} : มีอักขระที่ไม่ใช่ UTF-8 {} บรรทัด เริ่มที่บรรทัด {} (ตรวจสอบรหัสภาษาที่เลือก)", file, lines, first);
}
// For rows that were kept and lost only their surplus values.
inline std::string extra_values(std::string_view file, std::int64_t lines, std::int64_t first) {
    return fmt::format("{} : มีข้อมูลเกินจำนวนฟิลด์ {} บรรทัด เริ่มที่บรรทัด {} (รับไว้โดยไม่ได้รับส่วนที่เกิน)", file, lines, first);
}
// Also for rows with too many values, but here the text warns that the values have moved into the
// wrong fields, so the kept rows cannot be relied on.
inline std::string shifted_values(std::string_view file, std::int64_t lines, std::int64_t first) {
    return fmt::format("{} : มีข้อมูลเกินจำนวนฟิลด์ {} บรรทัด เริ่มที่บรรทัด {} (รับไว้ แต่ข้อมูลเลื่อนไปอยู่ผิดฟิลด์)", file, lines, first);
}
inline std::string short_rows(std::string_view file, std::int64_t lines, std::int64_t first) {
    return fmt::format("{} : มีข้อมูลไม่ครบจำนวนฟิลด์ {} บรรทัด เริ่มที่บรรทัด {} (รับไว้ ฟิลด์ที่ขาดว่างไว้)", file, lines, first);
}
// Unlike the three notes before it, this one says that the lines were not taken at all.
inline std::string rows_not_stored(std::string_view file, std::int64_t lines, std::int64_t first) {
    return fmt::format("{} : มีข้อมูลไม่ตรงจำนวนฟิลด์ {} บรรทัด เริ่มที่บรรทัด {} (ไม่ได้รับบรรทัดเหล่านี้)", file, lines, first);
}
// For a sample in which two row lengths are almost equally common. With 100 lines, 52 of 20 values
// and 48 of 21, the text gives the numbers in the order 100, 20, 52, 21, 48 and asks the user to
// check which is right.
inline std::string near_even(std::string_view file, const RowShapes& shapes) {
    return fmt::format("{} : {} บรรทัดแรกมีข้อมูล {} ค่า {} บรรทัด และ {} ค่า {} บรรทัด ใกล้เคียงกัน (ตรวจสอบว่าแบบใดถูกต้อง)", file,
                       shapes.sample, shapes.values, shapes.lines, shapes.other_values, shapes.other_lines);
}
// There is no default case, here or in `screen_of`, so a compiler that checks enums can point out
// a set without a name. The empty text after the switch is only for a value outside the enum.
inline std::string set_name(FileSet set) {
    switch (set) {
    case FileSet::f43: return "43 แฟ้ม";
    case FileSet::f21: return "21 แฟ้ม";
    case FileSet::f12: return "12 แฟ้ม";
    case FileSet::claims: return "12/16 แฟ้ม";
    }
    return "";
}
// The text continues a sentence in `not_a_set`, so it must stay a phrase that names a place. The
// 21 and 12 file sets share a screen and differ only in the box to use.
inline std::string screen_of(FileSet set) {
    switch (set) {
    case FileSet::f43: return "หน้าจอโปรแกรมตรวจสอบข้อมูลประชากร (43 แฟ้ม)";
    case FileSet::f21: return "ช่องข้อมูล 21 แฟ้ม ของหน้าจอโปรแกรมตรวจสอบข้อมูลบริการสุขภาพ";
    case FileSet::f12: return "ช่องข้อมูล 12 แฟ้ม ของหน้าจอโปรแกรมตรวจสอบข้อมูลบริการสุขภาพ";
    case FileSet::claims: return "หน้าจอแปลง 12/16 แฟ้ม";
    }
    return "";
}
inline std::string another_file(std::string_view file, FileSet set) {
    return fmt::format("บรรทัดแรกเป็นชื่อฟิลด์ของแฟ้ม {} ในข้อมูล {} จึงไม่ได้รับแฟ้มนี้", upper(file), set_name(set));
}
inline Message not_a_set(FileSet own, std::optional<FileSet> other) {
    std::string text = fmt::format("แฟ้ม ZIP ที่เลือกไม่ใช่ข้อมูล {}", set_name(own));
    // Without a recognised set the message only says what the archive is not; with one, a second
    // line names that set and the screen that takes it.
    if (other) {
        text += fmt::format("\nแฟ้มในนั้นเป็นของข้อมูล {} ให้รับข้อมูลที่{}", set_name(*other), screen_of(*other));
    }
    return {text, "ไม่ใช่ข้อมูล " + set_name(own), Icon::warning};
}
/// `moved` are names that the file left out, whose values went to the file `moved_to`.
inline std::string header_names(std::string_view file, const LoadResult& header, const Strings& moved,
                                std::string_view moved_to) {
    // The first sentence always stands, and each list that is not empty adds its own clause. With
    // all of them empty, the note says only that the values were taken by the names in the first
    // line.
    std::string text = fmt::format("{} : รับข้อมูลตามชื่อฟิลด์ในบรรทัดแรก", file);
    if (!header.left_out.empty()) {
        text += fmt::format(" ไม่ได้รับ {} ซึ่งโครงสร้างไม่มี", upper(join(header.left_out, ", ")));
    }
    if (!moved.empty()) {
        text += fmt::format(" ย้าย {} ไปไว้ในแฟ้ม {}", upper(join(moved, ", ")), upper(moved_to));
    }
    if (!header.repeated.empty()) {
        text += fmt::format(" ไม่ได้รับ {} ที่ซ้ำกับชื่อก่อนหน้า", upper(join(header.repeated, ", ")));
    }
    if (!header.taken_for.empty()) {
        text += fmt::format(" รับ {} (ชื่อคล้ายกัน)", upper(join(header.taken_for, ", ")));
    }
    // The reverse of `left_out`: these are fields of the structure that the header does not name
    // and that stay empty, while `left_out` holds header names that the structure lacks.
    if (!header.unnamed.empty()) {
        text += fmt::format(" {} ว่างไว้ เพราะบรรทัดแรกไม่มีชื่อนี้", upper(join(header.unnamed, ", ")));
    }
    return text;
}
// Here the data has values for the fields that the header leaves out, so the whole file is read by
// the order of the structure. In `header_names` such fields stay empty instead.
inline std::string skipped_names(std::string_view file, const Strings& skipped) {
    return fmt::format("{} : บรรทัดแรกไม่มีชื่อ {} แต่ข้อมูลมีค่าของฟิลด์นี้ จึงรับข้อมูลตามลำดับฟิลด์ในโครงสร้าง", file,
                       upper(join(skipped, ", ")));
}
/// Of a member whose rows fit the places of the fields better than the names of its header: the fields that it names
/// nowhere, and its names taken for fields of like names.
inline std::string read_by_place(std::string_view file, const Strings& skipped, const Strings& like) {
    // With no skipped names the note can only say that header and data do not agree; otherwise it
    // names the fields. Both openings run on into the same ending about reading by place.
    std::string text = skipped.empty()
                           ? fmt::format("{} : ชื่อฟิลด์ในบรรทัดแรกไม่ตรงกับข้อมูล", file)
                           : fmt::format("{} : บรรทัดแรกไม่มีชื่อ {} แต่ข้อมูลมีค่าของฟิลด์นี้", file, upper(join(skipped, ", ")));
    text += " จึงรับข้อมูลตามลำดับฟิลด์ในโครงสร้าง";
    if (!like.empty()) {
        text += fmt::format(" ชื่อคล้ายกัน {}", upper(join(like, ", ")));
    }
    return text;
}
/// Of a sample of `lines`, `longer` hold more values than the header's `names`, and than the `fields`.
inline std::string rows_fit_no_reading(std::size_t names, std::size_t fields, std::size_t longer, std::size_t lines) {
    // With 10 names, 12 fields and 30 of 50 lines longer than both, neither the names nor the
    // places can say where the values belong.
    return fmt::format(
        "บรรทัดแรกมีชื่อฟิลด์ {} ชื่อ โครงสร้างมี {} ฟิลด์ แต่ข้อมูล {} บรรทัด จาก {} บรรทัดที่ตรวจ มีข้อมูลมากกว่านั้น "
        "ชื่อฟิลด์กับข้อมูลจึงไม่ตรงกัน",
        names, fields, longer, lines);
}
inline std::string encoding_overruled(std::string_view file, Encoding read_as) {
    // `read_as` is the encoding that was used in the end, so the one that was overruled is always
    // the other.
    return read_as == Encoding::utf8 ? fmt::format("{} : ข้อมูลเป็น UTF-8 จึงอ่านเป็น UTF-8 แทน ANSI", file)
                                     : fmt::format("{} : ข้อมูลไม่ใช่ UTF-8 จึงอ่านเป็น ANSI แทน UTF-8", file);
}
inline std::string file_not_loaded(std::string_view file, std::string_view reason) {
    // Line breaks in the reason become blanks, which keeps the note on one line; `load_faults`
    // would otherwise show each as <0A>.
    return fmt::format("{} : รับข้อมูลไม่ได้ {}", file, replace_all(reason, "\n", " "));
}
/// Each note may hold names and values from a file.
inline Message load_faults(const Strings& notes) {
    constexpr std::size_t most_shown = 20;
    Strings first;
    // The smaller of the two numbers keeps the range inside a short list. Each note is cleaned
    // before the join, because cleaning the joined text would also turn the line breaks between
    // the notes into codes.
    std::transform(notes.begin(), notes.begin() + static_cast<std::ptrdiff_t>(std::min(notes.size(), most_shown)),
                   std::back_inserter(first), [](const std::string& note) { return shown(note); });
    // With 25 notes, 20 are shown and this line tells of 5 more; with 20 or fewer it is left out.
    const std::string more =
        notes.size() > most_shown ? fmt::format("\nและอีก {} รายการ", notes.size() - most_shown) : "";
    return {"รับข้อมูลเท่าที่อ่านได้แล้ว แต่พบปัญหาในแฟ้มต่อไปนี้\n" + join(first, "\n") + more, "ข้อมูลไม่สมบูรณ์", Icon::warning};
}

}  // namespace velmar::import_texts
