#pragma once

#include <string>
#include <string_view>
#include <vector>

class QLayout;
class QWidget;

// The words in which a screen says where its controls stand. Grids take the room that is left.
namespace velmar::ui {

/// A control, a group of controls, or a fixed text.
struct Item {
    Item() = default;
    Item(QWidget* control) : widget(control) {}
    Item(QLayout* group) : layout(group) {}
    Item(const char* text);

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int share = 0;
};
/// A null control is left out, so that variants of a screen can share one description.
using Items = std::vector<Item>;

/// Empty room that pushes its neighbours apart.
Item spring();
/// Gives the item `share` parts of the spare room.
Item grow(Item item, int share = 1);

QLayout* row(const Items& items);
QLayout* column(const Items& items);
/// Lines of items whose columns align, as captions and their boxes do. The columns with boxes take the spare room.
QLayout* table_of(const std::vector<Items>& lines);

/// A white card with the items from top to bottom, under a heading if one is given.
QWidget* card(const Items& items);
QWidget* card(std::string_view heading, const Items& items);
/// A group without a frame that can be hidden or disabled as one.
QWidget* panel(std::string_view name, QLayout* group);

}  // namespace velmar::ui
