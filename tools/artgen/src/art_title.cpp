// The title scene: the logo in both languages (396 × 135 units), the start
// button base (240 × 88), the camera button base (220 × 76) with its icons
// (64) and captions (128 × 40) for its three steps, the home-page button
// pieces and the greeting picture (192 × 96).
#include "Art.h"

namespace art {

namespace {

const std::vector<Stop> kRainbow = {{0, pal::coral},
                                    {0.25, pal::orange},
                                    {0.5, pal::green.darker(0.05)},
                                    {0.75, pal::blue},
                                    {1, pal::purple.darker(0.2)}};

// Draws in a space 440 wide, so W must match the width add_title passes to scaled_sprite; its
// factor of 0.9 turns 440 × 150 into 396 × 135.
void logo(cairo_t* cr, const std::string& word, const std::string& sub, bool japanese) {
    const double W = 440;
    // The little car above the word.
    round_rect(cr, W / 2 - 16, 3, 32, 24, 6);
    fill_keep(cr, pal::yellow);
    stroke_keep(cr, pal::ink, 3);
    cairo_new_path(cr);
    // A centre line splits the car into two door halves.
    cairo_move_to(cr, W / 2, 3);
    cairo_line_to(cr, W / 2, 27);
    stroke_keep(cr, pal::ink, 2);
    cairo_new_path(cr);
    // The word is drawn twice: first in dark ink with the wider outline of 7, then in the rainbow
    // with a white outline of 4. The dark ink stays visible as a border around the white. Size,
    // position and limits must be equal in both calls or the layers drift apart.
    Ink outer = ink_of(pal::ink, pal::ink, 7);
    Ink word_ink = ink_of(pal::white, pal::white, 4, 2.5);
    word_ink.gradient = kRainbow;
    double size = japanese ? 78 : 86;
    text(cr, word, face_for(japanese), size, W / 2, 76, outer, W - 30, 70);
    text(cr, word, face_for(japanese), size, W / 2, 76, word_ink, W - 30, 70);
    text(cr, sub, face_for(japanese), 22, W / 2, 134, ink_of(pal::ink, pal::white, 3, 0.6), W - 60, 26);
}

// The body is 10 units shorter than the canvas, 4 above and 6 below, leaving more room under it
// for the shadow. A radius of half the height gives round ends: for a height of 88 the body is 78
// high with a radius of 39.
void pill(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& bottom) {
    soft_shadow(
        cr, [&] { round_rect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2); }, 4, 3, pal::ink.with_alpha(0.35));
    round_rect(cr, 4, 4, w - 8, h - 10, (h - 10) / 2);
    fill_vertical(cr, 4, h - 6, {{0, top}, {1, bottom}});
    stroke_keep(cr, pal::white, 4);
    cairo_new_path(cr);
    gloss(cr, 4, 4, w - 8, h - 10, (h - 10) / 2, 0.55);
}

// Adds two entries per call, such as S1_Btn_Camera1_Jp and S1_Btn_Camera1_En.
void caption(Catalogue& c, const std::string& name, const std::string& jp, const std::string& en) {
    for (bool japanese : {true, false}) {
        // Copied so that the drawing owns its text instead of referring to the parameters, which
        // end with this call.
        std::string s = japanese ? jp : en;
        c.add(name + (japanese ? "_Jp" : "_En"), sprite(128, 40, [s, japanese](cairo_t* cr) {
                  text(cr, s, face_for(japanese), 26, 64, 20, ink_of(pal::white, pal::ink, 3, 0.8), 122, 34);
              }));
    }
}

// The camera has the same place and size in all three steps, so changing the icon does not make it
// jump. Steps other than 1 get the bright colours, and only 2 and 3 add a mark.
void camera_step(cairo_t* cr, int step) {
    // Off: a grey camera. Checking: a camera with waiting dots. On: a bright
    // camera with a green tick.
    camera_icon(cr, 32, 34, 54, step == 1 ? pal::metal_light : pal::white,
                step == 1 ? pal::metal_dark : pal::blue);
    if (step == 2)
        for (int i = 0; i < 3; ++i) {
            // The dots sit at 46, 52 and 58; the last one ends at 61.1 with its outline, just
            // inside the 64 canvas.
            circle(cr, 46 + i * 6, 54, 2.6);
            fill_keep(cr, pal::orange);
            stroke_keep(cr, pal::white, 1);
            cairo_new_path(cr);
        }
    if (step == 3) {
        circle(cr, 50, 50, 10);
        fill_keep(cr, pal::green);
        stroke_keep(cr, pal::white, 2.5);
        cairo_new_path(cr);
        cairo_move_to(cr, 45, 50);
        cairo_line_to(cr, 49, 54);
        cairo_line_to(cr, 56, 46);
        stroke_keep(cr, pal::white, 3);
        cairo_new_path(cr);
    }
}

} // namespace

