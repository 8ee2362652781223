#pragma once
// An illustration for every new touch off the panel: it flies in from 800 units
// away to the touch, rests while a voice names it (in Japanese), and flies out on
// the other side while shrinking, 1.4 s in all. Several fly at once, but a touch
// close to where a picture has just landed sends none (EffectCrowd): a slapping
// hand gets one picture, not five landing on one spot.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "game/elevator/EffectCrowd.h"

class pItemEffect : public engine::Component {
public:
    /// The template's animator parameter that picks one of its flight variants.
    static constexpr const char* IN_PATTERN = "i_Pattern";
    /// Number of flight variants; the pattern is drawn from 1 to this.
    static constexpr int PATTERN_NUM = 4;
    /// The template's descendant that shows the picture.
    static constexpr const char* ILLUST_NAME = "Illust";
    /// The flight, in seconds from the tap: arrival, voice, start of the way out, end.
    static constexpr float T_ARRIVE = 0.5f;
    static constexpr float T_VOICE = 0.6f;
    static constexpr float T_LEAVE = 0.9f;
    static constexpr float T_END = 1.4f;
    /// How far from the tap a flight starts and ends (centred units).
    static constexpr float FLY_LEN = 800;

    /// Template of one illustration: animator with int "i_Pattern", picture on the
    /// descendant "Illust".
    engine::Ref<engine::GameObject> _prefabIllust;
    /// Parent of the illustrations.
    engine::Ref<engine::GameObject> _efc_item_trans;
    /// Pictures of each set, in the order of their voices.
    std::vector<engine::ui::SpritePtr> sprItem_fruits;
    std::vector<engine::ui::SpritePtr> sprItem_vegi;
    std::vector<engine::ui::SpritePtr> sprItem_hiragana;
    std::vector<engine::ui::SpritePtr> sprItem_alphab;
    std::vector<engine::ui::SpritePtr> sprItem_number;
    std::string V_FRUITS = "se_illust_fruits_";
    std::string V_VEGI = "se_illust_vegetable_";
    std::string V_HIRA = "se_illust_hiragana_";
    std::string V_ALPHA = "se_illust_alphabet_";
    std::string V_NUMBER = "se_illust_number_";

    /// Unless the set is "none": a flight for every touch that began this frame.
    void loopAct();
    /// One flight towards pos (centred coordinates) of a picture of the current set,
    /// unless one has just landed close by.
    void efcPush(engine::Vec3 pos);
    /// One flight towards pos of letter `letter` (0 = A) of the alphabet set, named by
    /// its own voice whatever the current set.
    void efcPushLetter(engine::Vec3 pos, int letter);
    /// The voice of picture itemno of the current set (Japanese only).
    void playVoice(int itemno);

    const char* typeName() const override { return "pItemEffect"; }
    std::unique_ptr<Component> clone() const override { return cloneAs(*this); }
    void remapRefs(const engine::RefRemap& remap) override;

private:
    /// The pictures of set `set` (an O_ITEM value; any but the first four is digits).
    const std::vector<engine::ui::SpritePtr>& pictures(int set) const;
    /// The voice of picture itemno of set `set`, unless the set is none or the
    /// language is not Japanese.
    void sayName(int set, int itemno);
    /// The flight of picture `itemno` of set `set`; a negative itemno draws one.
    void fly(engine::Vec3 pos, int set, int itemno);

    EffectCrowd crowd_;
};
