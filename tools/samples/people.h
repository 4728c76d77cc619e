#pragma once

#include <string>

#include "platform/date.h"
#include "samples/dice.h"

// The people of a sample, whatever file set it is written in.
namespace velmar::samples {

enum class Sex { any, male, female };

/// Who a kind of care is for; ages in whole years.
struct Group {
    Sex sex = Sex::any;
    int youngest = 0;
    int oldest = 95;
};

struct Person {
    /// From 1.
    int number = 0;
    std::string pid;
    std::string hn;
    std::string cid;
    /// The standard code of the title.
    std::string prename;
    std::string name;
    std::string lname;
    bool female = false;
    Date birth;
    /// In whole years, on the day for which the person was made up.
    int age = 0;
    /// The standard code of the right to treatment.
    std::string instype;
};

/// A person who is of the group on `day`.
Person make_person(Dice& dice, int number, const Group& group, Date day);

/// Thirteen digits with a right check digit, different for each number. No registry office has the code 000.
std::string citizen_number(int number);

}  // namespace velmar::samples
