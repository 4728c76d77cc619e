#include <QGridLayout>

#include "core/code_lists.h"
#include "core/texts.h"
#include "core/ui/kit.h"
#include "core/ui/menu_tile.h"
#include "core/ui/screens.h"
#include "core/unit_config.h"

namespace velmar::ui {
namespace {

constexpr int tiles_per_line = 5;

/// A tile is named after the screen that it opens.
struct Tile {
    std::string_view screen;
    std::string_view caption;
    std::string_view icon;
    QRgb colour = colours::accent;
    /// A unit that has a screen of its own behind this tile, and that screen.
    std::string_view special_unit;
    std::string_view special_screen;
};

QWidget* tile_for(Shell& shell, const Tile& tile) {
    return new MenuTile(tile.screen, tile.caption, tile.icon, tile.colour, [&shell, tile] {
        const bool special = !tile.special_unit.empty() && shell.context().unit_is(tile.special_unit);
        shell.open(special ? tile.special_screen : tile.screen);
    });
}

class TileBoard : public QGridLayout {
public:
    TileBoard() {
        setSpacing(20);
        setAlignment(Qt::AlignCenter);
    }
    void add(QWidget* tile) { addWidget(tile, count() / tiles_per_line, count() % tiles_per_line); }
};

constexpr Tile common_tiles[] = {
    {"58_1_import_all", "ตรวจสอบ 43 แฟ้ม", "playlist_add_check"},
    {"58_send", "ส่งข้อมูล 43 แฟ้ม", "send", colours::accent, "90417", "58_send_rw"},
    {"56_import_all", "ตรวจสอบ 21 แฟ้ม", "assignment_turned_in"},
    {"58_lookcode", "รหัสมาตรฐาน 43 แฟ้ม", "library_books"},
    {"56_menu_report", "รายงานข้อมูล", "assessment"},
    {"dru_menu", "ระบบงานยาและเวชภัณฑ์", "local_pharmacy", colours::green},
    {"58_menu_Brevon", "Brevon", "receipt", colours::green},
    {"00_Lumant_pid", "ตรวจสอบสิทธิ", "verified_user", colours::green},
    {"56_config", "ตั้งค่าหน่วยงาน", "settings", colours::grey},
};
constexpr Tile provincial_tiles[] = {
    {"58_import_hdc", "ตัดข้อมูล HDC ", "cloud_download"},
    {"59_hdc_check", "ตรวจสอบข้อมูล HDC ", "cloud_done"},
};
constexpr Tile rights_import_tile{"q29_importins", "รับข้อมูลสิทธิ\nเพื่อตรวจสอบ", "how_to_reg", colours::green};

class MainMenu : public Screen {
public:
    explicit MainMenu(Shell& shell)
        : Screen(shell, {.caption = fmt::format("Velmar2010 version {} ({})", pversion, build_stamp),
                         .size = main_window,
                         .closes_on_escape = false}) {
        for (const Tile& tile : common_tiles) {
            tiles_->add(tile_for(shell, tile));
        }
        tiles_->add(new MenuTile("exit", "ออกโปรแกรม", "exit_to_app", colours::grey, [this] { leave(); }));
        lay_out({banner(), grow(tiles_), description()});
        layout()->setContentsMargins(0, 0, 0, 24);
        on_key(Qt::Key_Space, [this] { ask_to_quit(); });
    }

private:
    QWidget* banner() {
        QWidget* banner = card({row({new Label("Velmar2010", Role::title), spring(), unit_})});
        banner->setProperty("role", "banner");
        banner->layout()->setContentsMargins(48, 22, 48, 22);
        return banner;
    }

    static QLayout* description() {
        auto* picture = new QLabel;
        picture->setPixmap(icon("info", colours::grey).pixmap(18, 18));
        return row(
            {spring(), picture,
             new Label(
                 "โปรแกรมนี้ถูกพัฒนาเพื่อใช้เป็นแนวทางในการพัฒนาคุณภาพข้อมูลบริการผู้ป่วยนอก และส่งเสริมสุขภาพรายบุคคล ของหน่วยบริการทั้งในระดับโรงพยาบาลและสถานีอนามัย",
                 Role::note),
             spring()});
    }

    void start() override { refresh_code_lists(context()); }

    void appeared() override {
        if (configured_unit(context())) {
            show_unit();
        } else {
            open("56_config", [this](const auto&) { show_unit(); });
        }
    }

    void show_unit() {
        unit_->set(fmt::format("หน่วยงาน : [{}] {}", context().cf_pcucode, context().cf_pcuname));
        if (context().unit_is_provincial_office()) {
            for (const Tile& tile : provincial_tiles) {
                tiles_->add(tile_for(shell(), tile));
            }
        }
        if (context().unit_is("90358")) {
            tiles_->add(tile_for(shell(), rights_import_tile));
        }
    }

    void ask_to_quit() {
        if (dialogs().ask(core_texts::quit_question, Answer::yes)) {
            leave();
        }
    }

    void closing() override { shell().quit(); }

    Label* unit_ = (new Label("หน่วยงาน : "))->named("unit");
    TileBoard* tiles_ = new TileBoard;
};

class SubMenu : public Screen {
public:
    SubMenu(Shell& shell, const std::string& caption, std::initializer_list<Tile> tiles)
        : Screen(shell, {.caption = caption, .closes_on_escape = false}) {
        auto* board = new TileBoard;
        for (const Tile& tile : tiles) {
            board->add(tile_for(shell, tile));
        }
        lay_out({new Label(caption, Role::title), grow(board)});
        layout()->setContentsMargins(28, 18, 28, 28);
        layout()->setSpacing(14);
    }
};

}  // namespace

Screen* main_menu(Shell& shell) {
    return new MainMenu(shell);
}

Screen* report_menu(Shell& shell) {
    return new SubMenu(shell, "ระบบรายงาน",
                       {
                           {"58_report_ttm", "บริการแพทย์แผนไทย", "spa"},
                           {"58_report_dent", "บริการทันตกรรม", "sentiment_very_satisfied"},
                           {"58_opcheck", "รายงานผู้ป่วยนอก", "assignment_ind"},
                           {"58_report_per", "รายงานประชากร", "groups"},
                           {"58_report_mch", "รายงานการคลอด", "child_friendly"},
                       });
}

Screen* drug_menu(Shell& shell) {
    return new SubMenu(shell, "ระบบงานด้านยาและเวชภัณฑ์",
                       {
                           {"dru_asu_43", "ASU Monitor", "insights", colours::green},
                           {"56_drugcstd", "ค้นรหัสยา 24 หลัก", "search", colours::green},
                           {"dru_drugtmt", "ค้นรหัสยา TMT", "manage_search", colours::green},
                           {"dru_tmt_approv", "TMT Drug Catalog", "medication", colours::green},
                       });
}

Screen* claims_menu(Shell& shell) {
    return new SubMenu(shell, "ระบบ Brevon",
                       {{"56_im12_VUG", "แปลง 12/16 แฟ้ม", "transform", colours::green, "90358", "q29_im12_VUG"}});
}

}  // namespace velmar::ui
