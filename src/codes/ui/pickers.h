#pragma once

#include "core/ui/shell.h"

// Each picker chooses a national code for one row of a catalogue list, and hands back `list_item`, the chosen row.
namespace velmar::codes {

struct UnitDrug {
    std::string hospdrugco;
    std::string dname;
};

/// The code is in `tpucode`.
ui::Screen* dru_hos2tmt(ui::Shell& shell, const UnitDrug& drug);
/// The code is in `std_code`.
ui::Screen* dru_drugc24(ui::Shell& shell, const UnitDrug& drug);

}  // namespace velmar::codes
