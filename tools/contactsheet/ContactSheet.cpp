// capy-contact-sheet: lays the starting boards of the forty levels out in one picture, each with
// its number, its type and the figures of `capy-levels report` under it, so a designer sees the
// whole set's pacing at a glance. tools/contact_sheet.sh takes the screenshots and calls it.
//   capy-contact-sheet OUT.png SHOTS_DIR REPORT.json LEVEL_INFO_TABLE.json
// SHOTS_DIR holds N.png for each level N; a missing picture leaves its tile blank.
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

constexpr int LEVELS = 40;
constexpr int COLUMNS = 8;
constexpr int TILE_WIDTH = 240;
// 240 * 16 / 9 is 426.67, rounded up.
constexpr int PICTURE_HEIGHT = 427; // a 9:16 screen at the tile's width
// Must hold the caption lines, whose lowest baseline lies 78 pixels below the picture.
constexpr int CAPTION_HEIGHT = 90;
constexpr int GAP = 12;

// Channels run from 0 to 1 as cairo expects, so a hex byte is divided by 255: 0x9F is 159 / 255 =
// 0.624.
struct Rgb {
    double r, g, b;
};
constexpr Rgb PANEL{1.0, 0.969, 0.910};      // #FFF7E8
constexpr Rgb TEXT{0.290, 0.204, 0.149};     // #4A3426
constexpr Rgb HARD{1.0, 0.624, 0.110};       // #FF9F1C
constexpr Rgb SUPER_HARD{0.906, 0.114, 0.212}; // #E71D36
constexpr Rgb NEW_ELEMENT{0.180, 0.769, 0.714}; // #2EC4B6

void Colour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Here y is the baseline, not the top of the letters. Colour and font face are whatever the
// context currently holds.
void Text(cairo_t* cr, double x, double y, double size, const std::string& text) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Ends at `right` instead of starting at x.
void TextRight(cairo_t* cr, double right, double y, double size, const std::string& text) {
    // The size has to be set before measuring, because the extents depend on it.
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, right - extents.x_advance, y);
    cairo_show_text(cr, text.c_str());
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Gives nullopt both for a file that can't be opened and for malformed JSON; passing false to
// parse turns its exceptions into a discarded value.
std::optional<nlohmann::json> ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

// Indexed by eTypeElement, so the order must match its values; entry 0 is never drawn.
const char* ELEMENT_NAMES[] = {"", "keys", "locked cells", "stones", "fixed facings"};

} // namespace

