/*
 * Makes up the people of a sample. The identifiers follow from the person's number alone, while
 * sex, age, birth, names and right are drawn from the dice. The draws depend on one another: the
 * title needs sex and age, and the birth date and the right need the age. Changing their order or
 * number gives other people for the same seed.
 */
#include "samples/people.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "core/zetudf/values.h"

namespace velmar::samples {
namespace {

constexpr std::array men{"สมชาย", "สมศักดิ์", "ประเสริฐ", "วิชัย",    "สุรชัย",  "อนุชา",  "ธนากร", "ณัฐพล", "กิตติ",   "บุญมี",
                         "สมพงษ์", "วีระ",   "ชัยวัฒน์",   "ภานุพงศ์", "ธีรภัทร", "อำนาจ", "ประยูร", "สุเทพ", "เอกชัย", "ปกรณ์"};
constexpr std::array women{"สมศรี", "มาลี",  "สุดารัตน์",  "วันเพ็ญ", "กาญจนา",  "นภาพร", "ปราณี",  "อรทัย", "พิมพ์ชนก", "บุญเรือน",
                           "รัตนา", "ศิริพร", "จันทร์เพ็ญ", "ณัฐธิดา", "กมลวรรณ", "ทองใบ", "สายฝน", "อัญชลี", "ชุติมา",   "ลำดวน"};
constexpr std::array surname_starts{"ใจ", "ศรี", "บุญ", "ทอง", "แสง", "วงศ์", "แก้ว", "สุข", "เพชร", "นา", "รุ่ง", "พูน"};
constexpr std::array surname_ends{"ดี", "งาม", "เจริญ", "มั่น", "สว่าง", "สมบูรณ์", "ประเสริฐ", "อุดม", "ไพศาล", "ชื่น"};

/// The old grow fewer: past sixty, the lesser of two throws counts.
int age_in(Dice& dice, const Group& group) {
    const int age = dice.between(group.youngest, group.oldest);
    // The floor of 40 keeps the second throw from making an old person a child: 80 and then 50
    // gives 50. A group that starts at 70 keeps its own lower bound.
    return age > 60 ? std::min(age, dice.between(std::max(group.youngest, 40), group.oldest)) : age;
}

const char* title_of(Dice& dice, bool female, int age) {
    if (age < 15)
        return female ? "002" : "001";
    if (!female)
        return "003";
    // The dice are thrown only for women over 25, so the number of draws differs from person to
    // person.
    return age > 25 && dice.percent(70) ? "005" : "004";
}

const char* right_of(Dice& dice, int age) {
    if (dice.percent(75))
        return "0100";
    return age >= 18 && age < 60 ? dice.one_of({"4200", "4200", "1100", "2201"}) : dice.one_of({"1100", "9100"});
}

}  // namespace

Person make_person(Dice& dice, int number, const Group& group, Date day) {
    Person person;
    person.number = number;
    person.pid = fmt::format("{:06}", number);
    person.hn = fmt::format("{:07}", 5800000 + number);
    person.cid = citizen_number(number);
    person.female = group.sex == Sex::any ? dice.percent(52) : group.sex == Sex::female;
    person.age = age_in(dice, group);
    // At least 35 days have passed since the last birthday and the next is still ahead, so the age
    // is right on the day and also a month before it.
    person.birth = day.plus_months(-12 * person.age).plus_days(-dice.between(35, 360));
    person.prename = title_of(dice, person.female, person.age);
    person.name = person.female ? dice.among(women) : dice.among(men);
    // Two statements fix the order of the two draws, which a single sum would leave open. The
    // parts give 12 x 10 = 120 surnames.
    person.lname = dice.among(surname_starts);
    person.lname += dice.among(surname_ends);
    person.instype = right_of(dice, person.age);
    return person;
}

std::string citizen_number(int number) {
    // Number 7 gives 300000000007, twelve digits before the check digit. A number of more than
    // eight digits would make the result too long.
    const std::string digits = fmt::format("3000{:08}", number);
    return digits + citizen_check_digit(digits);
}

}  // namespace velmar::samples