// The numbers in the icon names must stay in step with the caption names, since icon and caption
// of one step share the prefix S1_Btn_Camera1 to 3.
void add_title(Catalogue& c) {
    c.add("S1_Logo_Jp", scaled_sprite(440, 150, 0.9,
                                      [](cairo_t* cr) { logo(cr, "エレベーター", "のってみよう！", true); }));
    c.add("S1_Logo_En", scaled_sprite(440, 150, 0.9, [](cairo_t* cr) {
              logo(cr, "Elevator", "Let's go for a ride!", false);
          }));
    c.add("S1_Btn_Bg",
          sprite(240, 88, [](cairo_t* cr) { pill(cr, 240, 88, pal::orange.lighter(0.3), pal::coral); }));
    c.add("S1_Btn_Camera_Bg",
          sprite(220, 76, [](cairo_t* cr) { pill(cr, 220, 76, pal::sky.lighter(0.3), pal::blue); }));
    for (int step = 1; step <= 3; ++step)
        c.add("S1_Btn_Camera" + std::to_string(step) + "_Icon",
              sprite(64, 64, [step](cairo_t* cr) { camera_step(cr, step); }));
    caption(c, "S1_Btn_Camera1", "カメラ", "Camera");
    caption(c, "S1_Btn_Camera2", "かくにんちゅう", "Checking…");
    caption(c, "S1_Btn_Camera3", "カメラ オン", "Camera on");
    caption(c, "S1_Btn_Pimoro", "ホームページ", "Home page");
    c.add("S1_Btn_Pimoro_Icon", sprite(64, 64, [](cairo_t* cr) {
              round_badge(cr, 32, 32, 28, pal::mint.lighter(0.3), pal::green, pal::white);
              // A house on the badge: an open stroke forms the roof, and the filled body starts at
              // 31, above the eaves at 33, so the two join.
              cairo_move_to(cr, 16, 33);
              cairo_line_to(cr, 32, 18);
              cairo_line_to(cr, 48, 33);
              stroke_keep(cr, pal::white, 5);
              cairo_new_path(cr);
              round_rect(cr, 22, 31, 20, 16, 3);
              fill_keep(cr, pal::white);
              cairo_new_path(cr);
          }));
    // Drawn at 240 × 120 and scaled by 0.8 to reach 192 × 96.
    for (bool japanese : {true, false}) {
        std::string s = japanese ? "あそぼう！" : "Let's play!";
        c.add(japanese ? "S1_Other_Jp" : "S1_Other_En",
              scaled_sprite(240, 120, 0.8, [s, japanese](cairo_t* cr) {
                  round_rect(cr, 8, 14, 224, 92, 46);
                  fill_vertical(cr, 14, 106, {{0, pal::white}, {1, pal::cream}});
                  stroke_keep(cr, pal::yellow, 5);
                  cairo_new_path(cr);
                  star(cr, 30, 24, 16, 7, 5);
                  star(cr, 212, 96, 13, 6, 5);
                  // Both stars are in one path and are painted together. The stroke comes before
                  // the fill, so the yellow covers its inner half and the points keep their full
                  // size, with 1.5 units of white outside.
                  stroke_keep(cr, pal::white, 3);
                  fill_keep(cr, pal::yellow);
                  cairo_new_path(cr);
                  // The text is centred on 60, the middle of the panel, which runs from 14 to 106.
                  text(cr, s, face_for(japanese), 40, 120, 60, ink_of(pal::coral, pal::white, 2, 1.2), 190,
                       60);
              }));
    }
}

} // namespace art
