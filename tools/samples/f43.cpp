#include <array>

#include "platform/error.h"
#include "samples/f43_hospital.h"

namespace velmar::samples {
namespace {

using namespace f43;

struct Share {
    Episode episode;
    int per_cent;
};
constexpr std::array<Share, 15> shares{{{common_illness, 40},
                                        {chronic_care, 12},
                                        {thai_medicine, 7},
                                        {dental_care, 9},
                                        {screening, 9},
                                        {well_child, 5},
                                        {family_planning, 3},
                                        {antenatal_care, 1},
                                        {notifiable_disease, 2},
                                        {injury, 3},
                                        {rehabilitation, 1},
                                        {referral, 1},
                                        {pneumonia, 2},
                                        {delivery, 4},
                                        {death_on_ward, 1}}};

Episode draw(Dice& dice) {
    int left = dice.between(1, 100);
    for (const Share& share : shares) {
        left -= share.per_cent;
        if (left <= 0)
            return share.episode;
    }
    return common_illness;
}

std::int64_t outpatient_rows(const Members& files) {
    std::int64_t rows = 0;
    for (const char* table : {"service", "diagnosis_opd", "drug_opd", "procedure_opd", "charge_opd"}) {
        rows += files.count(table);
    }
    return rows;
}

/// However few rows are asked for, no file stays empty.
void fill_every_file(Hospital& hospital) {
    for (const Share& share : shares)
        share.episode(hospital);
    while (hospital.files.count("labfu") == 0)
        chronic_care(hospital);
    while (hospital.files.count("address") == 0)
        screening(hospital);
}

}  // namespace

Members f43::members(const SampleOptions& options) {
    if (options.from.empty() || options.to < options.from)
        throw Error("The period has no day");
    Hospital hospital(options);
    fill_every_file(hospital);
    while (outpatient_rows(hospital.files) < options.rows)
        draw(hospital.dice)(hospital);
    if (options.faults)
        plant_faults(hospital);
    return std::move(hospital.files);
}

Sample write_f43(const Path& zip, const SampleOptions& options) {
    return members(options).write(zip);
}

}  // namespace velmar::samples
