#pragma once

#include "store_export/unit_store.h"
#include "support/screens/screen_test.h"

namespace velmar::test {

class StoreFixture : public ScreenTest {
protected:
    StoreFixture() { make_folder(outbox); }

    /// A table with these text columns ("pid|seq") and the control columns. Unless `columns` names them, its rows
    /// have passed the check and were stored on 10 November 2024.
    void make_checked_table(const TableName& table, std::string_view columns, const Strings& rows);
    /// The same as a table of the sample unit's store.
    void put_in_store(Generation generation, std::string_view file, std::string_view columns, const Strings& rows);
    /// The result of a query on a unit's store, read through a connection of its own.
    Strings in_store(Generation generation, std::string_view query, std::string_view unit = "99001");

    /// Presses the export button, agrees and picks the outbox.
    void press_export();
    Strings outbox_names() const;

    const Path outbox = folder / "ส่งออก";
};

}  // namespace velmar::test
