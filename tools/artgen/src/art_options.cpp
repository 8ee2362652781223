// The parents' options panel: the option button base and the pictures of
// each pattern (72 units), the captions in Japanese and English (162 × 36),
// the volume gauge, and the floor-range control. Pattern pictures reuse the
// car's own art, so the icon shows exactly the design it picks.
#include <cmath>

#include "Art.h"
#include "Designs.h"
#include "Emoji.h"

namespace art {

namespace {

// Pictures and captions are laid out on a grid of 88 (captions 198 × 44) and
// stored at nine elevenths (72 and 162 × 36 units): never shown larger.
constexpr double kIcon = 88, kCapW = 198, kCapH = 44, kStore = 9.0 / 11;

// The draw function works in layout units and only the finished sprite is reduced: 88 becomes 72
// and 198 by 44 becomes 162 by 36. Parts added through sprite() directly keep their drawn size.
Drawing stored(double w, double h, std::function<void(cairo_t*)> draw) {
    return scaled_sprite(w, h, kStore, std::move(draw));
}

// Adds two sprites, the name with _Jp and with _En. Size 30 is an upper limit: a caption wider
// than 190 units is shrunk on its own, so a long one can come out smaller than its neighbours.
void caption(Catalogue& c, const std::string& name, const std::string& jp, const std::string& en) {
    for (bool japanese : {true, false}) {
        std::string s = japanese ? jp : en;
        c.add(name + (japanese ? "_Jp" : "_En"), stored(kCapW, kCapH, [s, japanese](cairo_t* cr) {
                  text(cr, s, face_for(japanese), 30, kCapW / 2, kCapH / 2,
                       ink_of(pal::ink, pal::white, 3, 0.8), kCapW - 8, kCapH - 6);
              }));
    }
}

// Paints the rounded background of an icon and clears the path, so the caller can start its own
// shapes at once.
void tile(cairo_t* cr, const Rgba& colour) {
    round_rect(cr, 4, 4, kIcon - 8, kIcon - 8, 18);
    fill_vertical(cr, 4, kIcon - 4, {{0, colour.lighter(0.35)}, {1, colour}});
    cairo_new_path(cr);
}

void add_design_icons(Catalogue& c) {
    for (Design d : kDesigns) {
        std::string L(1, letter(d));
        std::string btn = "S3_Elev_Btn_" + L + "_";
        const Drawing* face = &need(c, btn + "Floor_Touch");
        const Drawing* bezel = c.find(btn + "Floor_Frame");
        const Drawing* nums[4] = {&need(c, btn + "Num_1"), &need(c, btn + "Num_2"), &need(c, btn + "Num_3"),
                                  &need(c, btn + "Num_4")};
        const Drawing* wall = &need(c, "S3_Elev_Wall_" + L);
        c.add("S2_Icon_Button_" + L, stored(kIcon, kIcon, [=](cairo_t* cr) {
                  paint_into(cr, *wall, 4, 4, kIcon - 8, kIcon - 8);
                  for (int i = 0; i < 4; ++i) {
                      double x = 6 + (i % 2) * 40, y = 46 - (i / 2) * 40;
                      if (bezel) paint_into(cr, *bezel, x, y, 36, 36);
                      paint_into(cr, *face, x + 2, y + 2, 32, 32);
                      paint_into(cr, *nums[i], x + 6, y + 6, 24, 24);
                  }
              }));
        const Drawing* door = &need(c, "S3_Elev_Door_" + L);
        // A little sky behind each door, seen through its window: drawn in the door's
        // proportions, so that it lies exactly under it.
        const Drawing sky = sprite(door->w, door->h, [w = door->w, h = door->h](cairo_t* cr) {
            cairo_rectangle(cr, 0, 0, w, h);
            fill_vertical(cr, 0, h, {{0, pal::sky.lighter(0.5)}, {1, pal::sky}});
            cairo_new_path(cr);
        });
        c.add("S2_Icon_Door_" + L, stored(kIcon, kIcon, [=](cairo_t* cr) {
                  for (double x : {8, 44}) {
                      paint_into(cr, sky, x, 2, 36, kIcon - 4);
                      paint_into(cr, *door, x, 2, 36, kIcon - 4);
                  }
              }));
        const Drawing* open = &need(c, "S3_Elev_Open_" + L + "_Open");
        const Drawing* close = &need(c, "S3_Elev_Open_" + L + "_Close");
        const Drawing* green = &need(c, "S3_Elev_Btn_A_Open_Green");
        const Drawing* plain = &need(c, "S3_Elev_Btn_A_Open_Touch");
        c.add("S2_Icon_Open_" + L, stored(kIcon, kIcon, [=](cairo_t* cr) {
                  paint_into(cr, *green, 2, 24, 42, 42);
                  paint_into(cr, *open, 8, 30, 30, 30);
                  paint_into(cr, *plain, 44, 24, 42, 42);
                  paint_into(cr, *close, 50, 30, 30, 30);
              }));
    }
}

void add_row_icons(Catalogue& c) {
    // Six buttons numbered in the order they climb: column by column, or
    // alternating left and right.
    for (int pattern = 1; pattern <= 2; ++pattern) {
        c.add("S2_Icon_Row_" + std::to_string(pattern), stored(kIcon, kIcon, [pattern](cairo_t* cr) {
                  tile(cr, pal::cream.darker(0.05));
                  for (int n = 0; n < 6; ++n) {
                      // Pattern 1 fills a column before moving on, pattern 2 a row. For n = 3, the
                      // button labelled 4, the first gives column 1, row 0 and the second column
                      // 1, row 1.
                      int col = pattern == 1 ? n / 3 : n % 2;
                      int row = pattern == 1 ? n % 3 : n / 2;
                      // Row 0 is the lowest: the rows lie at y = 66, 42 and 18.
                      double x = 28 + col * 32, y = 66 - row * 24;
                      circle(cr, x, y, 11);
                      fill_keep(cr, pattern == 1 ? pal::sky : pal::orange);
                      // Stroked after the fill, so the full 2 units of the white ring show.
                      stroke_keep(cr, pal::white, 2);
                      cairo_new_path(cr);
                      text(cr, std::to_string(n + 1), Face::latin, 15, x, y,
                           ink_of(pal::white, pal::ink, 1.2), 16, 16);
                  }
              }));
    }
}

// Builds the five scenery icons: A from the layers of the outdoor scene, B and C from one facade
// by day and by night, and D and E from a camera with its number. The scenery drawings must
// already be in the catalogue.
void add_background_icons(Catalogue& c) {
    const Drawing* fronts[5];
    for (int i = 0; i < 5; ++i)
        fronts[i] = &need(c, "S3_BG_A_Front" + std::to_string(i + 1));
    const Drawing* sky = &need(c, "S3_BG_A_Sky");
    const Drawing* facade = &need(c, "S3_Building_Middle");
    auto frame = [](cairo_t* cr) { round_rect(cr, 4, 4, kIcon - 8, kIcon - 8, 16); };
    c.add("S2_Icon_Background_A", stored(kIcon, kIcon, [=](cairo_t* cr) {
              frame(cr);
              // cairo_clip also empties the path, so no cairo_new_path is needed. It comes before
              // the save, so the restore below undoes the scaling but keeps the rounded clip for
              // the layers.
              cairo_clip(cr);
              cairo_save(cr);
              cairo_translate(cr, 4, 4);
              // Stretches 16 units of the sky to the 80 of the icon, a factor of 5. The height is
              // not scaled, so the clip shows just the top 80 units of the sky.
              cairo_scale(cr, (kIcon - 8) / 16, 1);
              sky->draw(cr);
              cairo_restore(cr);
              // Offsets are added to y, so a larger value puts a layer lower. The layers are
              // painted in order, each over the last, and the clip cuts whatever passes the bottom
              // edge.
              const double lift[5] = {0, 18, 30, 44, 54};
              for (int i = 0; i < 5; ++i)
                  paint_into(cr, *fronts[i], 4, 4 + lift[i], kIcon - 8, kIcon - 8);
          }));
    for (bool night : {false, true}) {
        c.add(night ? "S2_Icon_Background_C" : "S2_Icon_Background_B", stored(kIcon, kIcon, [=](cairo_t* cr) {
                  frame(cr);
                  cairo_clip(cr);
                  // Two tiles side by side, as behind the doors.
                  paint_into(cr, *facade, 4, 4, (kIcon - 8) / 2, kIcon - 8);
                  paint_into(cr, *facade, kIcon / 2, 4, (kIcon - 8) / 2, kIcon - 8);
                  if (night) {
                      set(cr, hex(0x1b2444, 0.55));
                      // The paint obeys the clip, so the night veil keeps the rounded corners of
                      // the icon.
                      cairo_paint(cr);
                      circle(cr, 66, 22, 10);
                      fill_keep(cr, pal::yellow.lighter(0.4));
                      cairo_new_path(cr);
                      // The crescent is the yellow disc partly covered by a dark one, moved 5
                      // right and 4 up. Nothing is cut out, so the dark disc has a fixed colour of
                      // its own and does not show the facade.
                      circle(cr, 71, 18, 9);
                      fill_keep(cr, hex(0x3a4570));
                      cairo_new_path(cr);
                  }
              }));
    }
    for (int cam = 1; cam <= 2; ++cam) {
        c.add(cam == 1 ? "S2_Icon_Background_D" : "S2_Icon_Background_E",
              stored(kIcon, kIcon, [cam](cairo_t* cr) {
                  // Both camera icons are the same picture; the number in the coral badge is all
                  // that tells them apart.
                  tile(cr, pal::sky);
                  camera_icon(cr, 42, 46, 56, pal::white, pal::ink);
                  circle(cr, 70, 22, 12);
                  fill_keep(cr, pal::coral);
                  stroke_keep(cr, pal::white, 2.5);
                  cairo_new_path(cr);
                  text(cr, std::to_string(cam), Face::latin, 17, 70, 22, ink_of(pal::white), 16, 16);
              }));
    }
}

// Five icons each show one picture of a set. The names have to match sprites that
// add_illustrations made from its table, so that must run first and the table must contain these
// entries.
void add_illust_icons(Catalogue& c) {
    const char* sprites[5] = {"Illust_Fruits_01", "Illust_Vegetable_01", "Illust_Hiragana_01",
                              "Illust_Alphabet_01", "Illust_Number_1"};
    for (int i = 0; i < 5; ++i) {
        const Drawing* pic = &need(c, sprites[i]);
        c.add("S2_Icon_Illust_" + std::to_string(i + 1),
              stored(kIcon, kIcon, [pic](cairo_t* cr) { paint_into(cr, *pic, 2, 2, kIcon - 4, kIcon - 4); }));
    }
    // No pictures: an empty frame with a slash, readable in any language.
    c.add("S2_Icon_Illust_6", stored(kIcon, kIcon, [](cairo_t* cr) {
              // The ring covers radii 28 to 36 and the slash ends about 31 units from the centre,
              // so both ends run into the ring without a gap.
              circle(cr, kIcon / 2, kIcon / 2, 32);
              stroke_keep(cr, pal::metal_dark, 8);
              cairo_new_path(cr);
              cairo_move_to(cr, kIcon / 2 - 22, kIcon / 2 + 22);
              cairo_line_to(cr, kIcon / 2 + 22, kIcon / 2 - 22);
              stroke_keep(cr, pal::metal_dark, 8);
              cairo_new_path(cr);
          }));
}

// Composes each icon from the first two pieces of an effect: the a piece large, then the b piece
// twice, at 36 and 24 units, over it. The third piece of effect 4 is not used here.
void add_effect_icons(Catalogue& c) {
    const char* pieces[5][2] = {{"Effect1_a", "Effect1_b"},
                                {"Effect2_a", "Effect2_b"},
                                {"Effect3_a", "Effect3_b"},
                                {"Effect4_a", "Effect4_b"},
                                {"Effect5_a", "Effect5_b"}};
    for (int i = 0; i < 5; ++i) {
        const Drawing* a = &need(c, pieces[i][0]);
        const Drawing* b = &need(c, pieces[i][1]);
        c.add("S2_Icon_Effect_" + std::to_string(i + 1), stored(kIcon, kIcon, [a, b](cairo_t* cr) {
                  tile(cr, pal::glow_bg.lighter(0.2));
                  paint_into(cr, *a, 10, 10, 48, 48);
                  paint_into(cr, *b, 44, 40, 36, 36);
                  paint_into(cr, *b, 12, 54, 24, 24);
              }));
    }
}

void add_volume(Catalogue& c) {
    // The gauge spans the six marker positions (x -40 to 200 around the gauge
    // root), so it is 240 units long and is filled from the left.
    c.add("S2_Volume_Bg", sprite(264, 40, [](cairo_t* cr) {
              // The groove is 24 units longer and 16 higher than the gauge, so a centred gauge has
              // 12 units around it at the ends and 8 above and below.
              round_rect(cr, 2, 4, 260, 32, 16);
              fill_keep(cr, pal::metal_light);
              stroke_keep(cr, pal::metal, 3);
              cairo_new_path(cr);
          }));
    c.add("S2_Volume_Gauge", sprite(240, 24, [](cairo_t* cr) {
              // The bar touches both ends of its sprite, with no transparent margin that would
              // shift the fill against the marker positions.
              round_rect(cr, 0, 0, 240, 24, 12);
              fill_horizontal(cr, 0, 240, {{0, pal::green}, {0.5, pal::yellow}, {1, pal::orange}});
              cairo_new_path(cr);
              gloss(cr, 0, 0, 240, 24, 12, 0.5);
          }));
    c.add("S2_Volume_Flag", sprite(40, 48, [](cairo_t* cr) {
              // Draws a map pin: from the tip at the bottom up the left side, then two mirrored
              // curves over the top to the right side. Closing the path draws the last straight
              // edge back to the tip.
              cairo_move_to(cr, 20, 46);
              cairo_line_to(cr, 6, 24);
              cairo_curve_to(cr, 0, 12, 8, 2, 20, 2);
              cairo_curve_to(cr, 32, 2, 40, 12, 34, 24);
              cairo_close_path(cr);
              stroke_keep(cr, pal::white, 3);
              fill_keep(cr, pal::coral);
              cairo_new_path(cr);
              note(cr, 20, 18, 22, false, pal::white);
          }));
    caption(c, "S2_Volume_Name", "おとのおおきさ", "Volume");
}

void add_floor_range(Catalogue& c) {
    // Twelve touch zones of 42 units make the column 504 units tall.
    c.add("S2_Floor_Bg", sprite(80, 520, [](cairo_t* cr) {
              // The body is 512 units tall, so it reaches 4 units past the 504 of the touch zones
              // at each end when centred. The radius of 34 on a width of 72 makes the ends almost
              // round.
              round_rect(cr, 4, 4, 72, 512, 34);
              fill_vertical(cr, 4, 516, {{0, pal::sky.lighter(0.6)}, {1, pal::sky.lighter(0.3)}});
              stroke_keep(cr, pal::white, 4);
              cairo_new_path(cr);
              // The track stops 40 units from both ends of the sprite, clear of the rounded ends.
              cairo_move_to(cr, 40, 40);
              cairo_line_to(cr, 40, 480);
              stroke_keep(cr, pal::white.with_alpha(0.8), 10);
              cairo_new_path(cr);
          }));
    for (bool up : {true, false}) {
        c.add(up ? "S2_Floor_Arrow_Up" : "S2_Floor_Arrow_Down", sprite(72, 48, [up](cairo_t* cr) {
                  round_rect(cr, 4, 4, 64, 40, 20);
                  fill_vertical(cr, 4, 44, {{0, pal::orange.lighter(0.3)}, {1, pal::orange}});
                  stroke_keep(cr, pal::white, 3);
                  cairo_new_path(cr);
                  // Angles are in degrees from pointing right, and y grows downwards, so -90
                  // points up.
                  triangle(cr, 36, 25, 11, up ? -90 : 90);
                  stroke_keep(cr, pal::white, 4);
                  fill_keep(cr, pal::white);
                  cairo_new_path(cr);
              }));
    }
    c.add("S2_Floor_Icon", sprite(56, 56, [](cairo_t* cr) {
              round_rect(cr, 6, 4, 44, 48, 10);
              fill_keep(cr, pal::white);
              stroke_keep(cr, pal::blue, 3);
              cairo_new_path(cr);
              triangle(cr, 28, 18, 8, -90);
              fill_keep(cr, pal::blue);
              cairo_new_path(cr);
              triangle(cr, 28, 38, 8, 90);
              fill_keep(cr, pal::blue);
              cairo_new_path(cr);
          }));
    // Takes texts and suffixes from the same table as the floor displays, so a label and its
    // number on the display carry the same suffix.
    for (const auto& fl : kFloorLabels) {
        std::string s = fl.text;
        c.add(std::string("S2_Floor_Num_") + fl.suffix, sprite(48, 40, [s](cairo_t* cr) {
                  text(cr, s, Face::latin, 30, 24, 20, ink_of(pal::ink, pal::white, 2.5, 0.8), 44, 36);
              }));
    }
    caption(c, "S2_Floor_Stop", "とまるかい", "Floors");
}

// These are separate layers, with backgrounds, highlight ring and icons each in a sprite of its
// own, so that one background can carry different icons.
void add_ui_buttons(Catalogue& c) {
    c.add("S2_Btn_Bg", sprite(112, 112, [](cairo_t* cr) {
              // The shadow comes first and the panel covers most of it, so just its soft edge
              // shows.
              soft_shadow(
                  cr, [&] { round_rect(cr, 6, 6, 100, 100, 24); }, 3, 3, pal::ink.with_alpha(0.3));
              round_rect(cr, 4, 4, 104, 104, 26);
              fill_vertical(cr, 4, 108, {{0, pal::white}, {1, pal::cream.darker(0.04)}});
              stroke_keep(cr, pal::sky, 4);
              cairo_new_path(cr);
          }));
    c.add("Ui_Btn_Bg",
          sprite(96, 96, [](cairo_t* cr) { round_badge(cr, 48, 48, 42, pal::white, pal::cream, pal::sky); }));
    c.add("Ui_Btn_Line", sprite(112, 112, [](cairo_t* cr) {
              // The ring covers radii 47 to 55. That stays inside the sprite of 112 and leaves a
              // gap around the badge of radius 42 in Ui_Btn_Bg when both are centred.
              circle(cr, 56, 56, 51);
              stroke_keep(cr, pal::orange, 8);
              cairo_new_path(cr);
          }));
    c.add("Ui_Btn_Icon_Close", sprite(56, 56, [](cairo_t* cr) {
              // s mirrors the line vertically: -1 runs from bottom left to top right, 1 from top
              // left to bottom right. Both lines go into one path and share the stroke below.
              for (int s : {-1, 1}) {
                  cairo_move_to(cr, 28 - 14, 28 - 14 * s);
                  cairo_line_to(cr, 28 + 14, 28 + 14 * s);
              }
              stroke_keep(cr, pal::ink, 8);
              cairo_new_path(cr);
          }));
    c.add("Ui_Btn_Icon_Back", sprite(56, 56, [](cairo_t* cr) {
              // A little house: back to the title.
              cairo_move_to(cr, 8, 28);
              // The roof is an open line that is stroked but not filled. The walls start at y =
              // 27, inside the stroke of the eaves at 28, so no gap shows between them.
              cairo_line_to(cr, 28, 9);
              cairo_line_to(cr, 48, 28);
              stroke_keep(cr, pal::ink, 6);
              cairo_new_path(cr);
              round_rect(cr, 15, 27, 26, 21, 4);
              fill_keep(cr, pal::ink);
              cairo_new_path(cr);
              // The doorway is white paint over the wall, not a hole. It ends at y = 48, level
              // with the wall's lower edge.
              round_rect(cr, 24, 35, 8, 13, 3);
              fill_keep(cr, pal::white);
              cairo_new_path(cr);
          }));
    c.add("Ui_Btn_Icon_Option", sprite(56, 56, [](cairo_t* cr) {
              // Eight points with radii as close as 23 and 17 read as the teeth of a cog. The
              // stroke in the same colour thickens them, and the white disc serves as the hub.
              star(cr, 28, 28, 23, 17, 8, -90);
              stroke_keep(cr, pal::ink, 4);
              fill_keep(cr, pal::ink);
              cairo_new_path(cr);
              circle(cr, 28, 28, 8);
              fill_keep(cr, pal::white);
              cairo_new_path(cr);
          }));
}

// Adds the heading of each option group. All but the last go through caption() and so exist as a
// _Jp and an _En sprite.
void add_names(Catalogue& c) {
    caption(c, "S2_Name_Background", "けしき", "Scenery");
    caption(c, "S2_Name_Button", "ボタン", "Buttons");
    caption(c, "S2_Name_Door", "ドア", "Doors");
    caption(c, "S2_Name_Effect", "タッチのひかり", "Touch sparkle");
    caption(c, "S2_Name_Illust", "イラスト", "Pictures");
    caption(c, "S2_Name_Row", "ボタンのならび", "Button order");
    // The open/close caption has one picture for both languages.
    c.add("S2_Name_Open", stored(kCapW, kCapH, [](cairo_t* cr) {
              // Arrows need no translation, so this sprite is added without a language suffix:
              // open on the left, close on the right.
              door_arrows(cr, 70, kCapH / 2, 38, true, pal::ink);
              door_arrows(cr, 130, kCapH / 2, 38, false, pal::ink);
          }));
}

} // namespace

// Has to run after the car, scenery, picture and effect drawings are in the catalogue, because the
// design, background, picture and effect icons look them up while they are being added. The other
// helpers draw everything themselves, so their order does not matter.
void add_options(Catalogue& c) {
    add_design_icons(c);
    add_row_icons(c);
    add_background_icons(c);
    add_illust_icons(c);
    add_effect_icons(c);
    add_volume(c);
    add_floor_range(c);
    add_ui_buttons(c);
    add_names(c);
}

} // namespace art
