#pragma once
// The title scene's manager. It shows the car as the saved settings choose it,
// greets in the launch language, and restores the camera mode the title was last
// left with, asking for the camera again when it was on. A tap on start saves the
// settings, lets the interstitial play if one is ready and changes to the elevator
// with the camera mode of the camera button; a tap on the camera button turns the
// camera mode on (after a permission check) or off; a tap on the home-page button
// opens the parents' gate, and a grown-up who passes it is asked in a native dialog
// whether to open the series' web page. The greeting and the car's own buttons look
// pressable: a tap on them answers with a sparkle and the touch sound, and does
// nothing else. The back key quits. While the camera error box shows, the next tap
// only closes it. While the gate or the question is open, nothing else answers a
// touch or a key; the back key closes the gate and does nothing to the question, and
// the question closes as "no" when the scene goes.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/frame/gmManager.h"
#include "game/title/pCamChk.h"

class partsBg;
class partsButton;
class partsDisplay;
class pParentGate;
class pTCameraBtn;
class pTouchEffect;
namespace engine::ui {
class Text;
}

class ManagerTitle : public gmManager {
public:
    // ---- scene references ----
    engine::Ref<engine::GameObject> langobj_logo;
    engine::Ref<engine::GameObject> langobj_other;
    engine::Ref<engine::GameObject> btn_start;
    engine::Ref<pTCameraBtn> pTCamBtn;
    engine::Ref<engine::GameObject> btn_webpage;
    std::vector<engine::Ref<partsBg>> _pBg;
    std::vector<engine::Ref<engine::GameObject>> _pDoor;
    std::vector<engine::Ref<partsDisplay>> _pDisplay;
    std::vector<engine::Ref<partsButton>> _pBtn;
    std::vector<engine::Ref<engine::GameObject>> _pOpen;
    std::vector<engine::ui::SpritePtr> sprite_other_jp;
    std::vector<engine::ui::SpritePtr> sprite_other_en;
    engine::Ref<engine::GameObject> obj_error;
    engine::Ref<engine::ui::Text> text_errormsg;
    /// The sparkles of the taps that only answer.
    engine::Ref<pTouchEffect> _pTouchEfc;
    /// The parents' gate in front of the home page.
    engine::Ref<pParentGate> _pGate;

    // ---- state of this visit ----
    bool _camCheck = false;
    engine::Ref<engine::GameObject> obj_pCam;
    engine::Ref<engine::GameObject> dup_pCam;
    bool _cam_ok = false;
    bool err_pic = false;

    // The camera's messages. Japanese is written without spaces; U+200B marks where
    // a line may break, between the phrases, so that no word is cut in two.
    static constexpr const char* ERROR_MSG_JP = "カメラを\u200b利用したい\u200b場合、\u200b端末の\u200b「設定"
                                                "」から\u200bこの\u200bアプリを\u200b選び、"
                                                "\u200bカメラへの\u200bアクセスを\u200b許可してください。";
    static constexpr const char* ERROR_MSG_EN =
        "If you want to use the camera, select this app from \"Settings\" "
        "on your device and allow access to the camera.";
    static constexpr const char* NO_CAMERA_MSG_JP =
        "カメラが\u200b見つかりません。\u200bカメラを\u200bつないで、\u200bもう一度\u200bためしてください。";
    static constexpr const char* NO_CAMERA_MSG_EN = "No camera found. Connect a camera and try again.";
    static constexpr const char* UNOPENED_MSG_JP =
        "カメラを\u200b開けませんでした。\u200bほかの\u200bアプリが\u200b使っているかも\u200bしれません。";
    static constexpr const char* UNOPENED_MSG_EN =
        "The camera could not be opened. Another program may be using it.";

    const char* typeName() const override { return "ManagerTitle"; }
    void startEx() override;
    void firstEx() override;
    void updateEx() override;
    void backAct(bool back) override;
    void onDestroy() override;

    /// Turns the camera mode on, checking for access first unless it was granted in
    /// this visit. Nothing while a check runs.
    void camCheck_start();
    /// The check's answer; why says what kept the camera away.
    void CB_camchk(bool end_ok, pCamChk::REFUSAL why = pCamChk::refused);
    /// Shows the message that says why, in the launch language.
    void pic_ErrorMsg(pCamChk::REFUSAL why = pCamChk::refused);
    void del_ErrorMsg();
    /// Saves, lets the interstitial play, and changes to the elevator with the camera
    /// mode c_flg.
    void nextAct(bool c_flg);
    /// Asks in a native dialog whether to open the series' home page (for a grown-up
    /// who has passed the gate).
    void showDialog();

    /// The car as the saved settings choose it: the panels made, one design of each
    /// part shown, the display at the starting floor (the ground floor when the range
    /// reaches it, else the lowest) and the panel laid out for the range. A design
    /// only a damaged store can hold shows the first instead.
    static void showSavedCar(const std::vector<engine::Ref<partsBg>>& bg,
                             const std::vector<engine::Ref<engine::GameObject>>& door,
                             const std::vector<engine::Ref<partsDisplay>>& display,
                             const std::vector<engine::Ref<partsButton>>& btn,
                             const std::vector<engine::Ref<engine::GameObject>>& open);

private:
    /// After the camera button's press: on, off, or a check.
    void cameraStep();
    /// Whether touch 0 lies on the greeting or on a button of the car's shown panel.
    bool onPlaything() const;
    /// The home-page button: the gate, then the question; nothing under the child lock.
    void webPage();
};
