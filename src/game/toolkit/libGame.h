#pragma once
// The game's small static utilities: the screen metrics recorded at launch, the
// debug log, random numbers, integer helpers, waves and angles, digit counting,
// number and time texts, rectangle hits, and callbacks after a delay or at the end
// of an animation. Everything runs on the main thread.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/toolkit/CPoint.h"
#include "game/toolkit/CRect.h"

class libGame {
public:
    // ---- screen metrics (pixels; the reference area is 960 x 640 units) ----
    static constexpr int mst_width = 960;
    static constexpr int mst_height = 640;
    static constexpr int gfps = 60;
    static int sc_width, sc_height;     ///< the screen at launch
    static int gm_width, gm_height;     ///< the game resolution chosen at launch
    static int safe_width, safe_height; ///< the symmetric safe size within it
    static float gm_aspect;             ///< screen pixels to game pixels, once set

    /// Records the launch values and recomputes the safe size.
    static void setGmdisp(int scw, int sch, int w, int h, float asp);
    /// Recomputes the safe size from the screen's safe area: the larger inset of
    /// each axis comes off both sides.
    static void safeUpdate();
    /// Edges of the safe area in design coordinates: top, bottom, left, right.
    static int pHU();
    static int pHD();
    static int pWL();
    static int pWR();
    /// Screen height / width.
    static float screenRate();

    /// A debug line: written only when debug logging is on.
    static void log(const std::string& text);
    /// Whether debug lines are written: a line made every frame checks it first, so
    /// that building the text costs nothing while nobody reads it.
    static bool logOn();

    // ---- random numbers ----
    static std::int64_t rn_holder; ///< state of the seeded generator
    /// The engine's uniform integer in [0, max).
    static int rand(int max);
    /// The seeded generator's next value, 0 to 32767.
    static int o_rand();
    /// o_rand() % max; max 0 gives the value itself.
    static int o_rand(int max);
    static void o_srand(std::int64_t s);
    /// 0.000 to 0.999 in steps of 0.001.
    static float rndn();
    /// +1 or -1.
    static int rndpm();
    static float grndn(float n);
    /// A value in (-n, n).
    static float grndnp(int n);

    // ---- integers ----
    static int abs(int n);
    /// Limits the magnitude of n to |max|, keeping its sign.
    static int absmax(int n, int max);
    /// -1 for negative n, else 1.
    static int mark(int n);
    /// Moves n toward zero by m (it may pass zero).
    static int minus(int n, int m);
    /// n + m, wrapping past either end to the opposite one.
    static int chgnumLoop(int n, int m, int min, int max);
    /// n + m clamped to [min, max].
    static int chgnumLimit(int n, int m, int min, int max);
    /// Clamps n in place (note the argument order max, min).
    static void limitCheck(int& n, int max, int min);
    static int bignum(int a, int b);
    static int smallnum(int a, int b);

    // ---- ratios, waves and angles (a zero divisor gives 0) ----
    static float getNonf(int ctt, int max);
    static float getNonfF(float ctt, float max);
    /// One sine period over max steps, in whole degrees.
    static float getSinfC(int ctt, int max);
    /// Half a period: 0 -> 1 -> 0 over max steps.
    static float getSinf360(int ctt, int max);
    /// A quarter period: 0 -> 1 over max steps.
    static float getSinf180(int ctt, int max);
    static float getSinf180F(float ctt, float max);
    static float getCosf(int rot);
    static float getSinf(int rot);
    /// The point len away from pos at rot degrees (0 is to the left, 90 below).
    static CPoint anglePos(const CPoint& pos, int rot, float len);
    /// 0 to 359 degrees from p1 to p2, counter-clockwise from +x on a y-down screen.
    static int angleGet(const CPoint& p1, const CPoint& p2);

    // ---- digits and counting ----
    /// Decimal digits of |num|: 1 for 0, 0 from 1,000,000,000 on.
    static int KetaGet(int num);
    /// The largest number of keta digits; 0 for keta <= 0, INT_MAX from 10 on.
    static int KetaMax(int keta);
    /// Sorts the first len elements ascending (-1: all) and returns push.
    static std::vector<int>& sortSmall(std::vector<int>& push, int len);
    /// One counting step of the displayed np toward the target sc.
    static int ChgScore(int sc, int np);

    // ---- texts ----
    static std::string logs_cp(const CPoint& pos);
    /// 1234567 gives "1,234,567"; a minus sign stays in front of the groups.
    static std::string CommaNum(int num);
    /// Leading zeros up to keta digits, never shortened; a minus sign goes first.
    static std::string AddZeroNum(int num, int keta);
    /// Splits decimal digits into groups of 8 from the right, least significant
    /// group first; writes as many groups as put holds.
    static void strNumInt_set(const std::string& setnum, std::span<int> put);
    /// Ticks of 1/60 s as h:mm:ss.t, at most 9:59:59.9.
    static std::string strTime(int t);
    /// mm:ss.t, the minutes wrapping at 100.
    static std::string strTimeM(int t);
    /// m:ss.t, at most 9:59.9.
    static std::string strTimeM1(int t);

    // ---- rectangle hits (y down) ----
    /// Inside, the left and top edges included, the right and bottom edges not.
    static bool BoxCheck(const CPoint& pos, const CRect& r);
    /// Overlap, touching edges included.
    static bool BoxHitChk(const CRect& p1, const CRect& p2);

    // ---- frame rate, colour, environment ----
    /// 1 / this frame's game time (0 while no game time passes).
    static float getfps();
    static float get_1fps();
    /// A colour from 0xRRGGBB and an alpha.
    static engine::Color ColorGet(int c, float a);
    /// Whether this runs inside an editor: never here.
    static bool isEditor();
    /// True unless the platform reports the internet as unreachable. Defined with the
    /// platform's reachability service, which its only user, the ad service, brings.
    static bool networkOk();

    // ---- waiting for time and for animations ----
    /// Calls cb once after delay seconds of real time.
    static engine::tween::Tween waitAction(float delay, std::function<void()> cb);
    /// Switches obj on and calls wait_cb once, in the first frame in which its
    /// animator is in a state tagged wait_tag.
    static void onAnimAction(engine::GameObject& obj, const std::string& wait_tag,
                             std::function<void()> wait_cb);
    /// Sets the trigger end_trg (none when empty), then calls close_cb once when the
    /// animator reaches a state tagged end_tag.
    static void endAnimAction(engine::GameObject& obj, const std::string& end_trg, const std::string& end_tag,
                              std::function<void()> close_cb);
};