// Returns 2 for a wrong argument count, 1 for unusable input or a sheet that can't be written, and
// 0 on success.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: capy-contact-sheet OUT.png SHOTS_DIR REPORT.json LEVEL_INFO_TABLE.json\n");
        return 2;
    }
    const std::string out = argv[1], shots = argv[2];
    const std::optional<nlohmann::json> report = ReadJson(argv[3]);
    const std::optional<nlohmann::json> table = ReadJson(argv[4]);
    // The order matters: each optional is tested before it is dereferenced.
    if (!report || !report->is_array() || !table || !table->contains("levelInfos")) {
        std::fprintf(stderr, "capy-contact-sheet: cannot read the report or the level info table\n");
        return 1;
    }
    std::map<int, nlohmann::json> rows;
    // Keyed by level, so report order is irrelevant and a repeated level keeps its last row. A row
    // without a level lands under 0, which no tile looks up.
    for (const nlohmann::json& row : *report) rows[row.value("level", 0)] = row;
    const nlohmann::json& infos = (*table)["levelInfos"];

    // Rounds up so that a partly filled last row still gets space: (40 + 7) / 8 = 5 rows. The
    // sheet is then 12 + 8 * 252 = 2028 wide and 12 + 5 * 529 = 2657 high.
    const int rowsOfTiles = (LEVELS + COLUMNS - 1) / COLUMNS;
    const int width = GAP + COLUMNS * (TILE_WIDTH + GAP);
    const int height = GAP + rowsOfTiles * (PICTURE_HEIGHT + CAPTION_HEIGHT + GAP);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    Colour(cr, PANEL);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);

    for (int level = 1; level <= LEVELS; ++level) {
        // Levels count from 1 and tiles from 0: level 9 falls in column 0 of row 1, at x = 12 and
        // y = 541.
        const double x = GAP + ((level - 1) % COLUMNS) * (TILE_WIDTH + GAP);
        const double y = GAP + ((level - 1) / COLUMNS) * (PICTURE_HEIGHT + CAPTION_HEIGHT + GAP);
        const std::string picture = shots + "/" + std::to_string(level) + ".png";
        // Cairo returns a surface even when the file is missing and reports the failure through
        // its status, hence the check before use. The width test also guards the division below.
        cairo_surface_t* shot = cairo_image_surface_create_from_png(picture.c_str());
        if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(shot) > 0) {
            // Save and restore confine the translation, clip and scale to this picture; the
            // captions below use sheet coordinates.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            const double scale = static_cast<double>(TILE_WIDTH) / cairo_image_surface_get_width(shot);
            // Clipped before scaling, so the rectangle is in tile pixels. The scale follows the
            // width alone, and a shot taller than 9:16 loses its bottom instead of covering the
            // caption.
            cairo_rectangle(cr, 0, 0, TILE_WIDTH, PICTURE_HEIGHT);
            cairo_clip(cr);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, shot, 0, 0);
            // The filter belongs to the current source pattern, so it must be set after the
            // source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        // Outside the condition because a surface in an error state is released the same way.
        cairo_surface_destroy(shot);

        const nlohmann::json info = level - 1 < static_cast<int>(infos.size()) ? infos[level - 1] : nlohmann::json();
        const int type = info.value("eTypeLevel", 0);
        const int element = info.value("eTypeElement", 0);
        std::string title = std::to_string(level) + (type == 2 ? "  SUPER HARD" : type == 1 ? "  HARD" : "  normal");
        Colour(cr, type == 2 ? SUPER_HARD : type == 1 ? HARD : TEXT);
        Text(cr, x + 2, y + PICTURE_HEIGHT + 20, 17, title);
        // Keeps the index inside ELEMENT_NAMES; 0 or an unknown element gets no label.
        if (element > 0 && element <= 4) {
            Colour(cr, NEW_ELEMENT);
            TextRight(cr, x + TILE_WIDTH - 2, y + PICTURE_HEIGHT + 20, 13, std::string("new: ") + ELEMENT_NAMES[element]);
        }
        Colour(cr, TEXT);
        const auto found = rows.find(level);
        // The tile keeps its picture and title; only the figures are replaced.
        if (found == rows.end()) {
            Text(cr, x + 2, y + PICTURE_HEIGHT + 42, 13, "not in the report");
            continue;
        }
        const nlohmann::json& r = found->second;
        // A figure absent from the row prints as zero, so it looks the same as a real zero.
        Text(cr, x + 2, y + PICTURE_HEIGHT + 40, 13,
             std::to_string(r.value("capybaras", 0)) + " capybaras, " + std::to_string(r.value("moves", 0)) + " moves");
        Text(cr, x + 2, y + PICTURE_HEIGHT + 59, 13,
             std::to_string(r.value("turns", 0)) + " turns, " + std::to_string(r.value("decisionPoints", 0)) +
                 " decisions, " + std::to_string(r.value("freeAtStart", 0)) + " free");
        Text(cr, x + 2, y + PICTURE_HEIGHT + 78, 13,
             "empty " + Fixed(r.value("emptyShare", 0.0), 2) + ", random wins " + Fixed(r.value("randomWins", 0.0), 2));
    }
    cairo_destroy(cr);
    // The surface outlives the drawing context because it holds its own reference; the status is
    // kept so the surface can be released before either exit.
    const cairo_status_t written = cairo_surface_write_to_png(sheet, out.c_str());
    cairo_surface_destroy(sheet);
    if (written != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "capy-contact-sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
